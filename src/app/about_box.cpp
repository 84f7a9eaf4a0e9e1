/*
 * Builds a panel with a picture, title, version, home-page link, legal notice and Close button,
 * and turns clicks and keys into two actions. A left click on the link passes through eventFilter
 * to OpenHomePage, which reports a failure through messages_. The button and the Escape key both
 * emit closeClicked; the panel does not close itself, so its owner has to act on that signal.
 */
#include "about_box.h"

#include <QEvent>
#include <QBoxLayout>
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

// The macro only marks the text for translation under this context; tr in the constructor does the
// lookup. The context must stay the full class name, or the translation is not found.
const char* const kLegalNotice = QT_TRANSLATE_NOOP(
    "orv::app::AboutBox",
    "Orvanta is a reference for trained acupuncture practitioners. It does not diagnose or "
    "treat, and it is no substitute for professional judgement. Use at your own "
    "responsibility. © The Orvanta authors.");

}  // namespace

// Widgets get this as their parent, so Qt deletes them with the panel.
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
    // The content below the title bar: its designed size is the least it takes; the layout
    // gives more room where a scale, a font or a language needs it, so nothing is cut.
    setMinimumSize(twips(kWidth), twips(kHeight - 330));

    auto* image = new QLabel(this);
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The picture is stretched to fill the square label, so one that is not square is distorted.
    image->setScaledContents(true);
    QPixmap pixmap(QString::fromStdString(picture.string()));
    // A missing or unreadable file gives a null pixmap; the label then stays an empty frame of the
    // same size and the layout does not shift.
    if (!pixmap.isNull()) image->setPixmap(pixmap);
    image->setFixedSize(twips(1905), twips(1905));

    auto* title = new QLabel(tr("Orvanta Chrono-Acupuncture Calendar"), this);
    title->setFont(SansFont(9.75, true));
    PaintText(title, Colours().alert);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    link_->setTextFormat(Qt::PlainText);  // a settings value, never markup

    version_ = new QLabel(tr("Version %1").arg(orv::kVersion), this);
    version_->setFont(SansFont(8.25));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    link_->setText(QString::fromStdString(homePage));
    QFont linkFont = SansFont(9.75, true);  // Arial
    // The label holds plain text, so the underline and the hand cursor are what make it look like
    // a link, and the event filter makes it act as one.
    linkFont.setUnderline(true);
    link_->setFont(linkFont);
    PaintText(link_, Colours().label);
    link_->setAlignment(Qt::AlignCenter);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setToolTip(tr("Visit our website"));
    link_->installEventFilter(this);

    auto* rule = new QFrame(this);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    // A plain frame line is drawn in the WindowText colour, so changing that on a copy of the
    // palette makes the rule white.
    QPalette white = rule->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    rule->setPalette(white);

    auto* notice = new QLabel(tr(kLegalNotice), this);
    notice->setFont(SansFont(8.25));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    close_->setFont(SansFont(9.75, true));
    close_->setMinimumHeight(twips(420));
    // Qt honours a default button inside a QDialog, so Enter pressing Close depends on such a
    // window around this panel.
    close_->setDefault(true);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(twips(30));
    heading->addSpacing(twips(120));
    heading->addWidget(title);
    heading->addWidget(version_);
    heading->addWidget(link_);
    // Takes up the spare height, which keeps the three texts together at the top beside the
    // picture.
    heading->addStretch(1);
    auto* top = new QHBoxLayout;
    top->setSpacing(twips(135));
    top->addWidget(image, 0, Qt::AlignTop);
    top->addLayout(heading, 1);
    auto* box = new QVBoxLayout(this);
    // These margins add to those of the inner row: the picture stands 60 + 60 = 120 twips from the
    // left edge, Close only 60.
    box->setContentsMargins(twips(60), twips(120), twips(60), twips(60));
    box->setSpacing(twips(60));
    // The picture, the rule and the notice stand in from the edge farther than Close.
    top->setContentsMargins(twips(60), 0, twips(60), 0);
    rule->setContentsMargins(twips(60), 0, twips(60), 0);
    box->addLayout(top);
    box->addWidget(rule);
    notice->setContentsMargins(twips(60), 0, twips(60), 0);
    box->addWidget(notice);
    box->addWidget(close_);
    connect(close_, &QPushButton::clicked, this, &AboutBox::closeClicked);

}

// The event type is tested before the cast, which is valid only for a mouse event. Returning true
// ends the handling of the click; everything else goes on as usual.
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

// A plain QWidget, unlike a QDialog, does nothing of its own on Escape, so the key is handled
// here.
void AboutBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orv::app
