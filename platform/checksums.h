// Private: the checksums of the PNG and zlib formats.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vyl {

// CRC-32 (polynomial EDB88320, as in PNG chunks), going on from Crc; start
// with 0.
uint32_t Crc32(uint32_t Crc, const uint8_t* Data, size_t Size);

// Adler-32 (the zlib trailer), going on from Adler; start with 1.
uint32_t Adler32(uint32_t Adler, const uint8_t* Data, size_t Size);

}  // namespace vyl
