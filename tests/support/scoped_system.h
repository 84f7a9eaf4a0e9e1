#pragma once
// A system registered for the length of a test and taken out again at its end, so that the
// next test meets the registry as the program starts with it.

#include <algorithm>
#include <utility>

#include "weekly/system.h"

namespace orv::test {

class ScopedSystem {
  public:
    explicit ScopedSystem(SystemInfo info) : system_(info.system) { RegisterSystem(std::move(info)); }
    ~ScopedSystem() {
        auto& r = detail::Registry();
        r.erase(std::remove_if(r.begin(), r.end(),
                               [this](const SystemInfo& i) { return i.system == system_; }),
                r.end());
    }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

  private:
    System system_;
};

}  // namespace orv::test
