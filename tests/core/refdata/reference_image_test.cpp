// The reference image: it gives exactly what the database gives, for the whole tables and for
// every kind of span, and it is never read for a database of other bytes or when damaged.

#include "refdata/reference_image.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "common/error.h"
#include "refdata/solar_term_data.h"
#include "refdata/sqlite_db.h"
#include "test_support.h"

namespace orv {
namespace {

// A load's result, or the message it failed with: both sides must agree on either.
template <class F>
auto Outcome(F load) -> std::variant<decltype(load()), std::string> {
    try {
        return load();
    } catch (const Error& e) {
        return std::string(e.what());
    }
}

DaySpan Days(int y1, int m1, int d1, int y2, int m2, int d2) {
    return {MakeDate(y1, m1, d1), MakeDate(y2, m2, d2)};
}

TEST(ReferenceImage, GivesWhatTheDatabaseGives) {
    const auto file = test::ShippedDatabase();
    const std::optional<ReferenceImage> image = ReferenceImage::Open(file);
    ASSERT_TRUE(image.has_value()) << "no image beside " << file;
    SqliteDb db(file);

    const std::optional<DaySpan> spans[] = {
        std::nullopt,
        Days(2024, 2, 1, 2024, 2, 7),      // an ordinary week
        Days(2026, 12, 17, 2026, 12, 17),  // one day, as `now` asks
        Days(1900, 1, 1, 1900, 1, 7),      // the tables' first days
        Days(2101, 12, 25, 2101, 12, 31),  // their last
        Days(1850, 1, 1, 1850, 1, 7),      // before them
        Days(2300, 1, 1, 2300, 1, 7),      // after them
    };
    for (const ReferenceParts parts : {ReferenceParts::All, ReferenceParts::WithoutPointReferences}) {
        for (const auto& span : spans) {
            SCOPED_TRACE(span ? DateText(span->first) : std::string("whole"));
            EXPECT_TRUE(Outcome([&] { return image->Data(parts, span); }) ==
                        Outcome([&] { return LoadReferenceData(db, parts, span); }));
            EXPECT_TRUE(Outcome([&] { return image->Lunar(span); }) ==
                        Outcome([&] { return LoadLunarTable(db, span); }));
            if (!span) continue;
            const LunarTable lunar = LoadLunarTable(db, span);
            EXPECT_TRUE(Outcome([&] { return image->SolarTerms(lunar, *span); }) ==
                        Outcome([&] { return LoadSolarTermTable(db, lunar, *span); }));
        }
    }
    EXPECT_TRUE(image->SolarTerms() == LoadSolarTermTable(file));
}

void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Writes bytes at offset of file.
void Patch(const std::filesystem::path& file, std::streamoff offset, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ReferenceImage, IsReadOnlyBesideTheBytesItWasWrittenFrom) {
    test::TempDir dir;
    const auto db = dir.path() / "chronoac.db";
    const auto image = ReferenceImageFile(db);
    const auto shippedImage = ReferenceImageFile(test::ShippedDatabase());
    EXPECT_EQ(image.filename(), "chronoac.db.img");

    Copy(test::ShippedDatabase(), db);
    EXPECT_FALSE(ReferenceImage::Open(db).has_value()) << "no image";
    Copy(shippedImage, image);
    EXPECT_TRUE(ReferenceImage::Open(db).has_value()) << "a copy of both";

    // The same size, one name changed: the old image must not stand for it.
    test::CopyShippedDatabaseWith(db, "UPDATE heavenlystem SET StemName = 'Ja' WHERE rowid = 1");
    ASSERT_EQ(std::filesystem::file_size(db), std::filesystem::file_size(test::ShippedDatabase()));
    EXPECT_FALSE(ReferenceImage::Open(db).has_value()) << "an edited database";

    Copy(test::ShippedDatabase(), db);
    std::filesystem::resize_file(image, std::filesystem::file_size(image) - 1);
    EXPECT_FALSE(ReferenceImage::Open(db).has_value()) << "a cut image";
    Copy(shippedImage, image);
    Patch(image, 8, std::string(1, '\x7f'));  // the format
    EXPECT_FALSE(ReferenceImage::Open(db).has_value()) << "another format";

    std::filesystem::remove(image);  // a pipe is not waited on
    ASSERT_EQ(::mkfifo(image.c_str(), 0600), 0);
    EXPECT_FALSE(ReferenceImage::Open(db).has_value()) << "a pipe";
}

TEST(ReferenceImage, DamageInsideIsReportedNotRead) {
    test::TempDir dir;
    const auto db = dir.path() / "chronoac.db";
    Copy(test::ShippedDatabase(), db);
    Copy(ReferenceImageFile(test::ShippedDatabase()), ReferenceImageFile(db));
    // The header is 84 bytes; the first name's length follows it.
    Patch(ReferenceImageFile(db), 84, std::string(4, '\xff'));
    const auto image = ReferenceImage::Open(db);
    ASSERT_TRUE(image.has_value());
    try {
        image->Data(ReferenceParts::All, std::nullopt);
        FAIL() << "a damaged image was read";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "reference image " + ReferenceImageFile(db).string() + " is damaged");
    }
}

}  // namespace
}  // namespace orv
