// Texts from outside (a settings value, a date box entry in a message) are shown as typed:
// labels and message boxes never read them as markup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "about_box.h"
#include "fakes.h"
#include "messages.h"
#include "platform/web_links.h"

namespace orv::app::test {
namespace {

struct NoOpener : UrlOpener {
    bool Open(const std::string&) override { return true; }
};

TEST(PlainText, TheAboutBoxShowsTheHomePageAsTyped) {
    NoOpener urls;
    RecordedMessages messages;
    const std::string homePage = "<b>https://a.example/</b><img src=\"/dev/zero\">";
    AboutBox box(Twips(96), homePage, {}, urls, messages);
    bool found = false;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != QString::fromStdString(homePage)) continue;
        found = true;
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(found);
}

TEST(PlainText, MessageBoxesShowTheirTextAsTyped) {
    for (bool error : {true, false}) {
        SCOPED_TRACE(error);
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        // Polls until the box is up, then reads and closes it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    format = box->textFormat();
                    shown = box->text();
                    box->accept();
                    poll.stop();
                }
            }
        });
        poll.start(10);
        MessageBoxes boxes;
        const std::string text = "'<i>1/2/2005</i>' is not a date";
        if (error)
            boxes.Error(text);
        else
            boxes.Information(text);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(shown.toStdString(), text);
    }
}

}  // namespace
}  // namespace orv::app::test
