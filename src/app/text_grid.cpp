#include "text_grid.h"

#include <QHeaderView>
#include <QLabel>

namespace orv::app {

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
    corner_->setText(rows > 0 && cols > 0 ? CellText(cells[0][0]) : QString());

    QStringList columnHeadings, rowHeadings;
    for (int c = 1; c < cols; ++c) columnHeadings << CellText(cells[0][c]);
    for (int r = 1; r < rows; ++r) rowHeadings << CellText(cells[r].empty() ? "" : cells[r][0]);
    setHorizontalHeaderLabels(columnHeadings);
    setVerticalHeaderLabels(rowHeadings);
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols && c < static_cast<int>(cells[r].size()); ++c) {
            auto* item = new QTableWidgetItem(CellText(cells[r][c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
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

std::string TextGrid::CellAt(int row, int column) const {
    QString text;
    if (row == 0 && column == 0) {
        text = corner_->text();
    } else if (row == 0) {
        if (auto* h = horizontalHeaderItem(column - 1)) text = h->text();
    } else if (column == 0) {
        if (auto* h = verticalHeaderItem(row - 1)) text = h->text();
    } else if (auto* i = item(row - 1, column - 1)) {
        text = i->text();
    }
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.toStdString();
}

void TextGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // The corner lies where the two headers meet.
    const int f = frameWidth();
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

}  // namespace orv::app
