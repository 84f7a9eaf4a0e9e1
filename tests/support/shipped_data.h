#pragma once
// The shipped reference database, loaded once per test executable.

#include "refdata/reference_tables.h"
#include "test_support.h"

namespace orv::test {

inline const ReferenceData& ShippedData() {
    static const ReferenceData data = LoadReferenceData(ShippedDatabase());
    return data;
}

}  // namespace orv::test
