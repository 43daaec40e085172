// Private: PNG files of surface pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vyl {

// The PNG file of Width x Height pixels laid out as a Cairo RGB24 surface
// (32-bit words 0x??RRGGBB in native byte order, rows Stride bytes apart).
// Pictures of at most 256 colours become palette images of 1, 2, 4 or 8
// bits a pixel, others 8-bit RGB. Empty for an empty picture.
std::vector<uint8_t> EncodePNG(const uint8_t* Pixels, int32_t Width, int32_t Height, ptrdiff_t Stride);

// Writes EncodePNG to FileName; false when there is nothing to write or the
// file cannot be written.
bool WritePNGFile(const std::string& FileName, const uint8_t* Pixels, int32_t Width, int32_t Height,
                  ptrdiff_t Stride);

}  // namespace vyl
