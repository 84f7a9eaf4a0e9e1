#pragma once
// The POSIX TZ rule at the end of a zone file, which gives the zone's offsets after the
// file's last listed change (2037 for most zones). The date library reads the listed
// changes; its POSIX rule type (date/ptz.h) reads the rule. That header does not compile as
// C++20 (an ambiguous name), so it lives in a C++17 unit behind this plain interface.

#include <cstdint>
#include <memory>
#include <string>

namespace orv::detail {

struct PosixInfo {
    std::int64_t begin = 0, end = 0;  // seconds since 1970 UTC, [begin, end)
    std::int64_t offset = 0;          // seconds east of UTC
    std::int64_t save = 0;            // seconds of summer time in offset (0 in winter)
};

class PosixRule {
  public:
    virtual ~PosixRule() = default;
    virtual PosixInfo InfoAt(std::int64_t utcSeconds) const = 0;
};

// Nullptr for a text that is not a rule with summer time (a rule without one needs none:
// the file's last entry then holds for ever).
std::unique_ptr<PosixRule> ParsePosixRule(const std::string& text);

}  // namespace orv::detail
