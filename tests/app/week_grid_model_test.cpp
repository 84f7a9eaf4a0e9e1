// The weekly grid's model shows what the weekly tab's grid shows: each cell's lines, its
// tooltip (unmarked and marked) and its mark, for every registered system.

#include <gtest/gtest.h>

#include <QTableWidgetItem>

#include "shipped_data.h"
#include "week_grid_model.h"
#include "weekly_tab.h"

namespace orv::app {
namespace {

// The grid keeps a point's blanks from wrapping; the model's texts are plain.
QString PlainBlanks(QString text) {
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

TEST(WeekGridModel, ShowsTheCellsTooltipsAndMarksOfTheWeeklyGrid) {
    const Date sunday = MakeDate(2005, 12, 25);
    WeeklyTab tab(Twips(96));
    for (const SystemInfo& info : Systems()) {
        SCOPED_TRACE(info.id);
        const WeekTable table =
            FillWeekTable(test::ShippedData(), sunday, sunday + std::chrono::days{6}, info.system);
        tab.ShowTable(table);
        WeekGridModel model;
        model.SetWeek(table);
        ASSERT_EQ(model.rowCount(), table.GridRows - 1);
        ASSERT_EQ(model.columnCount(), table.GridCols - 1);
        EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(),
                  JoinedLines(table.cell(0, 1), "\n"));
        EXPECT_EQ(model.headerData(0, Qt::Vertical).toString().toStdString(),
                  JoinedLines(table.cell(1, 0), "\n"));
        // Today Tuesday (column 3) in the fifth row; then nothing marked.
        for (const WeekMarks marks : {WeekMarks{}, WeekMarks{3, 5}, WeekMarks{}}) {
            tab.Mark(marks);
            model.SetMarks(marks);
            for (int r = 0; r < model.rowCount(); ++r) {
                for (int c = 0; c < model.columnCount(); ++c) {
                    SCOPED_TRACE(std::to_string(r + 1) + "," + std::to_string(c + 1));
                    const QModelIndex at = model.index(r, c);
                    EXPECT_EQ(at.data().toString().toStdString(),
                              JoinedLines(table.cell(r + 1, c + 1), "\n"));
                    const QTableWidgetItem* shown = tab.Grid()->item(r, c);
                    ASSERT_NE(shown, nullptr);
                    EXPECT_EQ(at.data(Qt::ToolTipRole).toString(), PlainBlanks(shown->toolTip()));
                    const int expected = (marks.periodRow == r + 1) + (marks.todayColumn == c + 1);
                    EXPECT_EQ(at.data(WeekGridModel::kMarkRole).toInt(), expected);
                }
            }
        }
    }
}

}  // namespace
}  // namespace orv::app
