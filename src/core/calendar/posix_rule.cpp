// Compiled as C++17: see posix_rule.h.
#include "calendar/posix_rule.h"

#include <date/ptz.h>

namespace orv::detail {

namespace {

class PtzRule : public PosixRule {
  public:
    explicit PtzRule(const std::string& text) : zone_(text) {}
    PosixInfo InfoAt(std::int64_t utcSeconds) const override {
        using namespace std::chrono;
        const auto info = zone_.get_info(date::sys_seconds{seconds{utcSeconds}});
        PosixInfo r;
        r.begin = info.begin.time_since_epoch().count();
        r.end = info.end.time_since_epoch().count();
        r.offset = info.offset.count();
        r.save = duration_cast<seconds>(info.save).count();
        return r;
    }

  private:
    Posix::time_zone zone_;
};

}  // namespace

std::unique_ptr<PosixRule> ParsePosixRule(const std::string& text) {
    // Without a ',' the rule has no summer time: ptz leaves its saving unset then.
    if (text.find(',') == std::string::npos) return nullptr;
    try {
        return std::make_unique<PtzRule>(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace orv::detail
