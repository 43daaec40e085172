// Private: a fast compressor for the zlib format (RFC 1950/1951).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyl {

// Appends to Out the zlib stream of Data: header, deflate blocks (LZ77 with
// a short hash chain, then dynamic, fixed or stored blocks, whichever is
// smallest) and the Adler-32 trailer. Tuned for speed on pictures with
// long runs rather than for the smallest output.
void ZlibCompress(const uint8_t* Data, size_t Size, std::vector<uint8_t>& Out);

}  // namespace vyl
