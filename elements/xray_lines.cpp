// X-ray emission lines: the lines of one element and the lines in an energy window.
#include <Vyl_cdata.h>
#include <Vyl_openarrays.h>

#include "xray_table.h"

namespace vyl {

using cdata_detail::kEDXFirstZ;
using cdata_detail::kEDXLastZ;
using cdata_detail::kEDXLines;

int32_t GetEDXLines(int32_t Z, double& K, double& L, double& M) {
  K = L = M = 0.0;
  if (Z < kEDXFirstZ || Z > kEDXLastZ) return -1;
  const auto& rec = kEDXLines[static_cast<size_t>(Z - kEDXFirstZ)];
  K = rec.K;
  L = rec.L;
  M = rec.M;
  return (K > 0) + (L > 0) + (M > 0);
}

char EDXSeries(int32_t Z, double Energy) {
  double K = 0, L = 0, M = 0;
  if (GetEDXLines(Z, K, L, M) <= 0 || Energy <= 0) return 0;
  return Energy == K ? 'K' : Energy == L ? 'L' : Energy == M ? 'M' : 0;
}

int32_t GetEDXLines(double Low, double High, TDoubleArray& Energies, TIntArray& AtNums) {
  Energies.clear();
  AtNums.clear();
  TIntArray atNums;  // in the order collected, by Z and then K, L, M
  for (int32_t z = kEDXFirstZ; z <= kEDXLastZ; ++z) {
    const auto& rec = kEDXLines[static_cast<size_t>(z - kEDXFirstZ)];
    for (double e : {rec.K, rec.L, rec.M}) {
      if (e > 0 && Low <= e && e <= High) {
        Energies.push_back(e);
        atNums.push_back(z);
      }
    }
  }
  TIntArray positions;
  SortArray(true, Energies, positions);
  AtNums.resize(atNums.size());
  for (size_t i = 0; i < AtNums.size(); ++i) {
    // A position outside the collected lines would be a sorting fault; leave 0 then.
    const int32_t from = i < positions.size() ? positions[i] - 1 : -1;
    AtNums[i] = from >= 0 && static_cast<size_t>(from) < atNums.size() ? atNums[from] : 0;
  }
  return static_cast<int32_t>(Energies.size());
}

}  // namespace vyl
