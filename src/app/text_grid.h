#pragma once
// A grid of text cells with one fixed row and one fixed column, as the weekly and month
// views need: cell (0, 0) is the corner, row 0 the column headings, column 0 the row
// headings. The fixed row and column stay in place while the cells scroll. A cell is its
// lines (cell_lines.h).

#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "window_style.h"

class QLabel;

namespace orv::app {

class TextGrid : public QTableWidget {
    Q_OBJECT
  public:
    TextGrid(const Twips& twips, QWidget* parent = nullptr);

    // rows x columns cells, headings included; heights and widths in twips, one per row and
    // column (missing ones keep their size).
    void SetCells(const std::vector<std::vector<CellLines>>& cells,
                  const std::vector<int>& rowHeights, const std::vector<int>& colWidths);

    // Tints a column and a row of cells (grid numbering: 1 is the first cell after the
    // headings) and bolds their headings; the cell where they cross is also bold, framed and
    // named "Now" in its tooltip. An empty one marks nothing. A new SetCells clears the marks.
    void Mark(std::optional<int> column, std::optional<int> row);
    std::optional<int> MarkedColumn() const { return markedColumn_; }
    std::optional<int> MarkedRow() const { return markedRow_; }

    // Marks one cell (row, column; grid numbering) as the present day: tinted, in bold,
    // framed and named in its tooltip, so that the mark is not said by colour alone; an empty one, or a
    // cell outside the grid, marks nothing. The cell marked before gets its look back.
    void MarkCell(std::optional<std::pair<int, int>> cell, const QString& name);
    std::optional<std::pair<int, int>> MarkedCell() const { return markedCell_; }

    // Shows a further line under the text of cell (row, column), a heading for row 0, with
    // the tooltip `tip`; the cell's text (CellAt) stays as written. The row or
    // the heading grows to show it. A new SetCells drops the notes.
    void AddNote(int row, int column, const QString& note, const QString& tip);

    // The lines written into cell (row, column).
    CellLines CellAt(int row, int column) const;
    int Rows() const { return rowCount() + 1; }
    int Columns() const { return columnCount() + 1; }
    // Width and height of all cells with the headings and the frame.
    QSize ContentSize() const;
    // Whether the rows share the height the grid has beyond its contents (a month grid);
    // the columns always share the width.
    void SetRowsFillHeight(bool fill) { rowsFillHeight_ = fill; }

  protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitToContents();
    void FitHeadingRow();
    std::vector<int> designRowHeights_;  // twips, rows 1.. of the last fill
    std::vector<int> designColWidths_;   // twips, columns 1..
    Twips twips_;
    QLabel* corner_;
    CellLines cornerLines_;
    std::optional<int> markedColumn_, markedRow_;
    std::optional<std::pair<int, int>> markedCell_;
    bool rowsFillHeight_ = false;
};

}  // namespace orv::app
