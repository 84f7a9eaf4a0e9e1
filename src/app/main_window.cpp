#include "main_window.h"

// The window itself: the box above the tabs, the tabs, the calendar pop-up and its layout.

#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <algorithm>

#include "calendar_tab.h"
#include "current_points_tab.h"
#include "navigation.h"
#include "selector_tab.h"
#include "weekly_tab.h"

namespace orv::app {

namespace {

constexpr int kTabHeight = 520;  // twips

// The tabs in one row, sharing the width of the tab control equally; where the width is too
// small for whole captions (a large scale on a small screen), each tab keeps its caption's
// width and the row scrolls with its arrows, rather than the whole window.
class EvenTabBar : public QTabBar {
  public:
    EvenTabBar(int tabHeight, QWidget* parent) : QTabBar(parent), tabHeight_(tabHeight) {
        setExpanding(true);
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideNone);
        setDrawBase(true);
    }
    QSize sizeHint() const override {
        const int w =
            parentWidget() != nullptr ? parentWidget()->width() : QTabBar::sizeHint().width();
        return QSize(w, tabHeight_);
    }
    QSize minimumSizeHint() const override { return QSize(count() * 40, tabHeight_); }

  protected:
    QSize tabSizeHint(int index) const override {
        const int caption = fontMetrics().horizontalAdvance(QString(tabText(index)).remove('&')) +
                            style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) +
                            tabHeight_;
        return QSize(std::max(count() > 0 ? width() / count() : 0, caption), tabHeight_);
    }

  private:
    int tabHeight_;
};

class ViewTabs : public QTabWidget {
  public:
    ViewTabs(int tabHeight, QWidget* parent) : QTabWidget(parent) {
        setTabBar(new EvenTabBar(tabHeight, this));
    }
};

}  // namespace

MainWindow::MainWindow(const Twips& twips, const ChooserLists& lists, Navigation& navigation,
                       MenuServices services, QWidget* parent)
    : QWidget(parent), twips_(twips), navigation_(navigation), services_(services) {
    setFont(SansFont(9.75, true));
    QPalette p = palette();
    p.setColor(QPalette::Window, Colours().window);
    setPalette(p);
    setAutoFillBackground(true);
    BuildTabs(lists);
    BuildTopControls();
    chooseSaveFile_ = [this](const std::string& suggested) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, tr("Export to Calendar"),
                                            QDir(folder).filePath(QString::fromStdString(suggested)),
                                            tr("iCalendar files (*.ics)"))
            .toStdString();
    };
    BuildMenus(lists.systems);
    ConnectNavigation();
    // The keyboard goes as the eye does: the box above the tabs, then the tabs.
    setTabOrder(box_, tabs_);

    // The row above the tabs keeps its height whatever it shows (the box is hidden on some
    // tabs); each text is as wide as it needs, the designed widths the least. The tabs take
    // the rest of the window.
    const int gap = twips_(60), margin = twips_(120);
    startLabel_->setMinimumWidth(twips_(810));
    box_->setFixedWidth(std::max(twips_(1185),
                                 box_->fontMetrics().horizontalAdvance("12/31/2099") + twips_(240)));
    box_->setFixedHeight(twips_(285));
    daylight_->setMinimumWidth(twips_(2445));
    auto* row = new QHBoxLayout;
    row->setSpacing(gap);
    row->addStrut(twips_(285));
    row->addWidget(startLabel_);
    row->addWidget(box_);
    row->addSpacing(2 * gap);
    row->addWidget(daylight_);
    row->addSpacing(2 * gap);
    row->addWidget(status_, 1);
    row->addStretch(0);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(twips_(105), gap, margin, margin);
    page->setSpacing(gap);
    page->addLayout(row);
    page->addWidget(tabs_, 1);
}

void MainWindow::BuildTopControls() {
    startLabel_ = new QLabel(tr("Start Date:"), this);
    startLabel_->setFont(SansFont(8.25));
    PaintText(startLabel_, Colours().label);

    box_ = new QLineEdit(this);
    box_->setFont(SansFont(8.25));
    Paint(box_, Colours().label, Colours().box);
    box_->installEventFilter(this);
    box_->setAccessibleName(tr("Start date"));
    box_->setAccessibleDescription(
        tr("The first day shown, as month/day/year; a click opens a calendar, arrow down enters it"));
    startLabel_->setBuddy(box_);

    daylight_ = new QLabel(tr("Daylight Savings Time"), this);
    PaintText(daylight_, Colours().alert);
    daylight_->hide();

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    status_->setFont(SansFont(8.25));
    PaintText(status_, Colours().alert);
    status_->hide();

    calendar_ = new QCalendarWidget(this);
    calendar_->setFont(SansFont(8.25));
    calendar_->setGridVisible(true);
    calendar_->setFirstDayOfWeek(Qt::Sunday);  // weeks run Sunday to Saturday here
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAutoFillBackground(true);
    calendar_->setAccessibleName(tr("Calendar of the start date"));
    // The weekend in the look's red, which reads on the pop-up's background (Qt's pure red
    // does not, at 4:1).
    QTextCharFormat weekend = calendar_->weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(Colours().alert);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) calendar_->setWeekdayTextFormat(day, weekend);
    calendar_->setGeometry(twips_.Rect(4320, 2400, 4275, 2820));
    calendar_->hide();
    // Esc closes the pop-up, from the pop-up itself or from the box (see eventFilter).
    calendar_->installEventFilter(this);
    for (QWidget* part : calendar_->findChildren<QWidget*>()) part->installEventFilter(this);
}

void MainWindow::BuildTabs(const ChooserLists& lists) {
    tabs_ = new ViewTabs(twips_(kTabHeight), this);
    weekly_ = new WeeklyTab(twips_);
    current_ = new CurrentPointsTab(twips_);
    selector_ = new SelectorTab(twips_, lists.points);
    calendarTab_ = new CalendarTab(twips_, lists.months, lists.years);
    // The captions of TabCaption, in tab order, as the translations know them.
    static const char* const kCaptions[] = {QT_TR_NOOP("Weekly Open Points"),
                                            QT_TR_NOOP("Current Open Points"),
                                            QT_TR_NOOP("Open Point Selector"),
                                            QT_TR_NOOP("Chinese Calendar")};
    tabs_->addTab(weekly_, tr(kCaptions[static_cast<int>(Tab::Weekly)]));
    tabs_->addTab(current_, tr(kCaptions[static_cast<int>(Tab::Current)]));
    tabs_->addTab(selector_, tr(kCaptions[static_cast<int>(Tab::Selector)]));
    tabs_->addTab(calendarTab_, tr(kCaptions[static_cast<int>(Tab::Calendar)]));
    tabs_->setCurrentIndex(static_cast<int>(Tab::Current));
    tabs_->setAccessibleName(tr("Views"));
    // Ctrl+Tab and Ctrl+PgDn step to the next tab, with Shift or PgUp back, wherever the focus
    // is in the window (the frame's workspace would take Ctrl+Tab for itself).
    const auto step = [this](int by) {
        const int n = tabs_->count();
        tabs_->setCurrentIndex((tabs_->currentIndex() + by + n) % n);
    };
    for (const auto& [keys, by] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [step, by = by] { step(by); });
    }
}

void MainWindow::ConnectNavigation() {
    Navigation& nav = navigation_;
    connect(box_, &QLineEdit::textEdited, this,
            [&nav](const QString& text) { nav.OnBoxTextEdited(text.toStdString()); });
    connect(box_, &QLineEdit::returnPressed, this, [&nav] { nav.OnBoxEnter(); });
    // A day is chosen as in any date picker: a click, or Enter on the day the arrows reached.
    const auto choose = [&nav](QDate d) {
        nav.OnCalendarDoubleClicked(MakeDate(d.year(), d.month(), d.day()));
    };
    connect(calendar_, &QCalendarWidget::activated, this, choose);
    connect(calendar_, &QCalendarWidget::clicked, this, choose);
    connect(tabs_, &QTabWidget::currentChanged, this,
            [&nav](int index) {
                // Tabs past the calendar (the planner) keep their state to themselves.
                if (index <= static_cast<int>(Tab::Calendar)) nav.OnTabSwitched(static_cast<Tab>(index));
            });
    connect(weekly_, &WeeklyTab::weekButton, this,
            [&nav](int k) { nav.OnWeekButton(static_cast<WeekMove>(k)); });
    connect(selector_, &SelectorTab::weekButton, this,
            [&nav](int k) { nav.OnSelectorWeekButton(static_cast<WeekMove>(k)); });
    connect(selector_, &SelectorTab::pointChosen, this, [&nav] { nav.OnPointChosen(); });
    connect(selector_, &SelectorTab::spanChosen, this, [&nav](int weeks) { nav.OnSelectorSpan(weeks); });
    // Only the weekly table and the selector's openings go into a calendar.
    const auto exportable = [this](int index) {
        exportCalendar_->setEnabled(index == static_cast<int>(Tab::Weekly) ||
                                    index == static_cast<int>(Tab::Selector));
    };
    connect(tabs_, &QTabWidget::currentChanged, this, exportable);
    exportable(tabs_->currentIndex());
    connect(calendarTab_, &CalendarTab::monthChosen, this, [&nav] { nav.OnMonthChosen(); });
    connect(calendarTab_, &CalendarTab::monthStep, this,
            [&nav](int k) { nav.OnMonthStep(static_cast<MonthMove>(k)); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && calendar_->isVisible()) {
        SetCalendarVisible(false);
        return true;
    }
    // Arrow down from the box goes into the open pop-up, whose arrows then move the day.
    if (watched == box_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && calendar_->isVisible()) {
        calendar_->setFocus();
        return true;
    }
    if (watched == box_ && event->type() == QEvent::MouseButtonRelease) navigation_.OnBoxClicked();
    return QWidget::eventFilter(watched, event);
}

QSize MainWindow::minimumSizeHint() const {
    // The current points' block; a smaller room scrolls the window. The tab captions scroll in
    // their own row.
    const int margin = twips_(120);
    return QSize(2 * margin + twips_(8900), twips_(360) + twips_(kTabHeight) + twips_(4500) + margin);
}

}  // namespace orv::app
