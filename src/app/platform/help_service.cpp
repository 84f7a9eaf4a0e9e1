/*
 * Shows help pages from a folder in one reusable browser window. ShowTopic picks the page file,
 * builds the window on first use and then points it at the page; a missing page comes back as text
 * for the caller. The window has no parent widget, so the viewer deletes it itself.
 */
#include "platform/help_service.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

#include "app_language.h"

namespace orv::app {

namespace {

// Esc closes the window of the watched widget.
class EscapeCloses : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The filter watches both the browser and its viewport; window() reaches the top-level
            // widget from either.
            static_cast<QWidget*>(watched)->window()->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

HelpViewer::HelpViewer(std::filesystem::path helpFolder) : folder_(std::move(helpFolder)) {}

HelpViewer::~HelpViewer() {
    // The QPointer is null when no window was built or it is already gone, and delete then does
    // nothing.
    delete browser_;
}

QWidget* HelpViewer::Window() const {
    return browser_;
}

std::string HelpViewer::ShowTopic(const std::string& topic) {
    // The page in the interface's language where there is one (zh_CN/, zh_TW/), else English.
    std::filesystem::path page = folder_ / topic;
    // With an error_code the file checks answer false on an error instead of throwing.
    std::error_code ec;
    if (const Language l = CurrentInterfaceLanguage(); IsChinese(l)) {
        const std::filesystem::path own =
            folder_ / (l == Language::Traditional ? "zh_TW" : "zh_CN") / topic;
        if (std::filesystem::is_regular_file(own, ec)) page = own;
    }
    if (!std::filesystem::is_regular_file(page, ec)) {
        return "The help page " + page.string() + " is missing; the help cannot be shown.";
    }
    if (browser_ == nullptr) {
        // A window of its own, as the help always had; it lives until the program ends.
        browser_ = new QTextBrowser;
        // Closing only hides the window, so the next ShowTopic can reuse it.
        browser_->setAttribute(Qt::WA_DeleteOnClose, false);
        browser_->setWindowTitle(QCoreApplication::translate("orv::app::HelpService", "Orvanta Help"));
        browser_->setOpenExternalLinks(false);
        browser_->setOpenLinks(true);
        browser_->setSearchPaths({QString::fromStdString(folder_.string())});
        browser_->resize(720, 560);
        // The browser is the filter's parent and deletes it.
        auto* escape = new EscapeCloses(browser_);
        browser_->installEventFilter(escape);
        browser_->viewport()->installEventFilter(escape);
    }
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    return {};
}

}  // namespace orv::app
