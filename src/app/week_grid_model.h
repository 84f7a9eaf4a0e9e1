#pragma once
// The weekly grid as a Qt model, fed from the week's table, so that a view can show the week
// without knowing how the table is made. Its rows and columns are the grid's past the
// headings (headerData gives those): DisplayRole is a cell's lines with "\n" between them,
// ToolTipRole the tooltip the weekly tab gives the cell, kMarkRole the cell's mark.

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "views/week_marks.h"
#include "weekly/week_table.h"

namespace orv::app {

// The tooltip of the weekly grid's cell (row, col), counted as the table counts them (the
// headings are row and column 0): for a Heavenly Stem cell what each of its lines is, then
// `references`, the reference lines of its points (CellTooltips); "" when it has neither.
QString WeekCellToolTip(const WeekTable& table, std::size_t row, std::size_t col,
                        const std::string& references);

class WeekGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // 0 for no mark, 1 on today's column or the running period's row, 2 where they cross.
    static constexpr int kMarkRole = Qt::UserRole + 1;

    explicit WeekGridModel(QObject* parent = nullptr);

    void SetWeek(const WeekTable& table);
    // Grid numbering, as MarksOfMoment gives it (1 is the first cell past the headings).
    void SetMarks(const WeekMarks& marks);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    int MarkOf(int row, int column) const;

    WeekTable table_;
    std::vector<std::vector<std::string>> references_;  // CellTooltips of the table
    WeekMarks marks_;
};

}  // namespace orv::app
