#include "current_points_tab.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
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
    Paint(label, Colours().panelText, Colours().panel);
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
      header_(new QWidget(this)),
      gregorianCaption_(PanelText(header_, Qt::AlignRight | Qt::AlignTop, false)),
      chineseCaption_(PanelText(header_, Qt::AlignRight | Qt::AlignTop, false)),
      gregorian_(PanelText(header_, Qt::AlignLeft | Qt::AlignTop, false)),
      clock_(PanelText(header_, Qt::AlignLeft | Qt::AlignTop, false)),
      chinese_(PanelText(header_, Qt::AlignLeft | Qt::AlignTop, true)),
      note_(PanelText(this, Qt::AlignLeft | Qt::AlignTop, true)),
      calendar_(PanelText(header_, Qt::AlignLeft | Qt::AlignTop, true)),
      list_(new QListWidget(this)) {
    // The header is one panel: the captions right-aligned before their values, the clock
    // beside the date, the pillars and terms under them.
    Paint(header_, Colours().panelText, Colours().panel);
    gregorianCaption_->setText(tr("Gregorian Calendar: ").trimmed());
    chineseCaption_->setText(tr("Chinese Calendar:"));
    for (QLabel* caption : {gregorianCaption_, chineseCaption_}) {
        caption->setTextInteractionFlags(Qt::NoTextInteraction);
        caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    gregorianCaption_->setBuddy(list_);
    clock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* grid = new QGridLayout(header_);
    const int m = twips_(60);
    grid->setContentsMargins(m, m, m, m);
    // A blank's width between a caption and its value, so that they never run together.
    grid->setHorizontalSpacing(QFontMetrics(gregorian_->font()).horizontalAdvance(QLatin1Char(' ')) * 2);
    grid->setVerticalSpacing(m);
    grid->addWidget(gregorianCaption_, 0, 0);
    grid->addWidget(gregorian_, 0, 1);
    grid->addWidget(clock_, 0, 2);
    grid->addWidget(chineseCaption_, 1, 0);
    grid->addWidget(chinese_, 1, 1, 1, 2);
    grid->addWidget(calendar_, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    header_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    list_->setFont(SansFont(9.75));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are broken here, at the separators, to the list's width; a piece wider than the
    // list can still be scrolled to.
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Paint(list_, Colours().label, Colours().box);
    list_->setAccessibleName(tr("Open points of the moment"));
    list_->setAccessibleDescription(tr("The points open now under each system"));
    // The header, the settings' lines and the list share one column, centred: as wide as the
    // header's design at least and twice that at most, so that the lines stay short enough
    // to read; the list takes the height that is left.
    list_->setMinimumHeight(twips_(1000));
    list_->installEventFilter(this);
    auto* column = new QWidget(this);
    column->setMinimumWidth(twips_(6540));
    column->setMaximumWidth(twips_(6540) * 2);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(m);
    header_->setParent(column);
    note_->setParent(column);
    list_->setParent(column);
    note_->hide();
    stack->addWidget(header_);
    stack->addWidget(note_);
    stack->addWidget(list_, 1);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(twips_(120), m, twips_(120), m);
    page->addStretch(1);
    page->addWidget(column, 100);
    page->addStretch(1);
}

void CurrentPointsTab::SetNote(const QStringList& lines) {
    if (note_->isHidden() && lines.isEmpty()) return;  // the default: nothing shown
    note_->setText(lines.join(QLatin1Char('\n')));
    note_->setVisible(!lines.isEmpty());
}

QString CurrentPointsTab::Note() const {
    return note_->text();
}

void CurrentPointsTab::SetItemTooltips(const QStringList& tips) {
    tips_ = tips;
    for (int i = 0; i < list_->count(); ++i) {
        list_->item(i)->setToolTip(i < tips_.size() ? tips_[i] : QString());
        list_->item(i)->setData(Qt::AccessibleDescriptionRole, list_->item(i)->toolTip());
    }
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
    // The clock is the presenter's to write (SetClockText), every second, in one form.
    chinese_->setText(QString::fromStdString(view.chinese));
    QStringList calendar;
    for (const std::string& line : view.calendar) calendar << QString::fromStdString(line);
    calendar_->setText(calendar.join('\n'));
    calendar_->setVisible(!calendar.isEmpty());
    items_.clear();
    tips_.clear();  // they belong to the last view's items
    for (const std::string& item : view.items) items_ << QString::fromStdString(item);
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
    for (const QString& item : items_) {
        list_->addItem(WrapAtSeparators(item, metrics, width));
        // A blank line between blocks is no stop for the keyboard or a screen reader.
        if (item.trimmed().isEmpty()) list_->item(list_->count() - 1)->setFlags(Qt::ItemIsEnabled);
    }
    for (int i = 0; i < list_->count() && i < tips_.size(); ++i) {
        list_->item(i)->setToolTip(tips_[i]);
        list_->item(i)->setData(Qt::AccessibleDescriptionRole, tips_[i]);
    }
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
}

bool CurrentPointsTab::eventFilter(QObject* watched, QEvent* event) {
    // The list's lines are broken to its width: again whenever the width changes.
    if (watched == list_ && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->size().width() !=
            static_cast<QResizeEvent*>(event)->oldSize().width())
        QTimer::singleShot(0, this, [this] { FillList(); });
    return QWidget::eventFilter(watched, event);
}

}  // namespace orv::app
