#pragma once
// What a calendar entry of a point opening says and the UID it keeps across exports.

#include <string>
#include <string_view>

#include "calendar/date.h"

namespace orv {

// The identity of one opening: the system (its index in the "Select System" order, 0..4),
// the point code ("ST36"), the wall-clock start and the role the point has in that opening
// ("open", "mutual", "tonify", ...; a stable code, not a text shown to the user).
struct OpeningKey {
    int system = 0;
    std::string_view pointCode;
    LocalDateTime start;
    std::string_view role;
};

// "<32 lowercase hex digits>@orvanta": a name-based UUID (version 5, SHA-1) of the key, so
// the same opening gets the same UID in every export (a calendar program then updates the
// event instead of adding a copy) and different openings get different ones.
std::string OpeningUid(const OpeningKey& key);

struct OpeningTexts {
    std::string summary;      // "ST36 Zusanli open (Heavenly Stem Adopting)"
    std::string description;  // "System: Heavenly Stem Adopting\nRole: mutual point"
};

// pointText is the point as the tables show it ("ST36 Zusanli"; its line breaks, "\r" or
// "\n", become single spaces and it is trimmed), systemName the system's display name
// without " Technique", role the role as shown to the user (no Role line when empty).
OpeningTexts OpeningEventTexts(std::string_view pointText, std::string_view systemName,
                               std::string_view role);

}  // namespace orv
