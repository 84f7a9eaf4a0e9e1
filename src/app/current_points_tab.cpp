#include "current_points_tab.h"

#include <QLabel>
#include <QListWidget>

namespace orv::app {

namespace {

// The width of the page the places below were designed for (twips from the left of the
// tab control and from the top of the page).
constexpr int kDesignPageWidth = 11175;

QLabel* PanelText(QWidget* parent, Qt::Alignment alignment, bool wrap) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SansFont(8.25, true));
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Paint(label, colours::kGreen, colours::kPanel);
    return label;
}

}  // namespace

CurrentPointsTab::CurrentPointsTab(const Twips& twips, QWidget* parent)
    : QWidget(parent),
      twips_(twips),
      captions_(PanelText(this, Qt::AlignRight | Qt::AlignTop, false)),
      gregorian_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, false)),
      clock_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, false)),
      chinese_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, true)),
      list_(new QListWidget(this)) {
    captions_->setText("Gregorian Calendar: \n" + QString(29, QLatin1Char(' ')) +
                       "\nChinese Calendar:\n");
    captions_->setTextInteractionFlags(Qt::NoTextInteraction);
    list_->setFont(SansFont(9.75));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    Paint(list_, colours::kBlue, colours::kBox);
}

void CurrentPointsTab::SetClockText(const QString& text) {
    clock_->setText(text);
}

QString CurrentPointsTab::ClockText() const {
    return clock_->text();
}
QString CurrentPointsTab::GregorianText() const {
    return gregorian_->text();
}
QString CurrentPointsTab::ChineseText() const {
    return chinese_->text();
}

void CurrentPointsTab::Show(const CurrentPointsView& view) {
    gregorian_->setText(QString::fromStdString(view.gregorian));
    clock_->setText(QString::fromStdString(view.time));
    chinese_->setText(QString::fromStdString(view.chinese));
    list_->clear();
    for (const std::string& item : view.items) {
        // A list line is one line; a cell's own line breaks become blanks.
        QString text = QString::fromStdString(item);
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        list_->addItem(text);
    }
}

void CurrentPointsTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The block keeps its design shape, centred as it was designed; the list takes the
    // height that is left.
    const int shift = std::max(0, (width() - twips_(kDesignPageWidth)) / 2);
    auto place = [&](QWidget* w, int x, int y, int cx, int cy) {
        QRect r = twips_.Rect(x, y, cx, cy);
        w->setGeometry(r.translated(shift, 0));
    };
    place(captions_, 2220, 60, 1725, 1095);
    place(gregorian_, 3945, 60, 2805, 405);
    place(clock_, 6735, 60, 2025, 465);
    place(chinese_, 3945, 465, 4815, 690);
    const QRect list = twips_.Rect(2265, 1155, 6525, 4860).translated(shift, 0);
    const int bottomSpace = twips_(60);
    list_->setGeometry(list.x(), list.y(), list.width(),
                       std::max(twips_(1000), height() - list.y() - bottomSpace));
}

}  // namespace orv::app
