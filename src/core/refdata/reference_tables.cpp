// Placeholder: the loader is being written.
#include "refdata/reference_tables.h"
#include "common/error.h"
namespace orv {
ReferenceData LoadReferenceData(const std::filesystem::path& f) { throw DataError("loader not built yet: " + f.string()); }
}  // namespace orv
