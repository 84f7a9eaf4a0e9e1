#include "calendar_tab.h"

#include <QLabel>

namespace orv::app {

namespace {
constexpr int kMargin = 60;
constexpr int kSummaryWidth = 8000, kSummaryHeight = 735;
constexpr int kChooserWidth = 1680, kChooserHeight = 360;
constexpr int kGridWidth = 9803;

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
    Paint(summary_, colours::kGreen, colours::kPanel);
    for (const std::string& m : months) month_->addItem(QString::fromStdString(m));
    for (int y : years) year_->addItem(QString::number(y));
    connect(month_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    connect(year_, &Chooser::chosen, this, &CalendarTab::monthChosen);
    grid_->setFont(SerifFont(10));
    grid_->SetCells(Rows(MonthGridHeadings()), kRowHeights, kColWidths);
}

std::string CalendarTab::MonthText() const {
    return month_->currentText().toStdString();
}
std::string CalendarTab::YearText() const {
    return year_->currentText().toStdString();
}
void CalendarTab::SetMonthText(const QString& text) {
    month_->SetText(text);
}
void CalendarTab::SetYearText(const QString& text) {
    year_->SetText(text);
}
QString CalendarTab::SummaryText() const {
    return summary_->text();
}

void CalendarTab::Show(const MonthView& month) {
    summary_->setText(QString::fromStdString(month.summary));
    grid_->SetCells(Rows(month.cells), kRowHeights, kColWidths);
}

void CalendarTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int m = twips_(kMargin);
    const int gridWidth = std::min(twips_(kGridWidth), width() - 2 * m);
    const int left = std::max(m, (width() - gridWidth) / 2);
    const int summaryWidth = twips_(kSummaryWidth);
    summary_->setGeometry(left, m, summaryWidth, twips_(kSummaryHeight));
    const int chooserLeft = left + summaryWidth + 2 * m;
    const int cw = twips_(kChooserWidth), ch = twips_(kChooserHeight);
    month_->setGeometry(chooserLeft, m, cw, ch);
    year_->setGeometry(chooserLeft, m + ch + m / 2, cw, ch);
    const int gridTop = m + twips_(kSummaryHeight) + 2 * m;
    // No taller than its six weeks: the grid has no more rows to show.
    const int gridHeight = std::min(grid_->ContentSize().height(), height() - gridTop - m);
    grid_->setGeometry(left, gridTop, gridWidth, std::max(0, gridHeight));
}

}  // namespace orv::app
