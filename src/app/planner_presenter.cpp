/*
 * Turns a plan request into a computed plan, and that plan into agenda rows, watch entries, a
 * calendar file and a printed page. AddPoint and RemovePoint change only request_; Run copies the
 * outcome into plan_ and shownStart_, and the outputs read those. What is shown therefore stays
 * consistent while the request is edited, until the next Run.
 */
#include "planner_presenter.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <algorithm>

#include "app_language.h"
#include "weekly/week_format.h"

namespace orv::app {

namespace {

QString HourText(const LocalDateTime& t) {
    return QStringLiteral("%1:%2").arg(t.hour, 2, 10, QChar('0')).arg(t.minute, 2, 10, QChar('0'));
}

QString SpanText(const LocalDateTime& a, const LocalDateTime& b) {
    return HourText(a) + QStringLiteral("\u2013") + HourText(b);
}

QString DayText(Date d) {
    const QDate q(YearOf(d), MonthOf(d), DayOf(d));
    return QLocale().toString(q, QLocale::LongFormat);
}

}  // namespace

bool PlannerPresenter::AddPoint(const QString& text) {
    // The engine's full name is stored, not the typed text, so a code and a pinyin name for the
    // same point are found to be duplicates.
    const auto name = engine_.PlanPointNamed(text.trimmed().toStdString());
    if (!name) return false;
    auto& points = request_.points;
    if (std::find(points.begin(), points.end(), *name) != points.end()) return false;
    points.push_back(*name);
    return true;
}

void PlannerPresenter::RemovePoint(std::size_t index) {
    if (index < request_.points.size())
        request_.points.erase(request_.points.begin() + static_cast<std::ptrdiff_t>(index));
}

void PlannerPresenter::Run() {
    if (request_.points.empty()) {
        // Without points the engine is not asked, and the empty plan clears the rows, the watch
        // entries and the calendar file.
        plan_ = {};
        return;
    }
    // If Plan throws, neither assignment happens and the earlier plan stays with its own start
    // day.
    plan_ = engine_.Plan(request_);
    shownStart_ = request_.start;
}

QString PlannerPresenter::SystemText(System s) const {
    for (const SystemChoice& c : engine_.SystemChoices())
        if (c.system == s) return QString::fromStdString(c.name);
    return {};
}

// The numbers index plan_.points, not the request's list, which may have changed since; at()
// throws on one out of range. Three names A, B, C are joined as "A, B and C", and a single name is
// returned as it is.
QString PlannerPresenter::PointsText(const std::vector<std::size_t>& points) const {
    QStringList names;
    for (std::size_t p : points)
        names << QString::fromStdString(engine_.PlanPointShown(plan_.points.at(p)));
    if (names.size() <= 1) return names.join(QString());
    const QString last = names.takeLast();
    return QCoreApplication::translate("Planner", "%1 and %2")
        .arg(names.join(QCoreApplication::translate("Planner", ", ")), last);
}

std::vector<AgendaRow> PlannerPresenter::Rows() const {
    std::vector<AgendaRow> rows;
    std::optional<Date> day;
    for (std::size_t gi = 0; gi < plan_.groups.size(); ++gi) {
        const PlanGroup& g = plan_.groups[gi];
        // An empty day differs from every date, so the first group always gets a heading before
        // its other rows. Later headings appear only when the start date changes from one group to
        // the next.
        if (day != g.start.date) {
            day = g.start.date;
            rows.push_back({AgendaRow::Kind::Day, gi, DayText(*day), {}, {}, {}});
        }
        const auto lines = LinesOf(g);
        // A group with a single line gets no row of its own, as the line would say the same.
        if (lines.size() > 1) {
            std::vector<std::size_t> points;
            for (const PlanOpening& o : g.openings) points.push_back(o.point);
            // Several openings of a group may name the same point: 2, 0, 2 becomes 0, 2. The count
            // can thus be 1 even with several lines, which is why the users of a Group row test
            // pointCount before writing "together".
            std::sort(points.begin(), points.end());
            points.erase(std::unique(points.begin(), points.end()), points.end());
            rows.push_back({AgendaRow::Kind::Group, gi, SpanText(g.start, g.end), PointsText(points),
                            {}, {}, points.size()});
        }
        for (const PlanLine& l : lines) {
            QStringList roles;
            for (Role r : l.roles)
                roles << QString::fromStdString(RoleName(r, CurrentInterfaceLanguage()));
            QString points = PointsText(l.points);
            if (l.points.size() == 2)
                points = QCoreApplication::translate("Planner", "%1 both open").arg(points);
            else if (l.points.size() > 2)
                points = QCoreApplication::translate("Planner", "%1 all open").arg(points);
            rows.push_back({AgendaRow::Kind::Line, gi, SpanText(l.span.start, l.span.end), points,
                            SystemText(l.system),
                            roles.join(QCoreApplication::translate("Planner", ", ")),
                            l.points.size()});
        }
    }
    return rows;
}

std::optional<std::size_t> PlannerPresenter::NextGroup(std::chrono::sys_seconds now) const {
    return NextPlanGroup(plan_.groups, now);
}

std::vector<WatchedOpening> PlannerPresenter::Watched() const {
    std::vector<WatchedOpening> out;
    for (const PlanGroup& g : plan_.groups) {
        for (const PlanLine& l : LinesOf(g)) {
            // The text serves the watch as part of its key as well as being the notice's body.
            out.push_back({l.span.startAt, l.span.endAt,
                           QCoreApplication::translate("Planner", "%1 (%2), %3").arg(PointsText(l.points), SystemText(l.system),
                                                 SpanText(l.span.start, l.span.end))});
        }
    }
    return out;
}

std::optional<std::pair<QString, std::string>> PlannerPresenter::Calendar(
    std::optional<int> alarmMinutes) const {
    if (plan_.groups.empty()) return std::nullopt;
    QStringList codes;
    // The name is built from the plan's points and start day, so it fits the exported content even
    // after the request was edited.
    for (const std::string& p : plan_.points) codes << QString::fromStdString(p);
    const QString name = codes.join(QStringLiteral(" ")) + QStringLiteral(" ") +
                         QString::fromStdString(IsoDateText(shownStart_)) + QStringLiteral(".ics");
    return std::pair{name, engine_.PlanCalendar(plan_, shownStart_, alarmMinutes)};
}

QString PlannerPresenter::PrintedHtml() const {
    QString html = QStringLiteral("<h2>%1</h2>").arg(QCoreApplication::translate("Planner", "Planner").toHtmlEscaped());
    QStringList names;
    for (const std::string& p : plan_.points) names << QString::fromStdString(p);
    html += QStringLiteral("<p>%1</p>").arg(names.join(QStringLiteral(", ")).toHtmlEscaped());
    if (plan_.groups.empty()) {
        html += QStringLiteral("<p>%1</p>").arg(QCoreApplication::translate("Planner", "No opening of these points in these days and hours.").toHtmlEscaped());
        return html;
    }
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    for (const AgendaRow& r : Rows()) {
        switch (r.kind) {
            case AgendaRow::Kind::Day:
                html += QStringLiteral("<tr><td colspan=\"4\"><b>%1</b></td></tr>").arg(r.time.toHtmlEscaped());
                break;
            case AgendaRow::Kind::Group:
                html += QStringLiteral("<tr><td>%1</td><td colspan=\"3\"><i>%2</i></td></tr>")
                            .arg(r.time.toHtmlEscaped(),
                                 (r.pointCount > 1 ? QCoreApplication::translate("Planner", "together: %1").arg(r.points) : r.points).toHtmlEscaped());
                break;
            case AgendaRow::Kind::Line:
                // One arg() call places all four texts in a single pass, so a "%1" inside one of
                // them is not taken for a placeholder. Each is escaped first, because the rows
                // hold plain text.
                html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                            .arg(r.time.toHtmlEscaped(), r.points.toHtmlEscaped(),
                                 r.system.toHtmlEscaped(), r.roles.toHtmlEscaped());
                break;
        }
    }
    return html + QStringLiteral("</table>");
}

}  // namespace orv::app
