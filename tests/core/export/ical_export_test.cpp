/*
 * Feeds small lists of events to WriteICalendar and checks the text it returns, once through a
 * separate Python reader and otherwise by searching the text itself. An event that names a zone
 * keeps its local times, while one with an empty zone passes through the LocalToUtc function given
 * by the test and comes out in UTC. The time stamp is an argument too, which lets the tests expect
 * exact text. Events that cannot be written must raise an Error.
 */
#include "export/ical_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "calendar/utc_offset.h"
#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;
using test::TempDir;

LocalDateTime At(int y, int m, int d, int h, int mi = 0, int s = 0) {
    return {MakeDate(y, m, d), h, mi, s};
}

// 06:59:00 UTC on 17 December 2026, expected below as DTSTAMP:20261217T065900Z. A fixed stamp
// keeps the output independent of the clock.
const sys_seconds kStamp = sys_days{2026y / 12 / 17} + 6h + 59min;

std::string Wall(const LocalDateTime& t) {
    char b[32];
    std::snprintf(b, sizeof b, "%sT%02d:%02d:%02d", IsoDateText(t.date).c_str(), t.hour, t.minute,
                  t.second);
    return b;
}

// An independent reader (python3-icalendar) finds the events as given, and each VTIMEZONE
// gives the tz database's offsets from 1900 to 2100 (New York with its changes). The
// program's own events go out in UTC (calendar_events.h), which needs no VTIMEZONE: the
// Shanghai event here is one, read back as its instants.
TEST(ICalendarExport, IndependentParserReadsEventsAndZones) {
    const std::vector<CalendarEvent> events = {
        {"a@orvanta", "ST36 Zusanli open (Heavenly Stem Adopting)",
         "System: Heavenly Stem Adopting\nRole: open", At(2004, 6, 6, 9), At(2004, 6, 6, 11),
         "America/New_York"},
        // In standard time, and one starting the first hour after the spring change.
        {"b@orvanta", "LI4 Hegu open (Soaring)", "System: Soaring", At(2004, 1, 6, 23),
         At(2004, 1, 7, 1), "America/New_York"},
        {"c@orvanta", "LR3 Taichong open (Mysterious Turtle)", "", At(2007, 3, 11, 3),
         At(2007, 3, 11, 5), "America/New_York"},
        // Characters that the format escapes, and a long UTF-8 text that must be folded
        // between characters, not inside one.
        {"d@orvanta", "SP6 Sanyinjiao; open, (Son Generating) \\ 三阴交",
         "System: Son Generating\nRole: 足三里足三里足三里足三里足三里足三里足三里足三里足三里足三里足三里足三里",
         At(2004, 6, 6, 1, 24), At(2004, 6, 6, 1, 48), ""},
    };
    // Takes the local time as being UTC already. The last event, at 01:24, therefore goes out as
    // 01:24 UTC, and the table below expects it as 09:24 with +08:00 in Shanghai.
    const LocalToUtc utc = [](const LocalDateTime& t) { return std::optional{AsSeconds(t)}; };
    TempDir dir;
    const fs::path ics = dir.path() / "open.ics", tsv = dir.path() / "expected.tsv";
    // The unnamed stream closes at the end of this statement, and the block below closes the
    // second one, so both files are complete before Python opens them.
    std::ofstream(ics, std::ios::binary) << WriteICalendar(events, kStamp, utc);
    {
        std::ofstream out(tsv, std::ios::binary);
        for (const auto& e : events) {
            // Each event takes one row of the table, so a line break in the description is written
            // as a backslash and an n.
            std::string desc = std::regex_replace(e.description, std::regex("\n"), "\\n");
            // The UTC event as Shanghai's instants: 8 hours ahead.
            const auto shanghai = [](const LocalDateTime& t) {
                return Wall(FromSeconds(AsSeconds(t) + std::chrono::hours{8})) + "+08:00";
            };
            out << e.uid << '\t' << e.summary << '\t' << desc << '\t'
                << (e.zone.empty() ? shanghai(e.start) : Wall(e.start)) << '\t'
                << (e.zone.empty() ? shanghai(e.end) : Wall(e.end)) << '\t'
                << (e.zone.empty() ? "Asia/Shanghai" : e.zone) << '\n';
        }
    }
    std::string out, err;
    const std::string command = "/usr/bin/python3 '" +
                                (test::SourceDir() / "tests/core/export/check_ical.py").string() +
                                "' '" + ics.string() + "' '" + tsv.string() + "'";
    // The script reports agreement by exit status 0; on a failure its output and the calendar are
    // shown.
    EXPECT_EQ(test::RunCommand(command, &out, &err), 0) << out << err << test::ReadFile(ics);
}

TEST(ICalendarExport, LinesAndPropertiesAsCalendarProgramsExpect) {
    const std::string text = WriteICalendar(
        {{"a@orvanta", "S", "D", At(2004, 6, 6, 9), At(2004, 6, 6, 11), "America/New_York"},
         {"b@orvanta", "S", "", At(2004, 6, 7, 9), At(2004, 6, 7, 11), "America/New_York"}},
        kStamp);
    // Every line ends in CRLF and none is longer than 75 octets.
    std::size_t begin = 0;
    // The length leaves out the CRLF itself. The loop ends only when begin reaches the end of the
    // text, so the last line needs its CRLF too, and a lone line feed inside a line is caught by
    // the search for one.
    while (begin < text.size()) {
        const auto end = text.find("\r\n", begin);
        ASSERT_NE(end, std::string::npos) << "a line without CRLF at " << begin;
        EXPECT_LE(end - begin, 75u);
        EXPECT_EQ(text.substr(begin, end - begin).find('\n'), std::string::npos);
        begin = end + 2;
    }
    // Counts matches anywhere in the text, not just at the start of a line. A trailing CRLF in the
    // searched string pins the end of the value.
    auto count = [&](const std::string& s) {
        std::size_t n = 0;
        for (auto at = text.find(s); at != std::string::npos; at = text.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(count("BEGIN:VTIMEZONE\r\n"), 1u) << "one VTIMEZONE per zone, however many events";
    // With a colon this matches the zone's own definition; the events refer to it with an equals
    // sign, as in the next check.
    EXPECT_EQ(count("TZID:America/New_York\r\n"), 1u);
    EXPECT_EQ(count("DTSTART;TZID=America/New_York:20040606T090000\r\n"), 1u) << text;
    EXPECT_EQ(count("DTEND;TZID=America/New_York:20040606T110000\r\n"), 1u);
    EXPECT_EQ(count("DTSTAMP:20261217T065900Z\r\n"), 2u);
    EXPECT_EQ(count("DESCRIPTION"), 1u) << "no empty DESCRIPTION";
    EXPECT_EQ(count("VERSION:2.0\r\n"), 1u);
    EXPECT_EQ(count("PRODID:"), 1u);
}

// Without a zone name the times go out in UTC, through the caller's conversion (here a zone
// that is 8 hours ahead, then 9 hours in "summer").
TEST(ICalendarExport, UnnamedZoneGivesUtcTimes) {
    const LocalToUtc toUtc = [](const LocalDateTime& t) -> std::optional<sys_seconds> {
        const auto offset = MonthOf(t.date) == 7 ? 9h : 8h;
        // 09:00 on 6 June less 8 hours gives 01:00 UTC. 03:00 on 1 July less 9 hours gives 18:00
        // on 30 June, so the date and month must change with the hour.
        return sys_seconds{t.date} + hours{t.hour} + minutes{t.minute} + seconds{t.second} - offset;
    };
    const std::string text =
        WriteICalendar({{"a@orvanta", "S", "", At(2004, 6, 6, 9), At(2004, 6, 6, 11), ""},
                        {"b@orvanta", "S", "", At(2004, 7, 1, 3), At(2004, 7, 1, 5), ""}},
                       kStamp, toUtc);
    EXPECT_NE(text.find("DTSTART:20040606T010000Z\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DTEND:20040606T030000Z\r\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTART:20040630T180000Z\r\n"), std::string::npos);
    EXPECT_EQ(text.find("VTIMEZONE"), std::string::npos);
    EXPECT_EQ(text.find("TZID"), std::string::npos);
}

TEST(ICalendarExport, SameEventsGiveTheSameFile) {
    // The UIDs are out of alphabetical order on purpose of the last check: sorted output would put
    // a@orvanta first.
    const std::vector<CalendarEvent> events = {
        {"b@orvanta", "S", "", At(2004, 6, 6, 9), At(2004, 6, 6, 11), "Asia/Shanghai"},
        {"a@orvanta", "S", "", At(2004, 6, 6, 9), At(2004, 6, 6, 11), "America/New_York"}};
    const std::string text = WriteICalendar(events, kStamp);
    EXPECT_EQ(WriteICalendar(events, kStamp), text);
    // Events in the given order.
    EXPECT_LT(text.find("UID:b@orvanta"), text.find("UID:a@orvanta"));
}

TEST(ICalendarExport, BadEventsAreRefusedNamingTheEvent) {
    // Each case spoils one thing in an otherwise valid event. The converter flag chooses between a
    // working LocalToUtc and an empty one.
    struct Case {
        const char* what;
        CalendarEvent event;
        bool converter;
        const char* message;  // a part of the message
    };
    const LocalDateTime s = At(2004, 6, 6, 9), e = At(2004, 6, 6, 11);
    const Case cases[] = {
        {"no uid", {"", "ST36", "", s, e, "UTC"}, true, "\"ST36\" has no UID"},
        {"end before start", {"x@o", "", "", e, s, "UTC"}, true, "\"x@o\": the end is not after"},
        {"empty span", {"x@o", "", "", s, s, "UTC"}, true, "the end is not after the start"},
        {"hour 24", {"x@o", "", "", {s.date, 24, 0, 0}, e, "UTC"}, true, "not a time of day"},
        {"unknown zone", {"x@o", "", "", s, e, "Mars/Olympus"}, true, "\"Mars/Olympus\" is not in"},
        {"zone outside the database", {"x@o", "", "", s, e, "../../etc/passwd"}, true,
         "\"../../etc/passwd\" is not in"},
        {"absolute zone path", {"x@o", "", "", s, e, "/etc/localtime"}, true, "is not in"},
        {"unnamed zone, no converter", {"x@o", "", "", s, e, ""}, false, "\"x@o\": no time zone"},
    };
    // Dropping the time of day does no harm here: the cases that receive this converter all name a
    // zone, and the one without a zone gets none.
    const LocalToUtc toUtc = [](const LocalDateTime& t) { return std::optional(sys_seconds{t.date}); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            WriteICalendar({c.event}, kStamp, c.converter ? toUtc : LocalToUtc{});
            ADD_FAILURE() << "accepted";
        } catch (const Error& err) {
            EXPECT_EQ(err.kind(), Error::Kind::Input);
            EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
        }
    }
    // A converter may also give no instant for a local time; the export must then throw, not leave
    // the event out silently.
    const LocalToUtc none = [](const LocalDateTime&) { return std::optional<sys_seconds>{}; };
    EXPECT_THROW(WriteICalendar({{"x@o", "", "", s, e, ""}}, kStamp, none), Error);
}

}  // namespace
}  // namespace orv
