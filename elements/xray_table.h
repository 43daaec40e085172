// Constant table of the X-ray emission lines used for EDX peak identification.
#pragma once

#include <array>
#include <cstdint>

namespace vyl::cdata_detail {

inline constexpr int32_t kEDXFirstZ = 4;   // beryllium
inline constexpr int32_t kEDXLastZ = 92;   // uranium
inline constexpr int32_t kEDXRecordCount = kEDXLastZ - kEDXFirstZ + 1;

// Line energies in keV; 0 means the table has no line of that series.
struct EDXLineRecord {
  double K;  // K-alpha
  double L;  // L-alpha
  double M;  // M-alpha
};

// Entry Z - kEDXFirstZ holds the lines of element Z.
extern const std::array<EDXLineRecord, kEDXRecordCount> kEDXLines;

}  // namespace vyl::cdata_detail
