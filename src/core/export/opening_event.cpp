/*
 * Makes the stable UID and the display texts of an opening. The UID is a hash over the key's
 * fields in a fixed order and spelling, so reordering or reformatting a field changes the UIDs
 * just as a new namespace would. The texts are built apart from it and can be reworded freely.
 */
#include "export/opening_event.h"

#include <uuid/uuid.h>

#include <cstdio>

namespace orv {
namespace {

// The namespace of Orvanta opening UIDs (a random UUID, fixed once: changing it changes
// every UID ever exported).
constexpr uuid_t kOpeningNamespace = {0x6b, 0x1f, 0x3c, 0x52, 0x8e, 0x0d, 0x4a, 0x77,
                                      0x9c, 0x21, 0x5e, 0x93, 0xd4, 0x08, 0xa6, 0x3b};

// Each field with its length in front, so no two different keys give the same name text.
void AddField(std::string& name, std::string_view field) {
    // "ST36" becomes "4:ST36;". The length counts bytes, and it keeps a ';' or ':' inside a field
    // from passing for a field boundary.
    name += std::to_string(field.size());
    name += ':';
    name += field;
    name += ';';
}

// A run of blanks is only noted, then written as one space when another character follows, so
// blanks at either end vanish: " a\r\n b " gives "a b".
std::string OneLine(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        const bool blank = c == '\r' || c == '\n' || c == ' ' || c == '\t';
        if (blank) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string OpeningUid(const OpeningKey& key) {
    std::string name;
    AddField(name, std::to_string(key.system));
    AddField(name, key.pointCode);
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02d", key.start.hour, key.start.minute,
                  key.start.second);
    // The start is hashed as the date followed by a time such as "T08:05:00"; the zero padding is
    // part of the hashed text.
    AddField(name, IsoDateText(key.start.date) + time);
    AddField(name, key.role);
    uuid_t id;
    uuid_generate_sha1(id, kOpeningNamespace, name.data(), name.size());
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string uid;
    // Each of the 16 bytes gives two digits, high half first, so 0x6b is written "6b".
    for (unsigned char b : id) {
        uid += kDigits[b >> 4];
        uid += kDigits[b & 0xf];
    }
    return uid + "@orvanta";
}

OpeningTexts OpeningEventTexts(std::string_view pointText, std::string_view systemName,
                               std::string_view role) {
    OpeningTexts t;
    const std::string system = OneLine(systemName);
    t.summary = OneLine(pointText) + " open (" + system + ")";
    t.description = "System: " + system;
    // The role is tested after cleaning, so one made only of blanks gets no line either.
    if (const std::string r = OneLine(role); !r.empty()) t.description += "\nRole: " + r;
    return t;
}

}  // namespace orv
