#include "text_grid.h"

#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace orv::app {

namespace {

// Item data of a marked cell: 1 on a marked line, 2 the present cell (framed).
constexpr int kMarkRole = Qt::UserRole + 1;
// The cell's own tooltip while a mark's words stand before it.
constexpr int kOwnTipRole = Qt::UserRole + 2;
// A cell with a note (a solar term's day).
constexpr int kNotedRole = Qt::UserRole + 3;

// Draws a frame around the present cell, so that the mark is told by more than its tint.
class MarkFrame : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(kMarkRole).toInt() != 2) return;
        painter->save();
        painter->setPen(QPen(Colours().markText, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        painter->restore();
    }
};

// Puts the look of a mark on a cell (0: none), keeping its own tooltip behind the mark's
// words.
void SetMark(QTableWidgetItem* cell, int mark, const QBrush& background, const QString& words) {
    const bool wasMarked = cell->data(kMarkRole).toInt() != 0;
    if (!wasMarked && mark != 0) cell->setData(kOwnTipRole, cell->toolTip());
    const QString own = wasMarked || mark != 0 ? cell->data(kOwnTipRole).toString() : cell->toolTip();
    cell->setData(kMarkRole, mark);
    cell->setBackground(background);
    cell->setForeground(mark != 0 ? QBrush(Colours().markText) : QBrush());
    QFont f = cell->font();
    f.setBold(mark == 2);
    cell->setFont(f);
    cell->setToolTip(mark == 2 && !words.isEmpty() ? (own.isEmpty() ? words : words + "; " + own) : own);
}

// The lines as the grid shows them: empty last lines (a Heavenly Stem cell without its
// mutual or same-clan points, a day's own times over no points) would only push the text
// off centre.
QString Shown(const CellLines& lines) {
    QString s = CellText(lines);
    while (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    // A point text ("SI3 Houxi") never wraps inside: only the blank after a separator may.
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char(' ') && s[i - 1] != QLatin1Char(',') && s[i - 1] != QLatin1Char(';'))
            s[i] = QChar(0x00A0);
    }
    return s;
}

QTableWidgetItem* Item(const CellLines& lines) {
    auto* item = new QTableWidgetItem(Shown(lines));
    QStringList written;
    for (const std::string& line : lines) written << QString::fromStdString(line);
    item->setData(Qt::UserRole, written);
    return item;
}

}  // namespace

TextGrid::TextGrid(const Twips& twips, QWidget* parent)
    : QTableWidget(parent), twips_(twips), corner_(new QLabel(this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setHighlightSections(false);
        h->setSectionsClickable(false);
        h->setTextElideMode(Qt::ElideNone);
        h->setMinimumSectionSize(1);
    }
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grey of fixed cells, not the colour of the window around the grid.
    QPalette p = palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(p);
    corner_->setTextFormat(Qt::PlainText);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    setItemDelegate(new MarkFrame(this));
}

void TextGrid::SetCells(const std::vector<std::vector<CellLines>>& cells,
                        const std::vector<int>& rowHeights, const std::vector<int>& colWidths) {
    const int rows = static_cast<int>(cells.size());
    const int cols = rows > 0 ? static_cast<int>(cells[0].size()) : 0;
    clear();
    markedCell_.reset();
    markedColumn_.reset();
    markedRow_.reset();
    setRowCount(std::max(rows - 1, 0));
    setColumnCount(std::max(cols - 1, 0));
    cornerLines_ = rows > 0 && cols > 0 ? cells[0][0] : CellLines();
    corner_->setText(Shown(cornerLines_));

    for (int c = 1; c < cols; ++c) setHorizontalHeaderItem(c - 1, Item(cells[0][c]));
    for (int r = 1; r < rows; ++r) {
        setVerticalHeaderItem(r - 1, Item(cells[r].empty() ? CellLines() : cells[r][0]));
        for (int c = 1; c < cols && c < static_cast<int>(cells[r].size()); ++c) {
            QTableWidgetItem* item = Item(cells[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (!item->text().isEmpty()) item->setToolTip(item->text());  // all of a clipped cell
            // From the top, so that a line keeps its meaning (open point, mutual point, ...)
            // by its place whatever lines above it are empty.
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A screen reader names the cell by its column and row, then reads its lines.
            const auto oneLine = [](const CellLines& t) {
                return Shown(t).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
            };
            QString name = oneLine(cells[0][c]);
            const QString rowName = oneLine(cells[r].empty() ? CellLines() : cells[r][0]);
            if (!rowName.isEmpty()) name += (name.isEmpty() ? "" : ", ") + rowName;
            const QString text = oneLine(cells[r][c]);
            item->setData(Qt::AccessibleTextRole,
                          name.isEmpty() ? text : text.isEmpty() ? name : name + ": " + text);
            setItem(r - 1, c - 1, item);
        }
    }

    if (!rowHeights.empty()) horizontalHeader()->setFixedHeight(twips_(rowHeights[0]));
    FitHeadingRow();
    for (int r = 1; r < rows && r < static_cast<int>(rowHeights.size()); ++r) {
        setRowHeight(r - 1, twips_(rowHeights[r]));
    }
    if (!colWidths.empty()) verticalHeader()->setFixedWidth(twips_(colWidths[0]));
    for (int c = 1; c < cols && c < static_cast<int>(colWidths.size()); ++c) {
        setColumnWidth(c - 1, twips_(colWidths[c]));
    }
    designRowHeights_.assign(rowHeights.begin() + std::min<size_t>(1, rowHeights.size()), rowHeights.end());
    designColWidths_.assign(colWidths.begin() + std::min<size_t>(1, colWidths.size()), colWidths.end());
    FitToContents();
}

// The design sizes are the least a cell gets. A point cut off at the cell's edge would hide
// an open point, so a column widens to its longest line while the columns still fit the
// visible width, and beyond that the line wraps (only after ", " or "; ", see Shown) and the
// row grows until every cell shows whole.
void TextGrid::FitToContents() {
    if (columnCount() == 0) return;
    const int fair = viewport()->width() / columnCount();
    const QFontMetrics metrics(font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 6;
    for (int c = 0; c < columnCount(); ++c) {
        const int design = c < static_cast<int>(designColWidths_.size())
                               ? twips_(designColWidths_[c])
                               : columnWidth(c);
        // The widest piece that cannot wrap: one point text with its separator.
        int unbreakable = 0;
        for (int r = 0; r < rowCount(); ++r) {
            const QTableWidgetItem* cell = item(r, c);
            if (cell == nullptr) continue;
            for (const QString& piece :
                 cell->text().split(QRegularExpression(QStringLiteral("[ \n]"))))
                unbreakable = std::max(unbreakable, metrics.horizontalAdvance(piece) + padding);
        }
        setColumnWidth(c, std::max({design, unbreakable, std::min(sizeHintForColumn(c), fair)}));
    }
    // A wider window gives every column its share of the room left (a spacer column of a
    // pixel or two stays as it is), so that the grid fills the width and wraps less.
    const auto share = [](int room, std::vector<int>& sizes, const auto& grows) {
        int count = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) count += grows(i) ? 1 : 0;
        for (std::size_t i = 0; i < sizes.size() && count > 0 && room > 0; ++i) {
            if (!grows(i)) continue;
            const int add = room / count--;
            sizes[i] += add;
            room -= add;
        }
    };
    std::vector<int> widths(static_cast<std::size_t>(columnCount()));
    int used = 0;
    for (int c = 0; c < columnCount(); ++c) used += widths[c] = columnWidth(c);
    share(viewport()->width() - used, widths, [&](std::size_t c) { return widths[c] > 4; });
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[c]);
    std::vector<int> heights(static_cast<std::size_t>(rowCount()));
    used = 0;
    for (int r = 0; r < rowCount(); ++r) {
        const int design = r < static_cast<int>(designRowHeights_.size()) ? twips_(designRowHeights_[r]) : rowHeight(r);
        // The row heading's lines count too (a part of a period names its period under its
        // times).
        used += heights[r] = std::max({design, sizeHintForRow(r), verticalHeader()->sectionSizeHint(r)});
    }
    if (rowsFillHeight_)
        share(viewport()->height() - used, heights, [](std::size_t) { return true; });
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, heights[r]);
    updateGeometries();
}

void TextGrid::Mark(std::optional<int> column, std::optional<int> row) {
    auto inRange = [](std::optional<int> i, int count) {
        return i && *i >= 1 && *i <= count ? i : std::nullopt;
    };
    const bool firstMarks = !markedColumn_ && !markedRow_;
    markedColumn_ = inRange(column, columnCount());
    markedRow_ = inRange(row, rowCount());
    // A table just shown scrolls to the moment; later moves leave the user's scrolling alone.
    if (firstMarks && (markedColumn_ || markedRow_)) {
        // The column into sight as little as needed, the row to the middle.
        if (markedColumn_) {
            if (QTableWidgetItem* at = item(markedRow_.value_or(1) - 1, *markedColumn_ - 1))
                scrollToItem(at, QAbstractItemView::EnsureVisible);
        }
        if (markedRow_) {
            const int r = *markedRow_ - 1;
            verticalScrollBar()->setValue(verticalScrollBar()->value() + rowViewportPosition(r) -
                                          (viewport()->height() - rowHeight(r)) / 2);
        }
    }
    const LookColours& look = Colours();
    for (int r = 0; r < rowCount(); ++r) {
        const bool inRow = markedRow_ == r + 1;
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (cell == nullptr) continue;
            const bool inColumn = markedColumn_ == c + 1;
            // A cell with a note keeps its tint off the marked lines.
            const QBrush own = cell->data(kNotedRole).toBool() ? QBrush(look.noted) : QBrush();
            if (inRow && inColumn) {
                SetMark(cell, 2, look.markCross, tr("Now"));
            } else if (inRow || inColumn) {
                SetMark(cell, 1, look.markLine, QString());
            } else if (cell->data(kMarkRole).toInt() != 0) {
                SetMark(cell, 0, own, QString());
            }
        }
    }
    auto heading = [&look](QTableWidgetItem* h, bool marked) {
        if (h == nullptr) return;
        QFont f = h->font();
        f.setBold(marked);
        h->setFont(f);
        h->setBackground(marked ? QBrush(look.markLine) : QBrush());
        h->setForeground(marked ? QBrush(look.markText) : QBrush());
    };
    for (int c = 0; c < columnCount(); ++c) heading(horizontalHeaderItem(c), markedColumn_ == c + 1);
    for (int r = 0; r < rowCount(); ++r) heading(verticalHeaderItem(r), markedRow_ == r + 1);
}

void TextGrid::MarkCell(std::optional<std::pair<int, int>> cell, const QString& name) {
    if (markedCell_) {
        if (QTableWidgetItem* old = item(markedCell_->first - 1, markedCell_->second - 1))
            SetMark(old, 0, old->data(kNotedRole).toBool() ? QBrush(Colours().noted) : QBrush(),
                    QString());
        markedCell_.reset();
    }
    QTableWidgetItem* at = cell ? item(cell->first - 1, cell->second - 1) : nullptr;
    if (at == nullptr) return;
    markedCell_ = cell;
    SetMark(at, 2, Colours().markCross, name);
}

void TextGrid::AddNote(int row, int column, const QString& note, const QString& tip) {
    QTableWidgetItem* cell = nullptr;
    if (row == 0 && column >= 1) {
        cell = horizontalHeaderItem(column - 1);
    } else if (row >= 1 && column >= 1) {
        cell = item(row - 1, column - 1);
    }
    if (cell == nullptr) return;
    cell->setText(cell->text() + "\n" + note);
    cell->setToolTip(tip + ": " + note);
    if (row >= 1) {  // a day with a note stands out
        cell->setData(kNotedRole, true);
        cell->setBackground(Colours().noted);
        cell->setForeground(Colours().markText);
    }
    if (row == 0) FitHeadingRow();
    FitToContents();
}

void TextGrid::FitHeadingRow() {
    // The headings row is as high as its tallest heading (the corner's lines included): a
    // script with taller lines, such as the Chinese, would otherwise lose a line.
    const QFontMetrics metrics(horizontalHeader()->font());
    int lines = std::max(1, static_cast<int>(cornerLines_.size()));
    for (int c = 0; c < columnCount(); ++c) {
        if (const QTableWidgetItem* cell = horizontalHeaderItem(c))
            lines = std::max(lines, static_cast<int>(cell->text().count('\n')) + 1);
    }
    const int needed = lines * metrics.lineSpacing() + 2 * metrics.descent() + 4;
    if (needed > horizontalHeader()->height()) horizontalHeader()->setFixedHeight(needed);
}

QSize TextGrid::ContentSize() const {
    int w = verticalHeader()->width() + 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c) w += columnWidth(c);
    int h = horizontalHeader()->height() + 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r) h += rowHeight(r);
    return QSize(w, h);
}

CellLines TextGrid::CellAt(int row, int column) const {
    const QTableWidgetItem* cell = nullptr;
    if (row == 0 && column == 0) return cornerLines_;
    if (row == 0) {
        cell = horizontalHeaderItem(column - 1);
    } else if (column == 0) {
        cell = verticalHeaderItem(row - 1);
    } else {
        cell = item(row - 1, column - 1);
    }
    CellLines lines;
    if (cell == nullptr) return lines;
    for (const QString& line : cell->data(Qt::UserRole).toStringList()) lines.push_back(line.toStdString());
    return lines;
}

void TextGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    FitToContents();
}

void TextGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // The corner lies where the two headers meet.
    const int f = frameWidth();
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

}  // namespace orv::app
