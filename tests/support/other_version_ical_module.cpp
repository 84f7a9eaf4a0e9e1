// A calendar writer module of another version, for the test that the program refuses it.

#include "export/ical_module.h"

namespace {
constexpr orv::ICalendarModule kOther{orv::kICalendarModuleVersion + 998, nullptr, nullptr};
}

extern "C" __attribute__((visibility("default"))) const orv::ICalendarModule*
OrvantaICalendarModule() {
    return &kOther;
}
