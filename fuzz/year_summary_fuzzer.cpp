// libFuzzer entry point of the year_summary target; the checks live in fuzz_entries.cpp.

#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::YearSummaryEntry({reinterpret_cast<const char*>(data), size});
    return 0;
}
