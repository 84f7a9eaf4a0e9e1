#include "current_points_tab.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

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

QString WrapAtSeparators(const QString& text, const QFontMetrics& metrics, int width) {
    // The pieces end after ", " or "; ": a point name with its number never splits.
    QStringList pieces;
    int from = 0;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if ((text[i] == QLatin1Char(',') || text[i] == QLatin1Char(';')) &&
            text[i + 1] == QLatin1Char(' ')) {
            pieces << text.mid(from, i + 2 - from);
            from = i + 2;
        }
    }
    pieces << text.mid(from);
    // A line broken after ", " loses that blank to the line break; the rest stays as it was
    // (the leading blanks indent, a trailing blank of the text is kept).
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        const QString longer = line + piece;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line.chopped(1);
            line = piece;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

CurrentPointsTab::CurrentPointsTab(const Twips& twips, QWidget* parent)
    : QWidget(parent),
      twips_(twips),
      captions_(PanelText(this, Qt::AlignRight | Qt::AlignTop, false)),
      gregorian_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, false)),
      clock_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, false)),
      chinese_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, true)),
      note_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, true)),
      calendar_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, true)),
      list_(new QListWidget(this)) {
    captions_->setText(tr("Gregorian Calendar: ") + "\n" + QString(29, QLatin1Char(' ')) + "\n" +
                       tr("Chinese Calendar:") + "\n");
    captions_->setTextInteractionFlags(Qt::NoTextInteraction);
    // A right-aligned label drops its trailing blank: the gap before the values is a margin.
    captions_->setContentsMargins(0, 0, twips_(60), 0);
    list_->setFont(SansFont(9.75));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are broken here, at the separators, to the list's width; a piece wider than the
    // list can still be scrolled to.
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Paint(list_, colours::kBlue, colours::kBox);
    note_->hide();
}

void CurrentPointsTab::SetNote(const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n'));
    const bool wasShown = !note_->isHidden();
    if (!wasShown && lines.isEmpty()) return;  // the default: nothing shown, nothing moves
    note_->setText(text);
    note_->setVisible(!lines.isEmpty());
    // The solar time changes every second; the list is laid out again (and refilled) only
    // when the note takes another height.
    const bool sameHeight =
        wasShown && !lines.isEmpty() &&
        note_->heightForWidth(note_->width()) + twips_(60) == note_->height();
    if (!sameHeight) {
        LayOut();
        FillList();  // the list's width may have changed: wrap again
    }
}

QString CurrentPointsTab::Note() const {
    return note_->text();
}

void CurrentPointsTab::SetItemTooltips(const QStringList& tips) {
    tips_ = tips;
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setToolTip(i < tips_.size() ? tips_[i] : QString());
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
QString CurrentPointsTab::CalendarText() const {
    return calendar_->text();
}

void CurrentPointsTab::Show(const CurrentPointsView& view) {
    gregorian_->setText(QString::fromStdString(view.gregorian));
    clock_->setText(QString::fromStdString(view.time));
    chinese_->setText(QString::fromStdString(view.chinese));
    QStringList calendar;
    for (const std::string& line : view.calendar) calendar << QString::fromStdString(line);
    calendar_->setText(calendar.join('\n'));
    calendar_->setVisible(!calendar.isEmpty());
    LayOut();
    items_.clear();
    tips_.clear();  // they belong to the last view's items
    for (const std::string& item : view.items) {
        // A cell's own line breaks become blanks; the list breaks lines itself.
        QString text = QString::fromStdString(item);
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        items_ << text;
    }
    FillList();
}

QStringList CurrentPointsTab::Items() const {
    return items_;
}

void CurrentPointsTab::FillList() {
    const int current = list_->currentRow();
    list_->clear();
    // The room inside the list, less the item's own margins.
    const int width = list_->viewport()->width() - 2 * list_->style()->pixelMetric(
                                                        QStyle::PM_FocusFrameHMargin, nullptr,
                                                        list_) - 8;
    const QFontMetrics metrics(list_->font());
    for (const QString& item : items_) list_->addItem(WrapAtSeparators(item, metrics, width));
    for (int i = 0; i < list_->count() && i < tips_.size(); ++i)
        list_->item(i)->setToolTip(tips_[i]);
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
}

void CurrentPointsTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    FillList();
}

void CurrentPointsTab::LayOut() {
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
    // The pillars and terms run under the block, as wide as it; the list moves down by them.
    QRect design = twips_.Rect(2265, 1155, 6525, 4860).translated(shift, 0);
    if (calendar_->isVisibleTo(this)) {
        const QRect block = twips_.Rect(2220, 1155, 6540, 0).translated(shift, 0);
        const int h = calendar_->heightForWidth(block.width()) + twips_(60);
        calendar_->setGeometry(block.x(), block.y(), block.width(), h);
        design.translate(0, h + twips_(60));
    }
    // The list keeps its design place in a small window and grows with a larger one,
    // wider on both sides and down to the bottom.
    const int margin = twips_(120);
    const int listWidth = std::max(design.width(), std::min(width() - 2 * margin,
                                                            design.width() * 2));
    const int listLeft = std::min(design.x(), std::max(0, (width() - listWidth) / 2));
    if (!note_->isHidden()) {
        // The settings' lines sit under the header, as wide as the list; the list moves down.
        const int noteHeight = note_->heightForWidth(listWidth) + twips_(60);
        note_->setGeometry(listLeft, design.y(), listWidth, noteHeight);
        design.translate(0, noteHeight + twips_(60));
    }
    const int bottomSpace = twips_(60);
    list_->setGeometry(listLeft, design.y(), listWidth,
                       std::max(twips_(1000), height() - design.y() - bottomSpace));
}

}  // namespace orv::app
