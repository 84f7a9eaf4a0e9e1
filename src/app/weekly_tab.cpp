#include "weekly_tab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <QPushButton>

#include "app_language.h"
#include "view_settings.h"
#include "week_grid_model.h"
#include "weekly/week_format.h"

namespace orv::app {

namespace {
constexpr int kMargin = 60;         // twips around the controls
constexpr int kButtonWidth = 3030;  // each week button
constexpr int kButtonHeight = 375;
constexpr int kCaptionHeight = 360;
constexpr int kNoteHeight = 240;  // the settings line, when shown
}  // namespace

WeeklyTab::WeeklyTab(const Twips& twips, QWidget* parent)
    : QWidget(parent),
      twips_(twips) {
    // Made in the order the eye reads them, which is the keyboard's order: the buttons left
    // to right, then the grid.
    const char* labels[] = {QT_TR_NOOP("&Previous Week"), QT_TR_NOOP("&Current Week"),
                            QT_TR_NOOP("&Next Week")};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(tr(labels[i]), this);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit weekButton(i); });
    }
    caption_ = new QLineEdit(this);
    note_ = new QLabel(this);
    grid_ = new TextGrid(twips, this);
    caption_->setReadOnly(true);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFocusPolicy(Qt::NoFocus);
    Paint(caption_, Colours().label, Colours().caption);
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(Qt::AlignCenter);
    note_->setFont(SansFont(8.25, true));
    PaintText(note_, Colours().label);
    note_->hide();
    grid_->setFont(SansFont(9));
    grid_->setAccessibleName(tr("Weekly open points"));
    grid_->setAccessibleDescription(tr("A column for each day, a row for each period; a cell "
                                       "names the points open then"));
    caption_->setAccessibleName(tr("System"));
    // Until the first fill: the headings row and one empty row, the corner written.
    std::vector<CellLines> headings(8);
    headings[0] = WeekCornerLines(CurrentInterfaceLanguage());
    grid_->SetCells({headings, std::vector<CellLines>(8)},
                    {900, 240}, {1350, 1, 1350, 1350, 1350, 1350, 1350, 1350});

    // The buttons spread over the width (their designed width the least), the system's name
    // and the settings' line under them, the grid taking the rest.
    const int m = twips_(kMargin);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(m);
    for (int i = 0; i < 3; ++i) {
        buttons_[i]->setMinimumSize(twips_(kButtonWidth), twips_(kButtonHeight));
        if (i > 0) buttons->addStretch(1);
        buttons->addWidget(buttons_[i]);
    }
    caption_->setFixedHeight(twips_(kCaptionHeight));
    note_->setMinimumHeight(twips_(kNoteHeight));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(m, m, m, m);
    page->setSpacing(m);
    page->addLayout(buttons);
    page->addWidget(caption_);
    page->addWidget(note_);
    page->addWidget(grid_, 1);
}

void WeeklyTab::SetWeekButtonsVisible(bool visible) {
    // Without the buttons the caption and the grid move up into their band.
    for (QPushButton* b : buttons_) b->setVisible(visible);
    if (layout() != nullptr) layout()->activate();  // at once, not at the next event
}

bool WeeklyTab::WeekButtonsVisible() const {
    return !buttons_[0]->isHidden();
}

void WeeklyTab::SetSystemCaption(const QString& text) {
    caption_->setText(text);
}

QString WeeklyTab::SystemCaption() const {
    return caption_->text();
}

void WeeklyTab::ShowTable(const WeekTable& table) {
    grid_->SetCells(table.cells, table.rowHeights, table.colWidths);
    // Each cell's tooltip gives the reference line of every point in it.
    const auto references = CellTooltips(table);
    for (std::size_t r = 1; r < table.cells.size(); ++r) {
        for (std::size_t c = 1; c < table.cells[r].size(); ++c) {
            QTableWidgetItem* item = grid_->item(static_cast<int>(r) - 1, static_cast<int>(c) - 1);
            if (item == nullptr) continue;
            const std::string& ref = references[r][c];
            // A screen reader says the points' reference lines after the cell's own name.
            item->setData(Qt::AccessibleDescriptionRole, QString::fromStdString(ref));
            const QString tip = WeekCellToolTip(table, r, c, ref);
            if (!tip.isEmpty()) item->setToolTip(tip);
        }
    }
}

void WeeklyTab::SetNote(const QString& text) {
    note_->setText(text);
    note_->setToolTip(text);
    note_->setVisible(!text.isEmpty());
    if (layout() != nullptr) layout()->activate();
}

QString WeeklyTab::Note() const {
    return note_->text();
}

void WeeklyTab::ShowDayTerms(const std::vector<std::string>& labels) {
    for (std::size_t i = 0; i < labels.size() && i < 7; ++i) {
        if (!labels[i].empty())
            grid_->AddNote(0, static_cast<int>(i) + 1, QString::fromStdString(labels[i]),
                           tr("Solar term of the day"));
    }
}

void WeeklyTab::Mark(const WeekMarks& marks) {
    grid_->Mark(marks.todayColumn, marks.periodRow);
}

}  // namespace orv::app
