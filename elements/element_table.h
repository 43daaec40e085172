// The constant per-element tables behind the lookups of Vyl_cdata.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vyl::cdata_detail {

inline constexpr int32_t kElementCount = 103;  // hydrogen to lawrencium
inline constexpr int32_t kVdwRadiusCount = 53;  // hydrogen to iodine

struct ElementRecord {
  std::string_view Symbol;
  std::string_view Name;
  int32_t IntAtWeight;
  double ExactAtWeight;  // u
  double ChemAtWeight;   // u; 0 where no standard atomic weight exists
  std::string_view ShortConfig;
  uint8_t OuterElectrons;
};

// Entry Z - 1 describes element Z.
extern const std::array<ElementRecord, kElementCount> kElements;
// Entry Z - 1: radius of element Z in hundredths of an angstrom, 0 when unknown.
extern const std::array<int32_t, kVdwRadiusCount> kVdwRadii;

// The record of element z, or nullptr when z is not an element number.
inline const ElementRecord* FindElement(int32_t z) {
  if (z < 1 || z > kElementCount) return nullptr;
  return &kElements[static_cast<size_t>(z - 1)];
}

}  // namespace vyl::cdata_detail
