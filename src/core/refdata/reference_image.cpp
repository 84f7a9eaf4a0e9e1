/*
 * Turns the loaded reference tables into one flat binary image and reads them back without SQLite.
 * Writing runs the ordinary loader, appends each section through Writer, and fills in a header
 * with the database's hash and the section offsets. Opening maps the image, checks header and
 * layout, then hashes the database; copies of the resulting object share one read-only mapping.
 * Reader's overloads mirror Writer's field for field, so the two must change together, and kFormat
 * with them. Lunar rows and solar terms are fixed-size records, so a span is found by binary
 * search.
 */
#include "refdata/reference_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/error.h"
#include "refdata/solar_term_data.h"
#include "refdata/sqlite_db.h"

namespace orv {

// Named, as the image's mapping holds them.
namespace refimage {

// Must give the same value as XXH3_64bits for the same bytes: HashOf picks one of the two by
// processor, and an image written on one machine may be compared on another.
std::uint64_t ContentHashAvx2(const void* data, std::size_t size);  // content_hash_avx2.cpp

// Bumped whenever what is written changes, so that an image of another layout is not read.
constexpr std::uint32_t kFormat = 1;
constexpr char kMagic[8] = {'O', 'R', 'V', 'I', 'M', 'G', '\r', '\n'};

// The header: magic, format, then the database's size and hash, the image's own size, and
// where the sections begin.
struct Header {
    // Offsets count bytes from the start of the image. The fields are written and read one by one,
    // so the struct's own padding never reaches the file.
    std::uint64_t databaseSize = 0, databaseHash = 0, imageSize = 0;
    // A section has no stored end: it runs up to where the next one begins, and the terms run up
    // to imageSize. The two counts belong to the fixed-record sections, which carry no count of
    // their own.
    std::uint64_t tables = 0, pointReferences = 0, lunar = 0, lunarCount = 0, terms = 0,
                  termCount = 0;
};
// 8 bytes of magic, 4 of format and nine 8-byte fields: 8 + 4 + 72 = 84. A field added to Header
// must be added here, in PutHeader and in Open.
constexpr std::size_t kHeaderSize = sizeof kMagic + 4 + 9 * 8;

// Fixed records, so that a span's rows are found by a binary search without reading the rest.
constexpr std::size_t kLunarRecord = 4 * 4 + sizeof(LunarMonthRow::text);
constexpr std::size_t kMomentRoom = 31;
// Index, then day, minute and offset, then the text's length and its room: 1 + 12 + 1 + 31 = 45
// bytes, so term i starts at terms + 45 * i.
constexpr std::size_t kTermRecord = 1 + 3 * 4 + 1 + kMomentRoom;

// A read-only mapping of a whole regular file; empty for a missing or empty file and for
// anything else (a folder, a pipe, which the open does not wait on).
class MappedFile {
  public:
    // populate: map every page at once, for a file read whole (one call costs less than a
    // fault for each page).
    MappedFile(const std::filesystem::path& file, bool populate) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                             MAP_PRIVATE | (populate ? MAP_POPULATE : 0), fd, 0);
            // mmap reports failure as MAP_FAILED, not as null, so data_ is set only after this
            // test. The mapping stays valid after the descriptor is closed below.
            if (p != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(p);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace refimage

namespace {

using refimage::Header;
using refimage::kFormat;
using refimage::kHeaderSize;
using refimage::kLunarRecord;
using refimage::kMagic;
using refimage::kMomentRoom;
using refimage::kTermRecord;
using refimage::MappedFile;

// Hashes the whole mapping. The processor is asked at run time because AVX2 instructions would
// stop the program on one that lacks them.
std::uint64_t HashOf(const MappedFile& f) {
    if (__builtin_cpu_supports("avx2")) return refimage::ContentHashAvx2(f.data(), f.size());
    return XXH3_64bits(f.data(), f.size());
}

// Appends values to out in the machine's own byte order. Containers and structs call Put for their
// parts, and only a Value carries a type tag; everything else is known by its position alone.
class Writer {
  public:
    template <class T>
    void Pod(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void Put(int v) { Pod<std::int32_t>(v); }
    void Put(const std::string& s) {
        Pod<std::uint32_t>(static_cast<std::uint32_t>(s.size()));
        out += s;
    }
    // A tag byte, then the content: 2 for text, 1 for a number, 0 for empty with nothing after it.
    // A number takes 1 + 8 bytes, the text "ab" 1 + 4 + 2.
    void Put(const Value& v) {
        if (const std::string* t = v.IfText()) {
            Pod<std::uint8_t>(2);
            Put(*t);
        } else if (v.IsNumber()) {
            Pod<std::uint8_t>(1);
            Pod<double>(v.AsNumber());
        } else {
            Pod<std::uint8_t>(0);
        }
    }
    // No count is written, as N is part of the type. An array that changes its size therefore
    // changes the layout and needs a new kFormat.
    template <class T, std::size_t N>
    void Put(const std::array<T, N>& a) {
        for (const T& x : a) Put(x);
    }
    template <class T>
    void Put(const std::vector<T>& v) {
        Pod<std::uint32_t>(static_cast<std::uint32_t>(v.size()));
        for (const auto& x : v) Put(static_cast<const T&>(x));
    }
    // Separate from the general vector because vector<bool> packs its elements and hands out
    // proxies, not references to bool; each flag takes a whole byte here.
    void Put(const std::vector<bool>& v) {
        Pod<std::uint32_t>(static_cast<std::uint32_t>(v.size()));
        for (bool x : v) Pod<std::uint8_t>(x ? 1 : 0);
    }
    void Put(const StoredTable& t) {
        Put(t.columnNames);
        Put(t.rows);
        Put(t.isNull);
    }
    void Put(const PointReference& p) {
        for (const std::string* s : {&p.code, &p.pinyin, &p.pinyinTones, &p.simplified,
                                     &p.traditional, &p.english, &p.channel})
            Put(*s);
        Put(p.categories);
        Put(p.phase);
        Put(p.vessel);
    }
    void Put(const std::map<std::string, StoredTable, std::less<>>& m) {
        Pod<std::uint32_t>(static_cast<std::uint32_t>(m.size()));
        for (const auto& [name, table] : m) {
            Put(name);
            Put(table);
        }
    }
    void Put(const NajiaCells& cells) {
        std::uint32_t n = 0;
        cells.ForEach([&](int, int, int, const Value&) { ++n; });
        Pod<std::uint32_t>(n);
        cells.ForEach([&](int s, int h, int b, const Value& v) {
            for (int k : {s, h, b}) Pod<std::uint8_t>(static_cast<std::uint8_t>(k));
            Put(v);
        });
    }
    void Put(const ReferenceTables& t) {
        Put(t.BranchNames);
        Put(t.StemNames);
        Put(t.ZodiacNames);
        Put(t.MonthNames);
        Put(t.YangziTable);
        Put(t.NajiaTable);
        Put(t.LingGuiTable);
        Put(t.SoaringTable);
        Put(t.StemBranchPointTable);
        Put(t.TechniqueNames);
    }
    void Put(const LunarMonthRow& r) {
        Pod<std::int32_t>(r.firstOfMonth.time_since_epoch().count());
        Pod<std::int32_t>(r.month);
        Pod<std::int32_t>(r.day);
        Pod<std::int32_t>(r.length);
        out.append(r.text, sizeof r.text);
    }
    // Exactly kTermRecord bytes. A moment of 25 characters is stored as the length 25, its text
    // and 6 zero bytes up to the room of 31; the length byte is what tells the reader where the
    // text ends.
    void Put(const SolarTerm& t) {
        if (t.moment.size() > kMomentRoom) throw DataError("solar term moment '" + t.moment + "' is too long");
        Pod<std::uint8_t>(static_cast<std::uint8_t>(t.index));
        Pod<std::int32_t>(t.day.time_since_epoch().count());
        Pod<std::int32_t>(t.minute);
        Pod<std::int32_t>(t.offsetSeconds);
        Pod<std::uint8_t>(static_cast<std::uint8_t>(t.moment.size()));
        std::string room = t.moment;
        room.resize(kMomentRoom, '\0');
        out += room;
    }

    std::string out;
};

[[noreturn]] void Damaged(const std::filesystem::path& file) {
    throw DataError("reference image " + file.string() + " is damaged");
}

// A cursor over p_..end_ that copies values out in the order Writer put them in. Each read first
// asks Need for its bytes, so a wrong length ends in Error(Data). It owns neither the bytes nor
// the path; the mapping must outlive it.
class Reader {
  public:
    Reader(const unsigned char* p, const unsigned char* end, const std::filesystem::path* file)
        : p_(p), end_(end), file_(file) {}

    template <class T>
    T Pod() {
        Need(sizeof(T));
        T v;
        // Fields follow one another without padding, so p_ may be unaligned for T; memcpy is
        // allowed there, a cast pointer is not.
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return v;
    }
    void Get(int& v) { v = Pod<std::int32_t>(); }
    void Get(std::string& s) {
        const auto n = Pod<std::uint32_t>();
        Need(n);
        s.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
    }
    void Get(Value& v) {
        switch (Pod<std::uint8_t>()) {
            case 0: v = Value(); break;
            case 1: v = Value(Pod<double>()); break;
            case 2: {
                std::string s;
                Get(s);
                v = Value(std::move(s));
                break;
            }
            default: Damaged();
        }
    }
    template <class T, std::size_t N>
    void Get(std::array<T, N>& a) {
        for (T& x : a) Get(x);
    }
    template <class T>
    void Get(std::vector<T>& v) {
        const auto n = Pod<std::uint32_t>();
        Need(n);  // every element takes a byte at least
        v.resize(n);
        for (T& x : v) Get(x);
    }
    void Get(std::vector<bool>& v) {
        const auto n = Pod<std::uint32_t>();
        Need(n);
        v.resize(n);
        for (std::size_t i = 0; i < n; ++i) v[i] = Pod<std::uint8_t>() != 0;
    }
    void Get(StoredTable& t) {
        Get(t.columnNames);
        Get(t.rows);
        Get(t.isNull);
    }
    void Get(PointReference& p) {
        for (std::string* s : {&p.code, &p.pinyin, &p.pinyinTones, &p.simplified, &p.traditional,
                               &p.english, &p.channel})
            Get(*s);
        Get(p.categories);
        Get(p.phase);
        Get(p.vessel);
    }
    void Get(std::map<std::string, StoredTable, std::less<>>& m) {
        const auto n = Pod<std::uint32_t>();
        for (std::uint32_t i = 0; i < n; ++i) {
            std::string name;
            Get(name);
            Get(m[name]);
        }
    }
    void Get(NajiaCells& cells) {
        const auto n = Pod<std::uint32_t>();
        for (std::uint32_t i = 0; i < n; ++i) {
            // Declarators are evaluated from left to right, which keeps the written order s, h, b;
            // three reads as arguments of one call would have no fixed order.
            const int s = Pod<std::uint8_t>(), h = Pod<std::uint8_t>(), b = Pod<std::uint8_t>();
            // Tested before the cell is touched, since Key would answer an index out of range with
            // std::out_of_range, not with the Error(Data) the caller expects.
            if (s > 10 || h > 10 || b > 12) Damaged();
            Get(cells(s, h, b));
        }
    }
    void Get(ReferenceTables& t) {
        Get(t.BranchNames);
        Get(t.StemNames);
        Get(t.ZodiacNames);
        Get(t.MonthNames);
        Get(t.YangziTable);
        Get(t.NajiaTable);
        Get(t.LingGuiTable);
        Get(t.SoaringTable);
        Get(t.StemBranchPointTable);
        Get(t.TechniqueNames);
    }
    void Get(LunarMonthRow& r) {
        r.firstOfMonth = Date{std::chrono::days{Pod<std::int32_t>()}};
        r.month = Pod<std::int32_t>();
        r.day = Pod<std::int32_t>();
        r.length = Pod<std::int32_t>();
        Need(sizeof r.text);
        std::memcpy(r.text, p_, sizeof r.text);
        // Ends the text within its array even when the stored bytes hold no terminator.
        r.text[sizeof r.text - 1] = '\0';
        p_ += sizeof r.text;
    }
    void Get(SolarTerm& t) {
        t.index = Pod<std::uint8_t>();
        t.day = Date{std::chrono::days{Pod<std::int32_t>()}};
        t.minute = Pod<std::int32_t>();
        t.offsetSeconds = Pod<std::int32_t>();
        const auto n = Pod<std::uint8_t>();
        Need(kMomentRoom);
        if (n > kMomentRoom || t.index >= kSolarTermCount) Damaged();
        t.moment.assign(reinterpret_cast<const char*>(p_), n);
        p_ += kMomentRoom;
    }

    [[noreturn]] void Damaged() const { orv::Damaged(*file_); }

  private:
    void Need(std::size_t n) const {
        if (static_cast<std::size_t>(end_ - p_) < n) Damaged();
    }

    const unsigned char* p_;
    const unsigned char* end_;
    const std::filesystem::path* file_;
};

void PutHeader(Writer& w, const Header& h) {
    w.out.append(kMagic, sizeof kMagic);
    w.Pod<std::uint32_t>(kFormat);
    for (std::uint64_t v : {h.databaseSize, h.databaseHash, h.imageSize, h.tables,
                            h.pointReferences, h.lunar, h.lunarCount, h.terms, h.termCount})
        w.Pod<std::uint64_t>(v);
}

}  // namespace

std::filesystem::path ReferenceImageFile(const std::filesystem::path& database) {
    std::filesystem::path image = database;
    image += ".img";
    return image;
}

void WriteReferenceImage(const std::filesystem::path& database, const std::filesystem::path& image) {
    // Both loads run before the image is opened for writing, so a database they refuse leaves an
    // existing image as it was.
    const ReferenceData data = LoadReferenceData(database);
    const SolarTermTable terms = LoadSolarTermTable(database, data.lunar);
    const MappedFile bytes(database, true);
    if (!bytes.data()) throw DataError("cannot read " + database.string());

    Header h;
    h.databaseSize = bytes.size();
    h.databaseHash = HashOf(bytes);
    Writer body;
    body.out.resize(kHeaderSize);  // written last, when the offsets are known
    h.tables = body.out.size();
    body.Put(data.tables);
    body.Put(data.nazi);
    body.Put(data.acupoints);
    body.Put(data.systemTables);
    // Years and month list close the section because a span's load skips them: Data can stop
    // reading before them, whereas a skipped part in the middle would leave its reader at the
    // wrong byte.
    body.Put(data.years);
    body.Put(data.monthList);
    h.pointReferences = body.out.size();
    body.Put(data.pointReferences);
    h.lunar = body.out.size();
    h.lunarCount = data.lunar.rows().size();
    for (const LunarMonthRow& r : data.lunar.rows()) body.Put(r);
    h.terms = body.out.size();
    h.termCount = terms.terms().size();
    for (const SolarTerm& t : terms.terms()) body.Put(t);
    h.imageSize = body.out.size();
    Writer head;
    PutHeader(head, h);
    body.out.replace(0, kHeaderSize, head.out);

    std::ofstream out(image, std::ios::binary | std::ios::trunc);
    out.write(body.out.data(), static_cast<std::streamsize>(body.out.size()));
    // Closing flushes the stream, so a disk that fills up only at the end still shows in the test
    // below.
    out.close();
    if (!out) throw DataError("cannot write " + image.string());
}

struct ReferenceImage::Mapping {
    explicit Mapping(const std::filesystem::path& f)
        : file(ReferenceImageFile(f)), map(file, false) {}
    // Must stand before map: members are initialised in this order, and map is opened from file.
    std::filesystem::path file;
    MappedFile map;
    Header header;

    // A reader of the bytes offset..end, which must lie in the file.
    Reader At(std::uint64_t offset, std::uint64_t end) const {
        if (offset > end || end > map.size()) Damaged(file);
        return Reader(map.data() + offset, map.data() + end, &file);
    }
    // i is not tested here: from lunarCount on, the offset lies at or beyond header.terms, and the
    // read throws Damaged.
    LunarMonthRow LunarRow(std::size_t i) const {
        LunarMonthRow r;
        At(header.lunar + i * kLunarRecord, header.terms).Get(r);
        return r;
    }
    SolarTerm Term(std::size_t i) const {
        SolarTerm t;
        At(header.terms + i * kTermRecord, header.imageSize).Get(t);
        return t;
    }
};

namespace {

// The records whose days lie in window, in order, with the index of the first: the records
// are in day order, so the first is found by a binary search and the rest are not read.
template <class Read, class DayOf>
auto RecordsIn(std::size_t count, DaySpan window, Read read, DayOf dayOf) {
    // With days 10, 20, 30, 40 and the window 15..30: mid 2 gives hi = 2, mid 1 gives hi = 1, mid
    // 0 gives lo = 1. Records 1 and 2 are then collected and 40 ends the loop; the result is 1
    // with {20, 30}.
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (dayOf(read(mid)) < window.first) lo = mid + 1;
        else hi = mid;
    }
    std::vector<decltype(read(lo))> records;
    for (std::size_t i = lo; i < count; ++i) {
        auto record = read(i);
        if (dayOf(record) > window.last) break;
        records.push_back(std::move(record));
    }
    return std::pair{lo, std::move(records)};
}

}  // namespace

ReferenceImage::ReferenceImage(std::shared_ptr<const Mapping> file) : file_(std::move(file)) {}

// Goes from cheap tests to dear ones: size and magic, format, layout, and last the hash of the
// whole database. Each failed test gives nullopt, so that the caller turns to SQLite.
std::optional<ReferenceImage> ReferenceImage::Open(const std::filesystem::path& database) {
    auto m = std::make_shared<Mapping>(database);
    if (m->map.size() < kHeaderSize || std::memcmp(m->map.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    Reader r(m->map.data() + sizeof kMagic, m->map.data() + kHeaderSize, &m->file);
    if (r.Pod<std::uint32_t>() != kFormat) return std::nullopt;
    Header& h = m->header;
    for (std::uint64_t* v : {&h.databaseSize, &h.databaseHash, &h.imageSize, &h.tables,
                             &h.pointReferences, &h.lunar, &h.lunarCount, &h.terms, &h.termCount})
        *v = r.Pod<std::uint64_t>();
    // The sections in order, the fixed records filling theirs, nothing beyond the file.
    const bool laidOut = h.imageSize == m->map.size() && kHeaderSize <= h.tables &&
                         h.tables <= h.pointReferences && h.pointReferences <= h.lunar &&
                         h.lunar <= h.terms && h.terms <= h.imageSize && h.lunarCount > 0 &&
                         h.termCount > 0 && h.lunarCount <= h.imageSize / kLunarRecord &&
                         h.termCount <= h.imageSize / kTermRecord &&
                         h.terms - h.lunar == h.lunarCount * kLunarRecord &&
                         h.imageSize - h.terms == h.termCount * kTermRecord;
    // In laidOut the counts are limited by division before they are multiplied, so a huge count
    // cannot wrap round to a fitting product. Counts above zero let Lunar and SolarTerms read
    // record 0 and record count - 1.
    if (!laidOut) return std::nullopt;
    const MappedFile bytes(database, true);
    if (bytes.size() != h.databaseSize || !bytes.data() || HashOf(bytes) != h.databaseHash)
        return std::nullopt;
    return ReferenceImage(std::move(m));
}

ReferenceData ReferenceImage::Data(ReferenceParts parts, std::optional<DaySpan> days) const {
    const Mapping& m = *file_;
    ReferenceData data;
    // One reader runs through the section, so the calls must follow the order of the Put calls in
    // WriteReferenceImage.
    Reader r = m.At(m.header.tables, m.header.pointReferences);
    r.Get(data.tables);
    r.Get(data.nazi);
    r.Get(data.acupoints);
    r.Get(data.systemTables);
    if (!days) {  // the choosers' lists, which a span's load leaves out
        r.Get(data.years);
        r.Get(data.monthList);
    }
    if (parts == ReferenceParts::All)
        m.At(m.header.pointReferences, m.header.lunar).Get(data.pointReferences);
    data.lunar = Lunar(days);
    return data;
}

LunarTable ReferenceImage::Lunar(std::optional<DaySpan> days) const {
    const Mapping& m = *file_;
    const std::size_t count = m.header.lunarCount;
    std::vector<LunarMonthRow> rows;
    const auto whole = [&] {
        // After a failed attempt rows has been moved from, so its content is unspecified until
        // cleared.
        rows.clear();
        rows.reserve(count);
        for (std::size_t i = 0; i < count; ++i) rows.push_back(m.LunarRow(i));
        return LunarTable(std::move(rows));
    };
    if (!days) return whole();
    auto [first, part] = RecordsIn(
        count, LunarRowWindow(*days), [&](std::size_t i) { return m.LunarRow(i); },
        [](const LunarMonthRow& r) { return r.firstOfMonth; });
    rows = std::move(part);
    // Without rows, first may be as large as count; the offset 0 matches what TryLoadLunarSpan
    // passes for an empty span.
    const std::size_t offset = rows.empty() ? 0 : first;
    try {
        return LunarTable(std::move(rows), offset, m.LunarRow(0), m.LunarRow(count - 1));
    } catch (const Error&) {
        return whole();  // as the database's load does: the whole table names what is amiss
    }
}

SolarTermTable ReferenceImage::SolarTerms() const {
    const Mapping& m = *file_;
    std::vector<SolarTerm> terms;
    terms.reserve(m.header.termCount);
    for (std::size_t i = 0; i < m.header.termCount; ++i) terms.push_back(m.Term(i));
    return SolarTermTable(std::move(terms));
}

SolarTermTable ReferenceImage::SolarTerms(const LunarTable& lunar) const {
    SolarTermTable table = SolarTerms();
    CheckSolarTermsCover(table, lunar);
    return table;
}

SolarTermTable ReferenceImage::SolarTerms(const LunarTable& lunar, DaySpan span) const {
    const Mapping& m = *file_;
    const std::size_t count = m.header.termCount;
    auto [first, terms] = RecordsIn(
        count, SolarTermWindow(span), [&](std::size_t i) { return m.Term(i); },
        [](const SolarTerm& t) { return t.day; });
    std::optional<SolarTermTable> part;
    if (!terms.empty()) {
        // An error here leaves part empty, and the whole table is read below; damage in the
        // records is thrown again there.
        try {
            part = SolarTermTable(std::move(terms), m.Term(0), m.Term(count - 1));
        } catch (const Error&) {
        }
    }
    // The part is used only when it covers the lunar table; otherwise the whole one is loaded and
    // checked.
    if (part && CoversLunar(*part, lunar)) return std::move(*part);
    return SolarTerms(lunar);
}

}  // namespace orv
