// The point reference columns of table AcuPoint: the shipped rows read into typed records,
// the legacy point list is untouched by them, and every malformed row stops the load with a
// message naming the table, the row, the column and the value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/error.h"
#include "refdata/reference_tables.h"
#include "shipped_data.h"
#include "test_support.h"

namespace orv {
namespace {

using test::CopyShippedDatabaseWith;
using test::ShippedData;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the typed point records against the shipped point list, the removal of tone marks, and
// the lookup of columns by name. A table of damaged rows then shows which combinations of code,
// channel, category, phase and vessel the loader refuses. The records and the plain point list
// share one order, so the same index means the same point in both.
TEST(PointReferences, ShippedRowsFollowThePointList) {
    const ReferenceData& d = ShippedData();
    ASSERT_EQ(d.pointReferences.size(), 72u);
    ASSERT_EQ(d.acupoints.size(), 72u);
    for (std::size_t i = 0; i < d.acupoints.size(); ++i) {
        // FullName joins code and pinyin again, so a match shows that splitting the PointName lost
        // nothing and that the order was kept.
        EXPECT_EQ(d.pointReferences[i].FullName(), d.acupoints[i]) << "row " << i + 1;
    }
    // Index 50 is row 51, as the vector counts from 0 and messages count rows from 1.
    const PointReference& pc6 = d.pointReferences[50];
    EXPECT_EQ(pc6.code, "PC6");
    EXPECT_EQ(pc6.pinyin, "Neiguan");
    EXPECT_EQ(pc6.pinyinTones, "Nèiguān");
    EXPECT_EQ(pc6.simplified, "内关");    // U+5185
    EXPECT_EQ(pc6.traditional, "內關");  // U+5167
    EXPECT_EQ(pc6.english, "Inner Pass");
    EXPECT_EQ(pc6.channel, "Pericardium");
    // The one Category cell is split into a list at the semicolons, and CategoryText puts the same
    // text together again.
    EXPECT_THAT(pc6.categories, ElementsAre("Luo-Connecting", "Confluent"));
    EXPECT_EQ(pc6.CategoryText(), "Luo-Connecting; Confluent");
    // A phase goes with transport points and a vessel with confluent ones. PC6 is confluent but no
    // transport point, so the phase is empty and the vessel is set.
    EXPECT_EQ(pc6.phase, "");
    EXPECT_EQ(pc6.vessel, "Yin Wei Mai");

    // Each yin channel's Shu-Stream point is its Yuan-Source point too; the eight confluent
    // points open the eight vessels, one each.
    std::set<std::string> vessels;
    for (const PointReference& p : d.pointReferences)
        if (!p.vessel.empty()) vessels.insert(p.vessel);
    // The set drops repeated names, so two confluent points opening the same vessel would push the
    // count below 8.
    EXPECT_EQ(vessels.size(), 8u);
}

TEST(PointReferences, StripToneMarks) {
    EXPECT_EQ(StripToneMarks("Zúsānlǐ"), "Zusanli");
    EXPECT_EQ(StripToneMarks("Èrjiān"), "Erjian");
    // The letter carries both a diaeresis and a tone mark, and both go: the result is a plain u.
    EXPECT_EQ(StripToneMarks("lǜ"), "lu");
    // Text without tone marks, here Chinese characters, passes through unchanged.
    EXPECT_EQ(StripToneMarks("足三里"), "足三里");
}

TEST(PointReferences, ColumnsAreFoundByName) {
    // The reference reads its columns by name and the point list reads column 0, so a column
    // added at the end or the reference columns in another order still load.
    TempDir dir;
    const auto db = dir.path() / "reordered.db";
    // PointName stays first because the point list depends on column 0. ORDER BY rowid gives the
    // new rows the old sequence, without which the lists below could differ in order.
    CopyShippedDatabaseWith(db,
                            "CREATE TABLE T AS SELECT PointName, Vessel, Phase, Category, English, "
                            "Traditional, Simplified, PinyinTones, Channel, 'x' AS Note "
                            "FROM AcuPoint ORDER BY rowid;"
                            "DROP TABLE AcuPoint; ALTER TABLE T RENAME TO AcuPoint;");
    const ReferenceData d = LoadReferenceData(db);
    EXPECT_EQ(d.acupoints, ShippedData().acupoints);
    ASSERT_EQ(d.pointReferences.size(), 72u);
    // Index 12 is row 13, ST36, the row most of the defects below start from.
    EXPECT_EQ(d.pointReferences[12].FullName(), "ST36 Zusanli");
    EXPECT_EQ(d.pointReferences[12].phase, "Earth");
}

struct RowDefect {
    const char* defect;
    const char* sql;
    const char* message;
};

// Row 13 is ST36, a He-Sea point with a phase and no vessel; row 2 is LU7, a confluent point with
// a vessel; row 10 is LI4, with neither transport category nor phase. The rules bind both ways: a
// transport point needs a phase and other points must not have one, and the same holds for
// confluent points and vessels. A trailing semicolon, as in "He-Sea;", leaves an empty second
// part, which is refused as an unknown category. The copied ST36 row lands after the 72 shipped
// ones and is reported as row 73.
const RowDefect kRowDefects[] = {
    {"missing column", "ALTER TABLE AcuPoint DROP COLUMN English",
     "table AcuPoint: column English is missing"},
    {"name without pinyin", "UPDATE AcuPoint SET PointName = 'ST36' WHERE rowid = 13",
     "table AcuPoint, row 13, column PointName: 'ST36' is not a code and a pinyin name"},
    {"code without number", "UPDATE AcuPoint SET PointName = 'ST Zusanli' WHERE rowid = 13",
     "table AcuPoint, row 13, column PointName: 'ST Zusanli' is not a code and a pinyin name"},
    {"unknown channel code", "UPDATE AcuPoint SET PointName = 'XY36 Zusanli' WHERE rowid = 13",
     "table AcuPoint, row 13, column PointName: 'XY36 Zusanli' does not start with a channel code"},
    {"channel of another code", "UPDATE AcuPoint SET Channel = 'Spleen' WHERE rowid = 13",
     "table AcuPoint, row 13, column Channel: 'Spleen' but ST36 is a point of the Stomach channel"},
    {"tones of another point", "UPDATE AcuPoint SET PinyinTones = 'Jiěxī' WHERE rowid = 13",
     "table AcuPoint, row 13, column PinyinTones: 'Jiěxī' does not spell the pinyin 'Zusanli'"},
    {"no characters", "UPDATE AcuPoint SET Simplified = NULL WHERE rowid = 2",
     "table AcuPoint, row 2, column Simplified is empty"},
    {"stray space", "UPDATE AcuPoint SET Traditional = ' 足三里' WHERE rowid = 13",
     "table AcuPoint, row 13, column Traditional: ' 足三里' has a space at its start or end"},
    {"unknown category", "UPDATE AcuPoint SET Category = 'He-Sea; Mu-Front' WHERE rowid = 13",
     "table AcuPoint, row 13, column Category: 'Mu-Front' is not one of Jing-Well"},
    {"empty category part", "UPDATE AcuPoint SET Category = 'He-Sea;' WHERE rowid = 13",
     "table AcuPoint, row 13, column Category: '' is not one of"},
    {"category twice", "UPDATE AcuPoint SET Category = 'Confluent; Confluent' WHERE rowid = 2",
     "table AcuPoint, row 2, column Category: 'Confluent' is named twice"},
    {"two transport points", "UPDATE AcuPoint SET Category = 'He-Sea; Jing-Well' WHERE rowid = 13",
     "table AcuPoint, row 13, column Category: 'He-Sea; Jing-Well' names two transport points"},
    {"misspelt phase", "UPDATE AcuPoint SET Phase = 'Wod' WHERE rowid = 7",
     "table AcuPoint, row 7, column Phase: 'Wod' is not one of Wood, Fire, Earth, Metal, Water"},
    {"transport point without phase", "UPDATE AcuPoint SET Phase = NULL WHERE rowid = 13",
     "table AcuPoint, row 13, column Phase is empty but ST36 is a transport point"},
    {"phase of a source point", "UPDATE AcuPoint SET Phase = 'Metal' WHERE rowid = 10",
     "table AcuPoint, row 10, column Phase: 'Metal' but LI4 is no transport point"},
    {"unknown vessel", "UPDATE AcuPoint SET Vessel = 'Ren' WHERE rowid = 2",
     "table AcuPoint, row 2, column Vessel: 'Ren' is not one of Du Mai"},
    {"confluent point without vessel", "UPDATE AcuPoint SET Vessel = '' WHERE rowid = 2",
     "table AcuPoint, row 2, column Vessel is empty but LU7 is a confluent point"},
    {"vessel of another point", "UPDATE AcuPoint SET Vessel = 'Du Mai' WHERE rowid = 13",
     "table AcuPoint, row 13, column Vessel: 'Du Mai' but ST36 is no confluent point"},
    {"code twice", "INSERT INTO AcuPoint SELECT * FROM AcuPoint WHERE rowid = 13",
     "table AcuPoint, row 73, column PointName: ST36 is listed twice"},
};

TEST(PointReferences, EachMalformedRowGivesItsError) {
    TempDir dir;
    for (const RowDefect& c : kRowDefects) {
        SCOPED_TRACE(c.defect);
        const auto db = dir.path() / "damaged.db";
        // The file name is reused, so the damaged copy of the previous case is removed before the
        // next one is made.
        std::filesystem::remove(db);
        CopyShippedDatabaseWith(db, c.sql);
        try {
            LoadReferenceData(db);
            // Goes on to the next case instead of ending the test, so one run lists each defect
            // that slips through.
            ADD_FAILURE() << "loaded without error";
        } catch (const Error& e) {
            // Damaged tables count as data errors, whatever column the defect is in.
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
}  // namespace orv
