#include "about_box.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QKeyEvent>
#include <QPushButton>

#include "messages.h"
#include "orvanta_version.h"
#include "platform/web_links.h"

namespace orv::app {

namespace {

const char* const kLegalNotice = QT_TRANSLATE_NOOP(
    "orv::app::AboutBox",
    "Orvanta is a reference for trained acupuncture practitioners. It does not diagnose or "
    "treat, and it is no substitute for professional judgement. Use at your own "
    "responsibility. © The Orvanta authors.");

}  // namespace

AboutBox::AboutBox(const Twips& twips, const std::string& homePage,
                   const std::filesystem::path& picture, UrlOpener& urls, Messages& messages,
                   QWidget* parent)
    : QWidget(parent),
      homePage_(homePage),
      urls_(urls),
      messages_(messages),
      link_(new QLabel(this)),
      close_(new QPushButton(tr("Close"), this)) {
    Paint(this, Colours().text, Colours().about);
    // The content below the title bar.
    setFixedSize(twips(kWidth), twips(kHeight - 330));

    auto* image = new QLabel(this);
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setScaledContents(true);
    QPixmap pixmap(QString::fromStdString(picture.string()));
    if (!pixmap.isNull()) image->setPixmap(pixmap);
    image->setGeometry(twips.Rect(120, 120, 1905, 1905));

    auto* title = new QLabel(tr("Orvanta Chrono-Acupuncture Calendar"), this);
    title->setFont(SansFont(9.75, true));
    PaintText(title, Colours().alert);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title->setGeometry(twips.Rect(2160, 240, 4560, 330));

    link_->setTextFormat(Qt::PlainText);  // a settings value, never markup

    version_ = new QLabel(tr("Version %1").arg(orv::kVersion), this);
    version_->setFont(SansFont(8.25));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    version_->setGeometry(twips.Rect(2160, 540, 4560, 270));

    link_->setText(QString::fromStdString(homePage));
    QFont linkFont = SansFont(9.75, true);  // Arial
    linkFont.setUnderline(true);
    link_->setFont(linkFont);
    PaintText(link_, Colours().label);
    link_->setAlignment(Qt::AlignCenter);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setToolTip(tr("Visit our website"));
    link_->setGeometry(twips.Rect(2160, 840, 4560, 330));
    link_->installEventFilter(this);

    auto* rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    QPalette white = rule->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    rule->setPalette(white);
    rule->setGeometry(twips.Rect(120, 2100, kWidth - 240, 30));

    auto* notice = new QLabel(tr(kLegalNotice), this);
    notice->setFont(SansFont(8.25));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setGeometry(twips.Rect(120, 2160, kWidth - 240, 600));

    close_->setFont(SansFont(9.75, true));
    close_->setGeometry(twips.Rect(60, 2820, kWidth - 120, 420));
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &AboutBox::closeClicked);

}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == link_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenHomePage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutBox::OpenHomePage() {
    const OpenOutcome outcome = OpenWebAddress(urls_, homePage_, "home-page address");
    if (outcome.result != OpenResult::Opened) messages_.Error(outcome.message);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orv::app
