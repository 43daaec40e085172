// Which coordinates a picture of a table is drawn from.
#include <Vyl_coords2d.h>

namespace vyl {

namespace {

// Whether every atom has the same value of coordinate Dim (1 to 3).
bool AllAlike(const TCTab& Table, int32_t Dim) {
  for (int32_t i = 2; i <= Table.NAtoms(); ++i)
    if (Table.GetCoords(i, Dim) != Table.GetCoords(1, Dim)) return false;
  return true;
}

}  // namespace

TPictureCoords UsePictureCoords(TCTab& Table, bool KeepOwn) {
  const bool Flat = AllAlike(Table, 3);
  const bool None = Table.NAtoms() > 1 && Flat && AllAlike(Table, 1) && AllAlike(Table, 2);
  if (None || (!Flat && !KeepOwn)) {
    Set2DCoords(Table);
    return pcComputed;
  }
  if (Flat) return pcOwn;
  // Through a copy, so that the table notifies once.
  TCTab Work;
  Work.CopyFrom(Table);
  for (int32_t i = 1; i <= Work.NAtoms(); ++i) Work.SetCoords(i, 3, 0.0f);
  Table.CopyFrom(Work);
  return pcFlattened;
}

}  // namespace vyl
