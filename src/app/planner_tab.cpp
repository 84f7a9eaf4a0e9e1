/*
 * Builds the planner's widgets and carries their values to the presenter and its results back to
 * the agenda, the watch, the calendar file and the printer. Show is the central path: it reads the
 * controls into the request, runs the plan, fills the tree and hands the openings to the watch. A
 * timer then ticks the watch and moves the mark of the next group. Changes to the controls reach
 * the agenda only through Show, while the chosen points and the watch's settings are saved as soon
 * as they change.
 */
#include "planner_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calendar/utc_offset.h"
#include "common/error.h"

namespace orv::app {

namespace {

// Days for each entry of the Span box, matched by index: entry 2, "2 weeks", gives 14. The texts
// added in BuildControls must keep the same order and number.
constexpr int kSpanDays[] = {1, 7, 14, 28, 56, 84};

Date DateOf(const QDate& d) { return MakeDate(d.year(), d.month(), d.day()); }
QDate QDateOf(Date d) { return QDate(YearOf(d), MonthOf(d), DayOf(d)); }

}  // namespace

// A null settings pointer means that nothing is restored or saved, and a null notifier is replaced
// by the tray's. watch_ refers to *notifier_, so notifier_ must be declared before it in the
// class, members being built in the order of their declaration.
PlannerTab::PlannerTab(PlanEngine& engine, const Clock& clock, UserSettings* settings,
                       std::unique_ptr<Notifier> notifier, QWidget* parent)
    : QWidget(parent),
      presenter_(engine),
      clock_(clock),
      settings_(settings),
      notifier_(notifier ? std::move(notifier) : std::make_unique<TrayNotifier>()),
      watch_(clock_, *notifier_) {
    auto* layout = new QHBoxLayout(this);
    auto* panel = new QWidget;
    // Must come before the rest of the constructor, which reads start_, watchOn_, leadMinutes_ and
    // chosen_.
    BuildControls(panel);
    layout->addWidget(panel);

    auto* right = new QVBoxLayout;
    agenda_ = new QTreeWidget;
    agenda_->setColumnCount(4);
    agenda_->setHeaderLabels({tr("Time"), tr("Points"), tr("System"), tr("Role")});
    agenda_->setRootIsDecorated(false);
    agenda_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    agenda_->setAlternatingRowColors(true);
    right->addWidget(agenda_, 1);
    message_ = new QLabel;
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    right->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = new QPushButton(tr("Export to Calendar..."));
    reminders_ = new QCheckBox(tr("with a reminder"));
    alarmMinutes_ = new QSpinBox;
    alarmMinutes_->setRange(0, 24 * 60);
    alarmMinutes_->setValue(10);
    alarmMinutes_->setSuffix(tr(" min before"));
    alarmMinutes_->setAccessibleName(tr("Reminder minutes before each opening"));
    agenda_->setAccessibleName(tr("Agenda"));
    auto* printButton = new QPushButton(tr("Print..."));
    buttons->addWidget(exportButton);
    buttons->addWidget(reminders_);
    buttons->addWidget(alarmMinutes_);
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    right->addLayout(buttons);
    layout->addLayout(right, 1);
    connect(exportButton, &QPushButton::clicked, this, &PlannerTab::ExportCalendar);
    connect(printButton, &QPushButton::clicked, this, &PlannerTab::Print);

    // The kept watch: its points planned from today, so that it runs before the tab is seen.
    start_->setDate(QDateOf(clock_.Now().local.date));
    if (settings_) {
        // The watch's choices first: adding each point keeps the settings shown.
        const UserSettings::PlannerKept kept = settings_->KeptPlanner();
        watchOn_->setChecked(kept.watch);
        leadMinutes_->setValue(kept.leadMinutes);
        // The loop runs over a local copy, since each added point saves the shorter list made so
        // far. A name that the engine no longer finds is skipped and so drops out of the saved
        // points.
        for (const QString& p : kept.points) AddPointText(p);
    }
    // Passed on by hand, because the signals are connected only below; that way restoring the
    // values does not trigger their handlers.
    watch_.SetEnabled(watchOn_->isChecked());
    watch_.SetLeadMinutes(leadMinutes_->value());
    connect(watchOn_, &QCheckBox::toggled, this, [this](bool on) {
        watch_.SetEnabled(on);
        KeepSettings();
    });
    connect(leadMinutes_, &QSpinBox::valueChanged, this, [this](int minutes) {
        watch_.SetLeadMinutes(minutes);
        KeepSettings();
    });
    // Show also ticks the watch, so with the watch on an opening already under way is announced
    // now and not at the first timeout.
    if (chosen_->count() > 0) Show();
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] {
        watch_.Tick();
        MarkNext();
    });
    // Every 15 seconds, so a notice comes about that much after its due moment at the latest while
    // the event loop runs freely.
    timer_->start(15000);
}

PlannerTab::~PlannerTab() = default;

// Widgets made here without a parent get one when their layout is attached below the panel, which
// then deletes them with itself.
void PlannerTab::BuildControls(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    auto* points = new QGroupBox(tr("Points"));
    auto* pointsLayout = new QVBoxLayout(points);
    auto* addRow = new QHBoxLayout;
    pointText_ = new QLineEdit;
    pointText_->setPlaceholderText(tr("Code, pinyin, characters or English"));
    QStringList labels;
    for (const std::string& l : presenter_.Engine().PlanPointLabels()) labels << QString::fromStdString(l);
    // Matching anywhere in the label lets a pinyin or English name be found although the label
    // begins with the code. A picked completion puts the whole label into the box, which
    // PlanPointNamed accepts as well.
    auto* completer = new QCompleter(labels, pointText_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    pointText_->setCompleter(completer);
    auto* add = new QPushButton(tr("Add"));
    addRow->addWidget(pointText_, 1);
    addRow->addWidget(add);
    pointsLayout->addLayout(addRow);
    chosen_ = new QListWidget;
    chosen_->setAccessibleName(tr("Chosen points"));
    pointText_->setAccessibleName(tr("Point to add"));
    pointsLayout->addWidget(chosen_);
    auto* remove = new QPushButton(tr("Remove"));
    pointsLayout->addWidget(remove, 0, Qt::AlignRight);
    column->addWidget(points, 1);
    // Shared by the button and the Return key. A refused text stays in the box so that it can be
    // corrected.
    const auto addTyped = [this] {
        if (AddPointText(pointText_->text())) {
            pointText_->clear();
        } else {
            message_->setText(tr("\"%1\" names no point of the list, or one already chosen.")
                                  .arg(pointText_->text()));
        }
    };
    connect(add, &QPushButton::clicked, this, addTyped);
    connect(pointText_, &QLineEdit::returnPressed, this, addTyped);
    connect(remove, &QPushButton::clicked, this, [this] {
        // The row is also the index into the request's points, because both lists are appended to
        // and removed from together. It is -1 when no row is current.
        const int row = chosen_->currentRow();
        if (row < 0) return;
        presenter_.RemovePoint(static_cast<std::size_t>(row));
        // takeItem gives up the list's ownership of the item, so it has to be deleted here. The
        // agenda and the watch keep the removed point until the next Show.
        delete chosen_->takeItem(row);
        KeepSettings();
    });

    auto* form = new QFormLayout;
    start_ = new QDateEdit;
    start_->setCalendarPopup(true);
    start_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(tr("From"), start_);
    span_ = new QComboBox;
    span_->addItems({tr("1 day"), tr("1 week"), tr("2 weeks"), tr("4 weeks"), tr("8 weeks"),
                     tr("12 weeks")});
    span_->setCurrentIndex(1);
    form->addRow(tr("Span"), span_);
    sex_ = new QComboBox;
    // ReadControls goes by these positions: 1 is male, 2 is female, and anything else leaves the
    // sex unset.
    sex_->addItems({tr("as in Settings"), tr("male"), tr("female")});
    sex_->setToolTip(tr("The patient's sex for this plan: the Mysterious Turtle's palace five follows it"));
    form->addRow(tr("Patient"), sex_);
    column->addLayout(form);

    auto* systems = new QGroupBox(tr("Systems"));
    auto* systemsLayout = new QVBoxLayout(systems);
    for (const SystemChoice& s : presenter_.Engine().SystemChoices()) {
        auto* box = new QCheckBox(QString::fromStdString(s.name));
        box->setChecked(true);
        systemsLayout->addWidget(box);
        // Keeps each box with its system, so ReadControls needs neither the caption nor the
        // position.
        systems_.emplace_back(s.system, box);
    }
    column->addWidget(systems);

    auto* hours = new QGroupBox(tr("Hours and days"));
    auto* hoursLayout = new QVBoxLayout(hours);
    auto* hoursRow = new QHBoxLayout;
    hoursOn_ = new QCheckBox(tr("Only"));
    fromHour_ = new QTimeEdit(QTime(8, 0));
    toHour_ = new QTimeEdit(QTime(19, 0));
    fromHour_->setDisplayFormat(QStringLiteral("HH:mm"));
    toHour_->setDisplayFormat(QStringLiteral("HH:mm"));
    hoursRow->addWidget(hoursOn_);
    hoursRow->addWidget(fromHour_);
    hoursRow->addWidget(new QLabel(QStringLiteral("\u2013")));
    hoursRow->addWidget(toHour_);
    hoursRow->addStretch(1);
    hoursLayout->addLayout(hoursRow);
    auto* days = new QHBoxLayout;
    const QLocale locale;
    // QLocale counts Monday as 1 and Sunday as 7, so d = 0 asks for day 7 and 1 to 6 pass
    // unchanged. The same d indexes the filter's weekdays in ReadControls.
    for (int d = 0; d < 7; ++d) {
        // Sunday first, as the weeks of the program run.
        weekdays_[static_cast<std::size_t>(d)] = new QCheckBox(locale.dayName(d == 0 ? 7 : d, QLocale::ShortFormat));
        weekdays_[static_cast<std::size_t>(d)]->setChecked(true);
        days->addWidget(weekdays_[static_cast<std::size_t>(d)]);
    }
    hoursLayout->addLayout(days);
    column->addWidget(hours);

    auto* show = new QPushButton(tr("Show"));
    show->setDefault(true);
    column->addWidget(show);
    connect(show, &QPushButton::clicked, this, &PlannerTab::Show);

    auto* watch = new QGroupBox(tr("Watch"));
    auto* watchLayout = new QHBoxLayout(watch);
    watchOn_ = new QCheckBox(tr("Notify me"));
    watchOn_->setToolTip(tr("While Orvanta runs, a desktop notice before each opening of this plan and as it opens"));
    leadMinutes_ = new QSpinBox;
    leadMinutes_->setRange(0, 24 * 60);
    leadMinutes_->setValue(10);
    leadMinutes_->setSuffix(tr(" min before"));
    leadMinutes_->setAccessibleName(tr("Notice minutes before each opening"));
    watchLayout->addWidget(watchOn_);
    watchLayout->addWidget(leadMinutes_);
    column->addWidget(watch);
}

// On success AddPoint has appended the point, so back() is the new one and the list's rows stay in
// step with the request's points.
bool PlannerTab::AddPointText(const QString& text) {
    if (!presenter_.AddPoint(text)) return false;
    // Written as the views write points (characters under Chinese); kept by full name.
    chosen_->addItem(QString::fromStdString(
        presenter_.Engine().PlanPointShown(presenter_.Request().points.back())));
    KeepSettings();
    return true;
}

// A length that is not in kSpanDays leaves the present choice as it is.
void PlannerTab::SetSpanDays(int days) {
    for (int i = 0; i < static_cast<int>(std::size(kSpanDays)); ++i)
        if (kSpanDays[i] == days) span_->setCurrentIndex(i);
}

void PlannerTab::SetStart(Date start) { start_->setDate(QDateOf(start)); }

// Overwrites everything the controls stand for but leaves the points, which AddPointText and the
// Remove button maintain.
void PlannerTab::ReadControls() {
    PlanRequest& r = presenter_.Request();
    r.start = DateOf(start_->date());
    // An index of -1, when nothing is selected, is taken as the first entry.
    r.days = kSpanDays[std::max(0, span_->currentIndex())];
    r.patientSex = sex_->currentIndex() == 1   ? std::optional{PatientSex::Male}
                   : sex_->currentIndex() == 2 ? std::optional{PatientSex::Female}
                                               : std::nullopt;
    // Starts from a blank filter: the systems are appended below and would otherwise pile up from
    // one Show to the next. With "Only" unticked, the filter's default hours stand.
    r.filter = {};
    for (const auto& [system, box] : systems_)
        if (box->isChecked()) r.filter.systems.push_back(system);
    if (hoursOn_->isChecked()) {
        // Minutes since midnight: 08:00 gives 480 and 19:00 gives 1140. An end of 00:00 becomes
        // 1440, so that 08:00 to 00:00 passes the check in Show.
        r.filter.fromMinute = fromHour_->time().hour() * 60 + fromHour_->time().minute();
        r.filter.toMinute = toHour_->time().hour() * 60 + toHour_->time().minute();
        if (r.filter.toMinute == 0) r.filter.toMinute = 24 * 60;  // "until midnight"
    }
    for (std::size_t d = 0; d < 7; ++d) r.filter.weekdays[d] = weekdays_[d]->isChecked();
}

// The request is rewritten even when a check below fails or the engine throws, but then the
// agenda, the plan and the watch remain those of the last successful run.
void PlannerTab::Show() {
    ReadControls();
    const PlanFilter& f = presenter_.Request().filter;
    message_->clear();
    // Equal times are refused too, and so are hours across midnight: 22:00 to 06:00 is 1320 to
    // 360.
    if (f.fromMinute >= f.toMinute) {
        message_->setText(tr("The hours must end after they start."));
        return;
    }
    if (f.systems.empty()) {
        message_->setText(tr("Choose at least one system."));
        return;
    }
    try {
        presenter_.Run();
    } catch (const std::exception& e) {
        message_->setText(QString::fromUtf8(e.what()));
        return;
    }
    ShowAgenda();
    // Also replaces the list when the plan is empty, so that openings of an earlier plan are no
    // longer watched. The tick gives notices already due without waiting for the timer.
    watch_.Watch(presenter_.Watched());
    watch_.Tick();
}

void PlannerTab::ShowAgenda() {
    agenda_->clear();
    // The new items carry no mark, and MarkNext would return early if the same group were still
    // remembered.
    marked_.reset();
    // Set before any other row needs it, because Rows puts a Day row ahead of the first group.
    QTreeWidgetItem* day = nullptr;
    std::optional<std::size_t> together;
    for (const AgendaRow& r : presenter_.Rows()) {
        if (r.kind == AgendaRow::Kind::Day) {
            day = new QTreeWidgetItem(agenda_, {r.time});
            day->setFirstColumnSpanned(true);
            QFont bold = day->font(0);
            bold.setBold(true);
            day->setFont(0, bold);
            continue;
        }
        // Remembers the latest group that has a row of its own. If group 3 has one, its lines are
        // set in; a single line of group 4 does not match and stays flush.
        if (r.kind == AgendaRow::Kind::Group) together = r.group;
        // The lines of a group under its "together" row are set in.
        const bool inGroup = r.kind == AgendaRow::Kind::Line && together == r.group;
        const QString points = r.kind == AgendaRow::Kind::Group && r.pointCount > 1
                                   ? tr("together: %1").arg(r.points)
                                   : r.points;
        auto* item = new QTreeWidgetItem(
            day, {(inGroup ? QStringLiteral("    ") : QString()) + r.time, points, r.system, r.roles});
        // MarkNext finds the rows of a group by this number.
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(r.group));
    }
    agenda_->expandAll();
    // With no point chosen the agenda is left empty without a message.
    if (presenter_.Shown().groups.empty() && !presenter_.Request().points.empty())
        message_->setText(tr("No opening of these points in these days and hours."));
    MarkNext();
}

// Follows the same rule as PlanWatch::Tick, so that the mark and the notices go by the same
// moment.
std::chrono::sys_seconds PlannerTab::NowInstant() const {
    const ClockReading r = clock_.Now();
    return r.instant ? *r.instant : AsSeconds(r.local);
}

void PlannerTab::MarkNext() {
    const auto next = presenter_.NextGroup(NowInstant());
    // Most ticks change nothing; returning here keeps them from restyling the rows or scrolling
    // the list under the user.
    if (next == marked_) return;
    marked_ = next;
    for (int i = 0; i < agenda_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* day = agenda_->topLevelItem(i);
        for (int j = 0; j < day->childCount(); ++j) {
            QTreeWidgetItem* item = day->child(j);
            // A group's own row and its lines carry the same number and are marked together. When
            // no group is next, this is false throughout and the old mark is cleared.
            const bool on = next && item->data(0, Qt::UserRole).toULongLong() == *next;
            QFont f = item->font(1);
            f.setBold(on);
            for (int c = 0; c < 4; ++c) {
                item->setFont(c, f);
                item->setBackground(c, on ? palette().highlight().color().lighter(170) : QBrush());
            }
            item->setToolTip(0, on ? tr("The next opening") : QString());
            if (on && j == 0) agenda_->scrollToItem(item);
        }
    }
}

// Saves the points by full name with the watch's switch and lead time, all in one record. The
// start day, span, sex, systems and hours are not part of it.
void PlannerTab::KeepSettings() {
    if (!settings_) return;
    UserSettings::PlannerKept kept;
    for (const std::string& p : presenter_.Request().points) kept.points << QString::fromStdString(p);
    kept.watch = watchOn_->isChecked();
    kept.leadMinutes = leadMinutes_->value();
    settings_->KeepPlanner(kept);
}

void PlannerTab::ExportCalendar() {
    // The minutes count only with the box ticked; a ticked 0 is still passed on as a reminder,
    // unlike no value.
    const std::optional<int> alarm = reminders_->isChecked() ? std::optional{alarmMinutes_->value()} : std::nullopt;
    std::optional<std::pair<QString, std::string>> file;
    try {
        file = presenter_.Calendar(alarm);
    } catch (const std::exception& e) {
        message_->setText(QString::fromUtf8(e.what()));
        return;
    }
    if (!file) {
        message_->setText(tr("Show a plan with openings first."));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to Calendar"), file->first,
                                                      tr("Calendar files (*.ics)"));
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(file->second.data(), static_cast<qint64>(file->second.size())) < 0 || !out.commit())
        message_->setText(tr("Cannot write %1: %2").arg(path, out.errorString()));
}

// Prints without a dialog. Like Print, it takes the plan last run, not changes made to the
// controls since.
void PlannerTab::PrintTo(const QString& pdfFile) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    QTextDocument doc;
    doc.setHtml(presenter_.PrintedHtml());
    doc.print(&printer);
}

void PlannerTab::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QTextDocument doc;
    doc.setHtml(presenter_.PrintedHtml());
    doc.print(&printer);
}

}  // namespace orv::app
