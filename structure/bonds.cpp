// The bonds of a table listed once each.
#include "Vyl_cstruct.h"
#include "bond_view.h"

namespace vyl {

std::vector<TBondRec> ListBonds(const TCTab& Table) {
  std::vector<TBondRec> Bonds;
  bondview::ForEachBond(Table, [&Bonds](int At1, int At2, uint8_t Typ) { Bonds.push_back(TBondRec{At1, At2, Typ}); });
  return Bonds;
}

int32_t CountBonds(const TCTab& Table) {
  int32_t Count = 0;
  bondview::ForEachBond(Table, [&Count](int, int, uint8_t) { ++Count; });
  return Count;
}

}  // namespace vyl
