// The database's hash with the AVX2 instructions, for the processors that have them: the
// same value as the portable one, in half the instructions. Built with -mavx2 alone, so it
// holds nothing but the hash (no inline function another file could take from it).

#include <cstddef>
#include <cstdint>

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace orv::refimage {

std::uint64_t ContentHashAvx2(const void* data, std::size_t size) { return XXH3_64bits(data, size); }

}  // namespace orv::refimage
