#include "calendar_tab.h"

#include "app_language.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace orv::app {

namespace {
constexpr int kMargin = 60;
constexpr int kSummaryWidth = 8000, kSummaryHeight = 735;
constexpr int kChooserWidth = 1680, kChooserHeight = 360;

std::vector<std::vector<std::string>> Rows(const MonthGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : grid) rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Column 0 1300 twips, the days 1200; the headings row as high as one line, the weeks 800.
const std::vector<int> kRowHeights{330, 800, 800, 800, 800, 800, 800};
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
    summary_->setTextFormat(Qt::PlainText);
    summary_->setFont(SansFont(8.25, true));
    summary_->setWordWrap(true);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Paint(summary_, Colours().panelText, Colours().panel);
    for (const std::string& m : months) month_->addItem(QString::fromStdString(m));
    for (int y : years) year_->addItem(QString::number(y));
    const char* labels[] = {QT_TR_NOOP("&Previous Month"), QT_TR_NOOP("&Today"),
                            QT_TR_NOOP("&Next Month")};
    const char* tips[] = {QT_TR_NOOP("Show the month before"), QT_TR_NOOP("Show the present month"),
                          QT_TR_NOOP("Show the month after")};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(tr(labels[i]), this);
        buttons_[i]->setToolTip(tr(tips[i]));
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit monthStep(i); });
    }
    connect(month_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    connect(year_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    grid_->setFont(SansFont(9));
    grid_->setAccessibleName(tr("Chinese calendar month"));
    month_->setAccessibleName(tr("Month"));
    year_->setAccessibleName(tr("Year"));
    // The keyboard goes as the eye does: the month's row (month, previous, next), the year's
    // row (year, today), then the grid.
    setTabOrder(month_, buttons_[0]);
    setTabOrder(buttons_[0], buttons_[2]);
    setTabOrder(buttons_[2], year_);
    setTabOrder(year_, buttons_[1]);
    setTabOrder(buttons_[1], grid_);
    grid_->SetRowsFillHeight(true);
    grid_->SetCells(Rows(MonthGridHeadings(CurrentInterfaceLanguage())), kRowHeights, kColWidths);
}

std::string CalendarTab::MonthText() const {
    return month_->currentText().toStdString();
}
std::optional<int> CalendarTab::Year() const {
    bool ok = false;
    const int year = year_->currentText().toInt(&ok);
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
    buttons_[0]->setEnabled(previous);
    buttons_[2]->setEnabled(next);
}

void CalendarTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int m = twips_(kMargin);
    // The month takes the whole page, its days sharing the room.
    const int gridWidth = std::max(0, width() - 2 * m);
    const int left = std::max(m, (width() - gridWidth) / 2);
    const int cw = twips_(kChooserWidth), ch = twips_(kChooserHeight);
    // The choosers with the month buttons beside them: previous and next month beside the
    // month, today beside the year; the summary takes the width that is left.
    const int bw = std::max({buttons_[0]->sizeHint().width(), buttons_[1]->sizeHint().width(),
                             buttons_[2]->sizeHint().width()});
    const int controls = cw + m + 2 * bw + m;
    const int right = std::max(left + gridWidth, std::min(width() - m, left + twips_(kSummaryWidth) + 2 * m + controls));
    const int chooserLeft = std::max(left, right - controls);
    const int summaryWidth = std::max(0, chooserLeft - 2 * m - left);
    const int summaryHeight =
        std::max(twips_(kSummaryHeight), summary_->heightForWidth(summaryWidth));
    summary_->setGeometry(left, m, summaryWidth, summaryHeight);
    month_->setGeometry(chooserLeft, m, cw, ch);
    year_->setGeometry(chooserLeft, m + ch + m / 2, cw, ch);
    const int buttonLeft = chooserLeft + cw + m;
    buttons_[0]->setGeometry(buttonLeft, m, bw, ch);
    buttons_[2]->setGeometry(buttonLeft + bw + m, m, bw, ch);
    buttons_[1]->setGeometry(buttonLeft, m + ch + m / 2, bw, ch);
    const int gridTop = m + std::max(summaryHeight, 2 * ch + m / 2) + 2 * m;
    grid_->setGeometry(left, gridTop, gridWidth, std::max(0, height() - gridTop - m));
}

}  // namespace orv::app
