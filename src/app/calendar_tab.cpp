/*
 * Lays out the calendar page and turns its widgets into plain values and signals. The choosers and
 * buttons only emit monthChosen and monthStep; the page itself never works out which month to
 * show. Whoever listens hands a finished month to Show, then sets today's mark and the state of
 * the step buttons through separate calls. The buttons share one index order, previous, today,
 * next, in the array, the signal and the layout.
 */
#include "calendar_tab.h"

#include "app_language.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace orv::app {

namespace {
constexpr int kMargin = 60;
constexpr int kSummaryHeight = 735;
constexpr int kChooserWidth = 1680, kChooserHeight = 360;

// Copies the grid row by row into nested vectors, the form in which both the headings and a whole
// month are given to SetCells.
std::vector<std::vector<CellLines>> Rows(const MonthGrid& grid) {
    std::vector<std::vector<CellLines>> rows;
    for (const auto& row : grid) rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Column 0 1300 twips, the days 1200; the headings row as high as one line, the weeks 800.
const std::vector<int> kRowHeights{330, 800, 800, 800, 800, 800, 800};
// Eight widths, 9700 twips in all, go with the seven row heights above, 5130 in all. The same two
// lists serve the headings alone and a full month, so the columns keep their widths when a month
// arrives.
const std::vector<int> kColWidths{1300, 1200, 1200, 1200, 1200, 1200, 1200, 1200};

}  // namespace

CalendarTab::CalendarTab(const Twips& twips, const std::vector<std::string>& months,
                         const std::vector<int>& years, QWidget* parent)
    : QWidget(parent),
      twips_(twips),
      summary_(new QLabel(this)),
      month_(new Chooser(false, this)),
      year_(new Chooser(false, this)),
      grid_(new TextGrid(twips, this)) {
    // Without this Qt guesses the format, and a summary that looked like markup would be drawn as
    // rich text.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setFont(SansFont(8.25, true));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Paint(summary_, Colours().panelText, Colours().panel);
    for (const std::string& m : months) month_->addItem(QString::fromStdString(m));
    for (int y : years) year_->addItem(QString::number(y));
    // QT_TR_NOOP only marks the texts for translation; tr in the loop looks them up, so the page
    // takes the language in force when it is built. The & sets each button's Alt key.
    const char* labels[] = {QT_TR_NOOP("&Previous Month"), QT_TR_NOOP("&Today"),
                            QT_TR_NOOP("&Next Month")};
    const char* tips[] = {QT_TR_NOOP("Show the month before"), QT_TR_NOOP("Show the present month"),
                          QT_TR_NOOP("Show the month after")};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(tr(labels[i]), this);
        buttons_[i]->setToolTip(tr(tips[i]));
        // i is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit monthStep(i); });
    }
    // Connected after the choosers are filled, so nothing they emit while items are added reaches
    // monthChosen.
    connect(month_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    connect(year_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    grid_->setFont(SansFont(9));
    grid_->setAccessibleName(tr("Chinese calendar month"));
    month_->setAccessibleName(tr("Month"));
    year_->setAccessibleName(tr("Year"));
    // The keyboard goes as the eye does: the month's row (month, previous, next), the year's
    // row (year, today), then the grid.
    setTabOrder(month_, buttons_[0]);
    // Each call links one pair, so every call starts from the widget the call before ended on.
    setTabOrder(buttons_[0], buttons_[2]);
    setTabOrder(buttons_[2], year_);
    setTabOrder(year_, buttons_[1]);
    setTabOrder(buttons_[1], grid_);
    grid_->SetRowsFillHeight(true);
    // Only the headings until the first Show, in the interface language at the time the page is
    // built.
    grid_->SetCells(Rows(MonthGridHeadings(CurrentInterfaceLanguage())), kRowHeights, kColWidths);

    // The summary takes the width the choosers leave; beside it the month's row (month,
    // previous, next) and the year's (year, today); the month's grid takes the rest.
    const int m = twips_(kMargin);
    for (Chooser* c : {month_, year_}) c->setFixedSize(twips_(kChooserWidth), twips_(kChooserHeight));
    summary_->setMinimumHeight(twips_(kSummaryHeight));
    auto* controls = new QGridLayout;
    controls->setHorizontalSpacing(m);
    // All the gaps derive from m: with m at 4 pixels the chooser rows are 2 apart and the blocks
    // 8.
    controls->setVerticalSpacing(m / 2);
    controls->addWidget(month_, 0, 0);
    controls->addWidget(buttons_[0], 0, 1);
    controls->addWidget(buttons_[2], 0, 2);
    controls->addWidget(year_, 1, 0);
    controls->addWidget(buttons_[1], 1, 1);
    // The empty third row takes any spare height, which keeps the two chooser rows together at the
    // top beside a taller summary.
    controls->setRowStretch(2, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(2 * m);
    top->addWidget(summary_, 1);
    top->addLayout(controls);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(m, m, m, m);
    page->setSpacing(2 * m);
    page->addLayout(top);
    page->addWidget(grid_, 1);
}

std::string CalendarTab::MonthText() const {
    return month_->currentText().toStdString();
}
std::optional<int> CalendarTab::Year() const {
    bool ok = false;
    const int year = year_->currentText().toInt(&ok);
    // toInt gives 0 for text that is not a number, so ok decides and not the value. Zero or a
    // negative number typed as such is passed on; the range is for the caller to check.
    return ok ? std::optional(year) : std::nullopt;
}
void CalendarTab::SetMonthText(const QString& text) {
    month_->SetText(text);
}
void CalendarTab::SetYear(int year) {
    year_->SetText(QString::number(year));
}
QString CalendarTab::SummaryText() const {
    return summary_->text();
}

void CalendarTab::Show(const MonthView& month) {
    summary_->setText(QString::fromStdString(month.summary));
    grid_->SetCells(Rows(month.cells), kRowHeights, kColWidths);
    // The notes go on after SetCells, as their rows and columns refer to the cells just set.
    for (const MonthDayTerm& term : month.terms) {
        grid_->AddNote(term.row, term.column, QString::fromStdString(term.label),
                       tr("Solar term at %1").arg(QString::fromStdString(term.when)));
    }
}

void CalendarTab::MarkToday(std::optional<MonthGridCell> cell) {
    grid_->MarkCell(cell ? std::optional(std::pair{cell->row, cell->column}) : std::nullopt,
                    tr("Today"));
}

void CalendarTab::SetStepsEnabled(bool previous, bool next) {
    // Button 1, Today, is left alone, so it stays usable at either end of the range.
    buttons_[0]->setEnabled(previous);
    buttons_[2]->setEnabled(next);
}

}  // namespace orv::app
