/*
 * Serves one week's table to Qt views. The stored table counts its headings as row and column 0
 * while Qt's indexes start past them, so data and headerData add 1 and the two counts subtract 1.
 * SetWeek copies the table and works out the reference texts once; data then combines them with
 * the marks into text, tooltip or mark number. SetWeek clears the marks, so they have to be set
 * after the week.
 */
#include "week_grid_model.h"

#include <QCoreApplication>

#include "view_settings.h"
#include "weekly/week_format.h"

namespace orv::app {

QString WeekCellToolTip(const WeekTable& table, std::size_t row, std::size_t col,
                        const std::string& references) {
    // The weekly tab's words, translated in its context.
    QString tip;
    const Week& week = table.week;
    // Both numbers are tested against 1 before the subtraction, since an unsigned 0 - 1 would wrap
    // to a huge index. Row 5, column 3 reads days[2].openings[4]; a heading or a row past the
    // day's openings leaves only the references.
    if (InfoOf(week.system).grid == GridKind::DayColumns && col >= 1 && col <= week.days.size() &&
        row >= 1 && row <= week.days[col - 1].openings.size()) {
        const Opening& o = week.days[col - 1].openings[row - 1];
        if (ListsRolesByName(o)) {
            // A Heavenly Stem cell holds three openings, one a line; the tooltip says which
            // is which.
            auto named = [&](Role role) {
                const std::string p = RoleText(o, role, week.naming);
                return p.empty() ? QCoreApplication::translate("orv::app::WeeklyTab", "none")
                                 : QString::fromStdString(p);
            };
            tip = QCoreApplication::translate("orv::app::WeeklyTab",
                                              "Own opening of the day: %1\nMutual opening (the "
                                              "partner day's): %2\nSame clan (partner period): %3")
                      .arg(named(Role::Own), named(Role::Mutual), named(Role::SameClan));
        }
    }
    if (!references.empty()) {
        if (!tip.isEmpty()) tip += "\n\n";
        tip += QString::fromStdString(references);
    }
    return tip;
}

WeekGridModel::WeekGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void WeekGridModel::SetWeek(const WeekTable& table) {
    beginResetModel();
    table_ = table;
    references_ = CellTooltips(table_);
    marks_ = {};  // a new week has none until they are set
    endResetModel();
}

void WeekGridModel::SetMarks(const WeekMarks& marks) {
    if (marks == marks_) return;
    marks_ = marks;
    // An empty grid has no corner cells to name, so the signal is skipped; the marks are stored
    // all the same.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {kMarkRole, Qt::ToolTipRole});
}

int WeekGridModel::rowCount(const QModelIndex& parent) const {
    // A cell has no child rows, as a flat table requires. An empty table would give -1, which the
    // max turns into 0.
    return parent.isValid() ? 0 : std::max(0, static_cast<int>(table_.cells.size()) - 1);
}

int WeekGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || table_.cells.empty()) return 0;
    // The headings row alone sets the width; a shorter row below it is caught by the bounds test
    // in data.
    return std::max(0, static_cast<int>(table_.cells.front().size()) - 1);
}

// Takes the table's numbering, headings included. With periodRow 3 and todayColumn 2, cell (3, 2)
// gives 2, (3, 5) gives 1 and (4, 5) gives 0.
int WeekGridModel::MarkOf(int row, int column) const {
    const bool inRow = marks_.periodRow == row;
    const bool inColumn = marks_.todayColumn == column;
    return inRow && inColumn ? 2 : inRow || inColumn ? 1 : 0;
}

QVariant WeekGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // The table's numbering: its headings are row and column 0.
    const auto r = static_cast<std::size_t>(index.row()) + 1;
    const auto c = static_cast<std::size_t>(index.column()) + 1;
    if (r >= table_.cells.size() || c >= table_.cells[r].size()) return {};
    const CellLines& lines = table_.cells[r][c];
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(JoinedLines(lines, "\n"));
        case Qt::ToolTipRole: {
            // references_ is indexed without a test of its own, so it must have the shape of
            // table_.cells; the two have to be renewed together, as SetWeek does.
            QString tip = WeekCellToolTip(table_, r, c, references_[r][c]);
            // Without words of its own a cell's tooltip is its text, all of a clipped cell.
            if (tip.isEmpty()) {
                tip = QString::fromStdString(JoinedLines(lines, "\n"));
                while (tip.endsWith(QLatin1Char('\n'))) tip.chop(1);
            }
            if (MarkOf(static_cast<int>(r), static_cast<int>(c)) == 2) {
                const QString now = QCoreApplication::translate("orv::app::TextGrid", "Now");
                tip = tip.isEmpty() ? now : now + "; " + tip;
            }
            return tip;
        }
        case kMarkRole:
            return MarkOf(static_cast<int>(r), static_cast<int>(c));
        default:
            return {};
    }
}

QVariant WeekGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Cast to unsigned and raised by 1, a section of -1 would become 0 and return the corner,
    // hence the test for negatives.
    if (role != Qt::DisplayRole || section < 0) return {};
    const auto s = static_cast<std::size_t>(section) + 1;
    if (table_.cells.empty()) return {};
    if (orientation == Qt::Horizontal) {
        if (s >= table_.cells.front().size()) return {};
        return QString::fromStdString(JoinedLines(table_.cells.front()[s], "\n"));
    }
    if (s >= table_.cells.size() || table_.cells[s].empty()) return {};
    return QString::fromStdString(JoinedLines(table_.cells[s][0], "\n"));
}

}  // namespace orv::app
