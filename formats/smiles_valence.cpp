#include "smiles_valence.h"

#include <array>

namespace vyl::smiles {

namespace {

struct TValences {
  int Count;
  std::array<int, 4> Value;
};

// Normal valences of the organic subset.
TValences OrganicValences(int32_t Z) {
  switch (Z) {
    case 5: return {1, {3}};
    case 6: return {1, {4}};
    case 7: case 15: return {2, {3, 5}};
    case 8: return {1, {2}};
    case 16: return {3, {2, 4, 6}};
    case 9: case 17: case 35: case 53: return {1, {1}};
    default: return {0, {}};
  }
}

// Valence electrons of the elements with an aromatic symbol; 0 for others.
int ValenceElectrons(int32_t Z) {
  switch (Z) {
    case 5: return 3;
    case 6: return 4;
    case 7: case 15: case 33: return 5;
    case 8: case 16: case 34: case 52: return 6;
    default: return 0;
  }
}

// Valences of an atom with Electrons valence electrons: up to four the
// electrons themselves; beyond, eight less them, and from the third period
// on also two and four more.
TValences ShellValences(int Electrons, bool SecondPeriod) {
  if (Electrons < 1 || Electrons > 7) return {0, {}};
  if (Electrons <= 4) return {1, {Electrons}};
  const int Low = 8 - Electrons;
  if (SecondPeriod) return {1, {Low}};
  TValences v{0, {}};
  for (int x = Low; x <= Electrons && v.Count < 4; x += 2) v.Value[v.Count++] = x;
  return v;
}

// The lowest of the valences that is at least Used, or -1.
int LowestAtLeast(const TValences& v, int Used) {
  for (int i = 0; i < v.Count; ++i)
    if (v.Value[i] >= Used) return v.Value[i];
  return -1;
}

}  // namespace

bool InOrganicSubset(int32_t Z) { return OrganicValences(Z).Count > 0; }

bool HasAromaticSymbol(int32_t Z) { return ValenceElectrons(Z) > 0; }

int32_t ImplicitHydrogens(int32_t Z, int32_t BondSum) {
  const int Target = LowestAtLeast(OrganicValences(Z), BondSum);
  return Target < 0 ? 0 : Target - BondSum;
}

bool TakesDoubleBond(int32_t Z, int32_t Charge, int32_t Used, bool Bracket) {
  const TValences v = Bracket ? ShellValences(ValenceElectrons(Z) - Charge, Z <= 8)
                              : OrganicValences(Z);
  const int Target = LowestAtLeast(v, Used);
  return Target >= Used + 1;
}

}  // namespace vyl::smiles
