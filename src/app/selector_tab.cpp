#include "selector_tab.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>

namespace orv::app {

namespace {

// The selector's lines keep their columns (day, date, times) in a proportional font: a piece
// that follows a run of blanks starts where it would in fixed-pitch text, a digit's width to
// a character (the digits share one width, so the times stay right-aligned).
class ColumnLines : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color((opt.state & QStyle::State_Selected) != 0
                                              ? QPalette::HighlightedText
                                              : QPalette::Text));
        // The list's own font sets the columns, so that a bold line keeps them too.
        const QFont columns = widget != nullptr ? widget->font() : opt.font;
        const qreal unit = QFontMetricsF(columns).horizontalAdvance(QLatin1Char('0'));
        for (const auto& [at, piece] : Pieces(text))
            painter->drawText(QRectF(room.left() + 2 + at * unit, room.top(), room.width(), room.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, piece);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetricsF metrics(option.font);
        qreal width = 0;
        for (const auto& [at, piece] : Pieces(index.data().toString()))
            width = std::max(width, at * metrics.horizontalAdvance(QLatin1Char('0')) +
                                        metrics.horizontalAdvance(piece));
        size.setWidth(static_cast<int>(width) + 12);
        return size;
    }

  private:
    // The pieces of a line between runs of three or more blanks, with the column each starts at.
    static std::vector<std::pair<int, QString>> Pieces(const QString& line) {
        std::vector<std::pair<int, QString>> pieces;
        int i = 0;
        while (i < line.size()) {
            while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
            const int start = i;
            // Columns are three blanks apart at least; two blanks inside a time ("3:00-  4:59")
            // align its hour and stay in its piece.
            while (i < line.size() && !line.mid(i, 3).startsWith(QLatin1String("   "))) ++i;
            if (i > start) pieces.emplace_back(start, line.mid(start, i - start).trimmed());
        }
        return pieces;
    }
};

constexpr int kMargin = 60;
constexpr int kButtonWidth = 2000, kButtonHeight = 410;
constexpr int kChooserWidth = 5145, kChooserHeight = 360;
constexpr int kListWidth = 7665;  // its design height, 5100, is what the page leaves
}  // namespace

SelectorTab::SelectorTab(const Twips& twips, const std::vector<std::string>& points,
                         QWidget* parent)
    : QWidget(parent),
      twips_(twips) {
    // Made in the order the eye reads them, which is the keyboard's order: the buttons, the
    // chooser, the span, the list.
    const char* labels[] = {QT_TR_NOOP("&Previous Week"), QT_TR_NOOP("&Current Week"),
                            QT_TR_NOOP("&Next Week")};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(tr(labels[i]), this);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit weekButton(i); });
    }
    chooser_ = new Chooser(true, this);
    hint_ = new QLabel(tr("< Select Open Point"), this);
    span_ = new QComboBox(this);
    list_ = new QListWidget(this);
    reference_ = new QLabel(this);
    note_ = new QLabel(this);
    typed_ = new QLabel(this);
    for (const std::string& p : points) chooser_->addItem(QString::fromStdString(p));
    connect(chooser_, &Chooser::chosen, this, [this] {
        typed_->setToolTip(QString());
        typed_->hide();
        emit pointChosen();
    });
    connect(chooser_, &Chooser::unknownText, this, [this](const QString& text) {
        ShowTypedProblem(tr("\"%1\" names no point of the list: type a code (PC6), a pinyin "
                            "(Neiguan), the characters (内关) or the English name.")
                             .arg(text.trimmed()));
    });
    for (const auto& [text, weeks] :
         {std::pair{QT_TR_NOOP("This week"), 1}, {QT_TR_NOOP("2 weeks"), 2},
          {QT_TR_NOOP("4 weeks"), 4}, {QT_TR_NOOP("12 weeks"), 12}})
        span_->addItem(tr(text), weeks);
    span_->setToolTip(tr("How many weeks from the start date the list covers"));
    connect(span_, &QComboBox::activated, this,
            [this](int i) { emit spanChosen(span_->itemData(i).toInt()); });
    PaintText(hint_, Colours().alert);
    chooser_->setAccessibleName(tr("Point"));
    chooser_->setAccessibleDescription(
        tr("Type a code, a pinyin, the characters or the English name, or pick from the list"));
    if (chooser_->lineEdit() != nullptr) chooser_->lineEdit()->setAccessibleName(tr("Point"));
    hint_->setBuddy(chooser_);
    span_->setAccessibleName(tr("Weeks"));
    list_->setAccessibleName(tr("Openings of the point"));

    list_->setFont(SansFont(9.75));
    list_->setItemDelegate(new ColumnLines(list_));
    Paint(list_, Colours().label, Colours().box);
    for (QLabel* label : {typed_, reference_, note_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);  // a long reference line is shown whole, on two lines
        label->setFont(SansFont(8.25, true));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        PaintText(label, label == typed_ ? Colours().alert : Colours().label);
        label->hide();
    }

    // One column, centred, two thirds of the page wide (its design width the least): the
    // buttons spread over it, the chooser with its hint and the span, the lines about the
    // point, then the list taking the rest of the height.
    const int m = twips_(kMargin);
    for (QPushButton* b : buttons_) b->setMinimumSize(twips_(kButtonWidth), twips_(kButtonHeight));
    chooser_->setFixedWidth(twips_(kChooserWidth));
    chooser_->setMinimumHeight(twips_(kChooserHeight));
    list_->setMinimumSize(twips_(kListWidth), twips_(1000));
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) buttons->addStretch(1);
        buttons->addWidget(buttons_[i]);
    }
    auto* chooserRow = new QHBoxLayout;
    chooserRow->setSpacing(2 * m);
    chooserRow->addWidget(chooser_);
    chooserRow->addWidget(hint_);
    chooserRow->addStretch(1);
    chooserRow->addWidget(span_);
    auto* column = new QVBoxLayout;
    column->setSpacing(m);
    column->addLayout(buttons);
    column->addSpacing(m);
    column->addLayout(chooserRow);
    column->addSpacing(m);
    for (QLabel* label : {typed_, reference_, note_}) column->addWidget(label);
    column->addWidget(list_, 1);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(m, m, m, m);
    page->addStretch(1);
    page->addLayout(column, 4);
    page->addStretch(1);
}

void SelectorTab::SetReference(const QString& line) {
    reference_->setText(line);
    reference_->setToolTip(line);
    reference_->setVisible(!line.isEmpty());
    TipItems();
}

void SelectorTab::SetNote(const QString& line) {
    note_->setText(line);
    note_->setToolTip(line);
    note_->setVisible(!line.isEmpty());
}

QString SelectorTab::Reference() const {
    return reference_->toolTip();
}

void SelectorTab::ShowTypedProblem(const QString& line) {
    typed_->setText(line);
    typed_->setToolTip(line);
    typed_->setVisible(!line.isEmpty());
}

QString SelectorTab::TypedProblem() const {
    return typed_->isHidden() ? QString() : typed_->toolTip();
}

QString SelectorTab::Note() const {
    return note_->toolTip();
}

// Every line that names a day and period of the point tells the point's reference; the next
// opening says so in words as well as by its look.
void SelectorTab::TipItems() {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const bool entry = item->text().startsWith("      ") && !item->text().trimmed().isEmpty();
        QString tip = entry ? reference_->toolTip() : QString();
        if (item->data(Qt::UserRole).toBool()) {
            const QString words = tr("The next opening from now");
            tip = tip.isEmpty() ? words : words + "\n" + tip;
        }
        item->setToolTip(tip);
        item->setData(Qt::AccessibleDescriptionRole, tip);
    }
}

void SelectorTab::SetPointChooserVisible(bool visible) {
    chooser_->setVisible(visible);
}

std::string SelectorTab::PointKey() const {
    return chooser_->ChosenText().toStdString();
}

void SelectorTab::ShowItems(const std::vector<std::string>& items) {
    list_->clear();
    for (const std::string& item : items) {
        list_->addItem(QString::fromStdString(item));
        // A blank line between blocks is no stop for the keyboard or a screen reader.
        if (list_->item(list_->count() - 1)->text().trimmed().isEmpty())
            list_->item(list_->count() - 1)->setFlags(Qt::ItemIsEnabled);
    }
    TipItems();
}

void SelectorTab::MarkItems(const std::vector<std::size_t>& items) {
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const bool next =
            std::find(items.begin(), items.end(), static_cast<std::size_t>(i)) != items.end();
        QFont f = list_->font();
        f.setBold(next);
        item->setFont(f);
        item->setBackground(next ? QBrush(Colours().markCross) : QBrush());
        item->setForeground(next ? QBrush(Colours().markText) : QBrush());
        item->setData(Qt::UserRole, next);
    }
    TipItems();
    if (!items.empty() && items.front() < static_cast<std::size_t>(list_->count()))
        list_->scrollToItem(list_->item(static_cast<int>(items.front())));
}

std::vector<std::size_t> SelectorTab::MarkedItems() const {
    std::vector<std::size_t> marked;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toBool()) marked.push_back(static_cast<std::size_t>(i));
    }
    return marked;
}

}  // namespace orv::app
