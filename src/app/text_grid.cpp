#include "text_grid.h"

#include <QHeaderView>
#include <QLabel>

namespace orv::app {

namespace {

// The text as the grid shows it: a line break that ends the text (the sub-period labels
// end with one) would only push the text off centre.
QString Shown(const std::string& text) {
    QString s = CellText(text);
    while (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    return s;
}

QTableWidgetItem* Item(const std::string& text) {
    auto* item = new QTableWidgetItem(Shown(text));
    item->setData(Qt::UserRole, QString::fromStdString(text));
    return item;
}

}  // namespace

TextGrid::TextGrid(const Twips& twips, QWidget* parent)
    : QTableWidget(parent), twips_(twips), corner_(new QLabel(this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    setWordWrap(false);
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
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
}

void TextGrid::SetCells(const std::vector<std::vector<std::string>>& cells,
                        const std::vector<int>& rowHeights, const std::vector<int>& colWidths) {
    const int rows = static_cast<int>(cells.size());
    const int cols = rows > 0 ? static_cast<int>(cells[0].size()) : 0;
    clear();
    setRowCount(std::max(rows - 1, 0));
    setColumnCount(std::max(cols - 1, 0));
    cornerText_ = rows > 0 && cols > 0 ? cells[0][0] : std::string();
    corner_->setText(Shown(cornerText_));

    for (int c = 1; c < cols; ++c) setHorizontalHeaderItem(c - 1, Item(cells[0][c]));
    for (int r = 1; r < rows; ++r) {
        setVerticalHeaderItem(r - 1, Item(cells[r].empty() ? "" : cells[r][0]));
        for (int c = 1; c < cols && c < static_cast<int>(cells[r].size()); ++c) {
            QTableWidgetItem* item = Item(cells[r][c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (!item->text().isEmpty()) item->setToolTip(item->text());  // all of a clipped cell
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setItem(r - 1, c - 1, item);
        }
    }

    if (!rowHeights.empty()) horizontalHeader()->setFixedHeight(twips_(rowHeights[0]));
    for (int r = 1; r < rows && r < static_cast<int>(rowHeights.size()); ++r) {
        setRowHeight(r - 1, twips_(rowHeights[r]));
    }
    if (!colWidths.empty()) verticalHeader()->setFixedWidth(twips_(colWidths[0]));
    for (int c = 1; c < cols && c < static_cast<int>(colWidths.size()); ++c) {
        setColumnWidth(c - 1, twips_(colWidths[c]));
    }
    updateGeometries();
}

QSize TextGrid::ContentSize() const {
    int w = verticalHeader()->width() + 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c) w += columnWidth(c);
    int h = horizontalHeader()->height() + 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r) h += rowHeight(r);
    return QSize(w, h);
}

std::string TextGrid::CellAt(int row, int column) const {
    const QTableWidgetItem* cell = nullptr;
    if (row == 0 && column == 0) return cornerText_;
    if (row == 0) {
        cell = horizontalHeaderItem(column - 1);
    } else if (column == 0) {
        cell = verticalHeaderItem(row - 1);
    } else {
        cell = item(row - 1, column - 1);
    }
    return cell != nullptr ? cell->data(Qt::UserRole).toString().toStdString() : std::string();
}

void TextGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // The corner lies where the two headers meet.
    const int f = frameWidth();
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

}  // namespace orv::app
