#pragma once
// The reference image: the tables of one chronoac.db as the loader delivers them, written once
// at build time beside the database (chronoac.db.img) so that a short command starts without
// opening SQLite, preparing its queries and parsing its rows.
//
// The database stays the one source of truth. The image records the hash of the database's
// bytes and is used only while the file beside it has exactly those bytes; any other
// database (an edited one, a --db copy) is read through SQLite as ever, and so are its
// defects named. What the image gives equals what the loader gives for that database: every
// table whole, or a span's lunar rows and solar terms with the tables' ends, chosen as the
// loader chooses them.
//
// Failure contract: WriteReferenceImage throws Error(Data) for a database the loader refuses
// or an image file it cannot write. ReferenceImage::Open gives nullopt for a
// missing image, an image of other bytes or of another format; a damaged image that passes
// those checks throws Error(Data) from the reads, which the caller answers by reading the
// database.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "calendar/lunar_table.h"
#include "calendar/solar_terms.h"
#include "refdata/reference_tables.h"

namespace orv {

// The image of database: "<database>.img".
std::filesystem::path ReferenceImageFile(const std::filesystem::path& database);

// Loads every table of database (and its solar terms, checked against the lunar table) and
// writes them to image.
void WriteReferenceImage(const std::filesystem::path& database, const std::filesystem::path& image);

class ReferenceImage {
  public:
    // The image beside database, when it was written from exactly these bytes.
    static std::optional<ReferenceImage> Open(const std::filesystem::path& database);

    // What LoadReferenceData(database, parts, days) gives.
    ReferenceData Data(ReferenceParts parts, std::optional<DaySpan> days) const;
    // What LoadLunarTable gives for days.
    LunarTable Lunar(std::optional<DaySpan> days) const;
    // The whole solar term table; the same checked against lunar, as LoadSolarTermTable
    // checks it; and the part LoadSolarTermTable gives for span.
    SolarTermTable SolarTerms() const;
    SolarTermTable SolarTerms(const LunarTable& lunar) const;
    SolarTermTable SolarTerms(const LunarTable& lunar, DaySpan span) const;

  private:
    struct Mapping;
    explicit ReferenceImage(std::shared_ptr<const Mapping> file);

    std::shared_ptr<const Mapping> file_;
};

}  // namespace orv
