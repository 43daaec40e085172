// Geometry of the atom coordinates: centre, box and nearest-atom searches,
// 2-D extents with the mean bond length, and rotation onto principal axes.
#include "Vyl_cstruct.h"

#include <Vyl_matrix.h>
#include <Vyl_univconst.h>

#include <cmath>

namespace vyl {

void TCTab::CalcMolCenter(double& spx, double& spy, double& spz) const {
  spx = spy = spz = 0.0;
  if (FNumValidAtoms < 1) return;
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    spx += FAtomEntries[i].Coords[1];
    spy += FAtomEntries[i].Coords[2];
    spz += FAtomEntries[i].Coords[3];
  }
  spx /= FNumValidAtoms;
  spy /= FNumValidAtoms;
  spz /= FNumValidAtoms;
}

int32_t TCTab::FindAtomInBox(double x, double y, double z, double XRange, double YRange,
                             double ZRange) const {
  int32_t Found = -1;
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const auto& c = FAtomEntries[i].Coords;
    if (std::fabs(c[1] - x) <= XRange && std::fabs(c[2] - y) <= YRange &&
        std::fabs(c[3] - z) <= ZRange)
      Found = i;  // later atoms win
  }
  return Found;
}

void TCTab::FindClosestAtom(double x, double y, double z, int32_t& ClosestAtom,
                            double& Dist) const {
  Dist = uc_MaxDouble;
  ClosestAtom = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const auto& c = FAtomEntries[i].Coords;
    const double dx = x - c[1], dy = y - c[2], dz = z - c[3];
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < Dist) {  // strict: ties go to the lower index
      Dist = d;
      ClosestAtom = i;
    }
  }
}

double TCTab::CalcMolExtents(double& MinX, double& MinY, double& MaxX, double& MAxY,
                             double& CentX, double& CentY) const {
  if (FNumValidAtoms <= 1) {
    MinX = 1;
    MaxX = 10000;
    MinY = 1;
    MAxY = 7000;
    CentX = 5000;
    CentY = 3500;
    return 0.0;
  }
  // The start values take part: MinX never exceeds 10000 nor MaxX falls
  // below 0, and the same for y with 7000 and 0.
  MinX = 10000;
  MaxX = 0;
  MinY = 7000;
  MAxY = 0;
  float SumX = 0.0f, SumY = 0.0f;
  double BondSum = 0.0;
  int BondCount = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem& AE = FAtomEntries[i];
    const float x = AE.Coords[1], y = AE.Coords[2];
    SumX += x;
    SumY += y;
    if (x < MinX) MinX = x;
    if (x > MaxX) MaxX = x;
    if (y < MinY) MinY = y;
    if (y > MAxY) MAxY = y;
    for (int s = 1, nb = GetNBonds(i); s <= nb; ++s) {
      const int n = AE.ConnTo[s];
      if (!ValidAtom(n)) continue;  // a gap or an index naming no atom is no bond
      const double dx = static_cast<double>(x) - FAtomEntries[n].Coords[1];
      const double dy = static_cast<double>(y) - FAtomEntries[n].Coords[2];
      BondSum += std::sqrt(dx * dx + dy * dy);
      ++BondCount;
    }
  }
  CentX = static_cast<double>(SumX) / FNumValidAtoms;
  CentY = static_cast<double>(SumY) / FNumValidAtoms;
  return BondCount > 0 ? BondSum / BondCount : 0.0;
}

void TCTab::RotateWithPCA() {
  const int N = FNumValidAtoms;
  TMatrix Mat;
  Mat.Resize(3, N);
  for (int i = 1; i <= N; ++i) {
    Mat.SetVal(1, i, FAtomEntries[i].Coords[1]);
    Mat.SetVal(2, i, FAtomEntries[i].Coords[2]);
    Mat.SetVal(3, i, 0.0);  // the rotation stays in the drawing plane
  }
  if (!Mat.CalcPrincComp(1, 3, 1, N, 1)) return;
  for (int c = 1; c <= 3; ++c)
    for (int i = 1; i <= N; ++i) {
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += Mat.GetVal(k, i) * Mat.GetEigenResult(c, k);
      // nearbyint rounds halves to the even neighbour in the default mode
      FAtomEntries[i].Coords[c] = static_cast<float>(std::nearbyint(s));
    }
}

}  // namespace vyl
