// Lookups in the element table: symbols, names, weights, radii, configurations.
#include <Vyl_cdata.h>

#include <array>
#include <string_view>

#include "element_table.h"

namespace vyl {

using cdata_detail::FindElement;

std::string CElemSymb(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? std::string(e->Symbol) : std::string();
}

std::string CElemName(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? std::string(e->Name) : std::string();
}

int32_t AtomicNumber(const std::string& Symb) {
  // The search is a linear scan with an exact comparison, so "cl" or " C" gives 0.
  for (int32_t z = 1; z <= cdata_detail::kElementCount; ++z)
    if (FindElement(z)->Symbol == Symb) return z;
  return 0;
}

int32_t IntAtWeight(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? e->IntAtWeight : 0;
}

double ExactAtWeight(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? e->ExactAtWeight : 0.0;
}

double ChemAtWeight(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? e->ChemAtWeight : 0.0;
}

double VDWRadius(int32_t Z) {
  if (Z < 1 || Z > cdata_detail::kVdwRadiusCount) return 0.0;
  // The table holds hundredths of an angstrom, so an entry of 170 gives 1.70; only hydrogen to
  // iodine have entries, and any other Z gives 0.0.
  return cdata_detail::kVdwRadii[static_cast<size_t>(Z - 1)] * 0.01;
}

int32_t NumOuterElectrons(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? e->OuterElectrons : 0;
}

std::string ShortElectronConfig(int32_t Z) {
  const auto* e = FindElement(Z);
  return e ? std::string(e->ShortConfig) : std::string();
}

std::string FullElectronConfig(int32_t Z) {
  struct CoreExpansion {
    std::string_view Core;
    std::string_view Shells;
  };
  // The [Rn] shells keep 4f14 after 5p6, as the table has always written them.
  static constexpr std::array<CoreExpansion, 6> kCores = {{
      {"[He]", "1s2"},
      {"[Ne]", "1s2 2s2 2p6"},
      {"[Ar]", "1s2 2s2 2p6 3s2 3p6"},
      {"[Kr]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6"},
      {"[Xe]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6"},
      {"[Rn]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f14 5d10 6s2 6p6"},
  }};
  // The full form is built from the short one: a leading bracketed core is replaced by its shells,
  // e.g. "[Ar] 3d6 4s2" becomes "1s2 2s2 2p6 3s2 3p6" followed by " 3d6 4s2".
  const std::string config = ShortElectronConfig(Z);
  const std::string_view view(config);
  for (const auto& core : kCores)
    if (view.starts_with(core.Core))
      return std::string(core.Shells).append(view.substr(core.Core.size()));
  // A configuration that starts with no listed core comes back unchanged, and so does the empty
  // string of an out-of-range Z.
  return config;
}

}  // namespace vyl
