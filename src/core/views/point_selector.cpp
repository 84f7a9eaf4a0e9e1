#include "views/point_selector.h"

#include <algorithm>
#include <optional>

#include "weekly/week_format.h"
#include "weekly/week_table.h"
#include "words/chinese_words.h"

namespace orv {

namespace {

const std::string kSixSpaces = "      ";
constexpr std::size_t kColumnWidth = 12;  // day names and dates line up in a fixed-pitch list

std::string PadRight(std::string_view s) {
    std::string out(s);
    if (out.size() < kColumnWidth) out.append(kColumnWidth - out.size(), ' ');
    return out;
}

// Whether an opening opens the point `key`: one of its points does (CellOpensPoint on the
// point's text). An empty key opens every period the grid shows a cell for.
bool OpeningOpens(const Opening& o, std::string_view key) {
    if (key.empty()) return !o.groups.empty();
    for (const PointGroup& g : o.groups) {
        for (const Point& p : g.points) {
            if (CellOpensPoint(PointText(p), key)) return true;
        }
    }
    return false;
}

// The role of the first point of the opening that opens `key`.
std::optional<Role> RoleOpening(const Opening& o, std::string_view key) {
    if (key.empty()) {
        if (o.groups.empty()) return std::nullopt;
        return o.groups.front().role;
    }
    for (const PointGroup& g : o.groups) {
        for (const Point& p : g.points) {
            if (CellOpensPoint(PointText(p), key)) return g.role;
        }
    }
    return std::nullopt;
}

bool GroupOpens(const PointGroup& g, std::string_view key) {
    if (key.empty()) return true;
    for (const Point& p : g.points) {
        if (CellOpensPoint(PointText(p), key)) return true;
    }
    return false;
}

// One result line with the spans of the openings it stands for.
struct MatchLine {
    std::string text;
    std::vector<TimeSpan> spans;
};

// The result lines of one system's week: "day name, date, period" per opening, or for a
// channel table (the same rows every day) only the last match, scanning group by group.
std::vector<MatchLine> MatchLines(const ReferenceTables& tables, const Week& week,
                                  const SystemInfo& info, const std::string& key, int& matches) {
    std::vector<MatchLine> lines;
    if (info.grid == GridKind::ChannelTable) {
        if (week.days.empty()) return lines;
        const auto& openings = week.days.front().openings;
        const std::size_t groups = openings.empty() ? 0 : openings.front().groups.size();
        for (std::size_t g = 0; g < groups; ++g) {
            for (std::size_t i = 0; i < openings.size(); ++i) {
                const Opening& o = openings[i];
                if (g >= o.groups.size() || !GroupOpens(o.groups[g], key)) continue;
                ++matches;
                MatchLine line{IsChinese(week.naming.language)
                                   ? std::string("每日 ") + PeriodText(o)
                                   : "Everyday" + std::string(16, ' ') + " " + PeriodText(o),
                               {}};
                for (const WeekDay& day : week.days) {
                    if (i < day.openings.size()) line.spans.push_back(day.openings[i].span);
                }
                lines.assign(1, std::move(line));
            }
        }
        return lines;
    }
    for (const WeekDay& day : week.days) {
        for (const Opening& o : day.openings) {
            if (!OpeningOpens(o, key)) continue;
            ++matches;
            // The date the clock shows when the opening starts: the Zi period of a day
            // starts the evening before, and says whose it is.
            const Date shown = o.span.start.date;
            if (const Language l = week.naming.language; IsChinese(l)) {
                // "星期日 2026年12月13日 23:00-  0:59（星期一子时）"
                std::string text = std::string(zh::WeekdayText(shown)) + " " + zh::DateText(shown) +
                                   " " + PeriodText(o);
                if (shown != day.date) {
                    text += "（" + std::string(zh::WeekdayText(day.date)) +
                            zh::PeriodText(Branch::FromRemainder(o.period), l) + "）";
                }
                lines.push_back({std::move(text), {o.span}});
                continue;
            }
            std::string text = PadRight(WeekdayName(shown)) + PadRight(DateText(shown)) + " " +
                               PeriodText(o);
            if (shown != day.date) {
                text += " (" + tables.BranchNames[static_cast<std::size_t>(o.period)] + " of " +
                        std::string(WeekdayName(day.date)) + ")";
            }
            lines.push_back({std::move(text), {o.span}});
        }
    }
    return lines;
}

// The key as the names setting writes it, when it is a point's full name ("ST36 Zusanli");
// any other key is shown as typed.
std::string KeyText(const ReferenceData& data, const std::string& key, PointNames names,
                    Language language) {
    const PointIndex index(data.pointReferences);
    for (const PointReference* p : index.Find(key)) {
        if (p->FullName() == key)
            return PointDisplayText(index, p->code, p->pinyin, names, language);
    }
    return key;
}

// The first days of the weeks that cover `days` days from start: every seventh day, the
// last moved back so that its week ends by lastDay (never before start).
std::vector<Date> WeekStarts(Date start, int days, Date lastDay) {
    std::vector<Date> starts;
    for (int d = 0; d < days; d += 7) {
        Date s = start + std::chrono::days{d};
        const Date latest = lastDay - std::chrono::days{6};
        if (s > latest) s = std::max(start, latest);
        starts.push_back(s);
    }
    return starts;
}

// The week keeping only the days from `from` to `to`.
Week DaysOf(Week week, Date from, Date to) {
    std::erase_if(week.days, [&](const WeekDay& d) { return d.date < from || d.date > to; });
    return week;
}

void AddItem(SelectorList& list, std::string item, std::vector<TimeSpan> spans = {}) {
    list.items.push_back(std::move(item));
    list.spans.push_back(std::move(spans));
}

// The message for a key that no system opens in the days asked.
SelectorList NoOpeningList(const std::string& keyText, Language language) {
    SelectorList list;
    if (IsChinese(language)) {
        AddItem(list, (language == Language::Traditional ? "所選日期內沒有任何時辰開穴 "
                                                          : "所选日期内没有任何时辰开穴 ") +
                          keyText + "。");
        return list;
    }
    AddItem(list, "There is no specific time ");
    AddItem(list, "period with the asigned days ");
    AddItem(list, "open to the acupoint " + keyText + ".");
    return list;
}

}  // namespace

std::vector<std::string> SelectorLinesOver(const ReferenceData& data, Date startDate, int days, const std::string& key,
                                           Date lastDay, const ViewOptions& options) {
    return SelectorListOver(data, startDate, days, key, lastDay, options).items;
}

SelectorList SelectorListOver(const ReferenceData& data, Date startDate, int days,
                              const std::string& key, Date lastDay, const ViewOptions& options) {
    if (days == 7) return FindingPointsList(data, startDate, key, options);
    SelectorList list;
    AddItem(list, " ");
    int matches = 0;
    const Date endDate = startDate + std::chrono::days{days - 1};
    const auto starts = WeekStarts(startDate, days, lastDay);
    for (const SystemInfo& info : Systems()) {
        std::vector<MatchLine> lines;
        Date next = startDate;  // the first day not yet listed
        for (const Date s : starts) {
            const Date e = s + std::chrono::days{6};
            const Week week = DaysOf(BuildWeek(data, s, e, info.system, options), next,
                                     std::min(e, endDate));
            next = e + std::chrono::days{1};
            if (info.grid == GridKind::ChannelTable) {
                // The same rows every day: one "Everyday" line however many weeks, standing
                // for its period on every day of them.
                auto more = MatchLines(data.tables, week, info, key, matches);
                if (lines.empty()) {
                    lines = std::move(more);
                } else if (more.size() == lines.size()) {
                    for (std::size_t i = 0; i < lines.size(); ++i)
                        lines[i].spans.insert(lines[i].spans.end(), more[i].spans.begin(),
                                              more[i].spans.end());
                }
                continue;
            }
            for (auto& l : MatchLines(data.tables, week, info, key, matches)) lines.push_back(std::move(l));
        }
        if (lines.empty()) continue;
        AddItem(list, SystemName(data.tables, info, options.language) +
                          (IsChinese(options.language) ? "：" : ": "));
        for (auto& line : lines) AddItem(list, kSixSpaces + line.text, std::move(line.spans));
        AddItem(list, kSixSpaces);
    }
    return matches == 0 ? NoOpeningList(key, options.language) : list;
}

std::vector<PointOpening> FindOpeningsOver(const ReferenceData& data, Date startDate, int days, const std::string& key,
                                           Date lastDay, const ViewOptions& options) {
    std::vector<PointOpening> found;
    const Date endDate = startDate + std::chrono::days{days - 1};
    const auto starts = WeekStarts(startDate, days, lastDay);
    for (const SystemInfo& info : Systems()) {
        Date next = startDate;
        for (const Date s : starts) {
            const Date e = s + std::chrono::days{6};
            const Week week = DaysOf(BuildWeek(data, s, e, info.system, options), next,
                                     std::min(e, endDate));
            next = e + std::chrono::days{1};
            for (const WeekDay& day : week.days) {
                for (const Opening& o : day.openings) {
                    if (const auto role = RoleOpening(o, key)) {
                        found.push_back({info.system, o.date, o.span, *role, week.daylightOffset});
                    }
                }
            }
        }
    }
    return found;
}

bool CellOpensPoint(std::string_view cell, std::string_view key) {
    if (cell.empty()) return false;
    const auto at = cell.find(key);
    if (at == std::string_view::npos) return false;
    const auto after = at + key.size();
    return after == cell.size() || cell[after] < '0' || cell[after] > '9';
}

std::vector<std::string> SelectorLines(const ReferenceData& data, Date startDate, const std::string& key,
                                       const ViewOptions& options) {
    return FindingPointsList(data, startDate, key, options).items;
}

SelectorList FindingPointsList(const ReferenceData& data, Date startDate, const std::string& key,
                               const ViewOptions& options) {
    SelectorList list;
    AddItem(list, " ");
    int matches = 0;
    const Date endDate = startDate + std::chrono::days{6};
    for (const SystemInfo& info : Systems()) {
        const WeekTable table = FillWeekTable(data, startDate, endDate, info.system, options);
        auto lines = MatchLines(data.tables, table.week, info, key, matches);
        if (lines.empty()) continue;
        AddItem(list, SystemName(data.tables, info, options.language) +
                          (IsChinese(options.language) ? "：" : ": "));
        for (auto& line : lines) AddItem(list, kSixSpaces + line.text, std::move(line.spans));
        AddItem(list, kSixSpaces);
    }
    return matches == 0 ? NoOpeningList(KeyText(data, key, options.names, options.language),
                                        options.language)
                        : list;
}

std::vector<std::size_t> NextOpeningItems(const std::vector<std::vector<TimeSpan>>& spans,
                                          std::chrono::sys_seconds now) {
    // The first moment from now at which an item's point is open.
    std::optional<std::chrono::sys_seconds> soonest;
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        for (const TimeSpan& span : spans[i]) {
            if (span.endAt <= now) continue;  // over
            const std::chrono::sys_seconds from = std::max(span.startAt, now);
            if (!soonest || from < *soonest) {
                soonest = from;
                items.assign(1, i);
            } else if (from == *soonest && items.back() != i) {
                items.push_back(i);
            }
        }
    }
    return items;
}

std::vector<PointOpening> FindOpenings(const ReferenceData& data, Date startDate, const std::string& key,
                                       const ViewOptions& options) {
    std::vector<PointOpening> found;
    const Date endDate = startDate + std::chrono::days{6};
    for (const SystemInfo& info : Systems()) {
        const Week week = BuildWeek(data, startDate, endDate, info.system, options);
        for (const WeekDay& day : week.days) {
            for (const Opening& o : day.openings) {
                if (const auto role = RoleOpening(o, key)) {
                    found.push_back({info.system, o.date, o.span, *role, week.daylightOffset});
                }
            }
        }
    }
    return found;
}

}  // namespace orv
