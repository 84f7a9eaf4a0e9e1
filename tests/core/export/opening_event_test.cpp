/*
 * Checks what an exported opening is built from: a UID made from a four-field key, and the summary
 * and description texts. The UID test compares one base key's UID with a pinned value, then
 * changes the key and collects the results in a set, where a repeat fails to insert. The text test
 * passes in raw point, system and role strings and compares both finished texts whole.
 */
#include "export/opening_event.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace orv {
namespace {

// Seconds are fixed at 0 here, so the key that differs by one second is spelled out with braces
// instead.
LocalDateTime At(int y, int m, int d, int h, int mi = 0) { return {MakeDate(y, m, d), h, mi, 0}; }

TEST(OpeningUid, StableAndDistinct) {
    const OpeningKey base{0, "ST36", At(2004, 6, 6, 9), "open"};
    const std::string uid = OpeningUid(base);
    EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9a-f]{32}@orvanta"))) << uid;
    EXPECT_EQ(OpeningUid(base), uid);
    // Pinned (and the same as Python's uuid.uuid5 of the key text): exports made by earlier
    // versions must keep matching the same events.
    EXPECT_EQ(uid, "402729ea41a8592580bcaa608446be1f@orvanta");

    // Any one field changed gives another UID; fields cannot run into each other.
    const OpeningKey others[] = {
        {1, "ST36", At(2004, 6, 6, 9), "open"},
        {0, "ST37", At(2004, 6, 6, 9), "open"},
        {0, "ST36", At(2004, 6, 7, 9), "open"},
        {0, "ST36", At(2004, 6, 6, 11), "open"},
        {0, "ST36", At(2004, 6, 6, 9, 24), "open"},
        {0, "ST36", {MakeDate(2004, 6, 6), 9, 0, 1}, "open"},
        {0, "ST36", At(2004, 6, 6, 9), "mutual"},
        {0, "ST36", At(2004, 6, 6, 9), ""},
        {0, "ST3", At(2004, 6, 6, 9), "6open"},
        {0, "ST36open", At(2004, 6, 6, 9), ""},
    };
    // Seeded with the base UID, so an insert fails on a match with the base key as well as with an
    // earlier variant.
    std::set<std::string> seen{uid};
    for (const OpeningKey& k : others) {
        SCOPED_TRACE(std::string(k.pointCode) + " " + std::string(k.role));
        EXPECT_TRUE(seen.insert(OpeningUid(k)).second);
    }
}

TEST(OpeningEventTexts, SummaryAndDescription) {
    struct Case {
        const char* point;
        const char* system;
        const char* role;
        const char* summary;
        const char* description;
    };
    // Runs of blanks and line breaks become one space and the ends are trimmed: " LI4 \r\n Hegu\r"
    // gives "LI4 Hegu". An empty role drops the whole Role line, along with the newline before it.
    const Case cases[] = {
        {"ST36 Zusanli", "Heavenly Stem Adopting", "open point",
         "ST36 Zusanli open (Heavenly Stem Adopting)",
         "System: Heavenly Stem Adopting\nRole: open point"},
        {"SP6\rSanyinjiao", "Soaring", "", "SP6 Sanyinjiao open (Soaring)", "System: Soaring"},
        {" LI4 \r\n Hegu\r", "Mysterious Turtle", " tonify\r", "LI4 Hegu open (Mysterious Turtle)",
         "System: Mysterious Turtle\nRole: tonify"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const OpeningTexts t = OpeningEventTexts(c.point, c.system, c.role);
        EXPECT_EQ(t.summary, c.summary);
        EXPECT_EQ(t.description, c.description);
    }
}

}  // namespace
}  // namespace orv
