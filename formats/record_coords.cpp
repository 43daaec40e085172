// Coordinates of records, and edits that keep them in step with the table.
#include "Vyl_coords2d.h"
#include "Vyl_records.h"
#include "mdl_ctab.h"
#include "record_coords.h"

#include <algorithm>
#include <cmath>

namespace vyl {

namespace records {

namespace {
// Length that a table's mean bond in the drawing plane is scaled to when the table does not name
// its units.
constexpr double kTypicalBond = 1.5;  // angstrom
}

std::vector<std::array<double, 3>> Generated2DCoords(const TCTab& Tab) {
  TCoords2D Flat;
  Compute2DCoords(Tab, Flat);
  // Compute2DCoords fills Flat from index 1, like the table's atoms, so atom i goes to Coords[i -
  // 1]; z is always 0.
  std::vector<std::array<double, 3>> Coords(static_cast<size_t>(Tab.NAtoms()));
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    Coords[static_cast<size_t>(i - 1)] = {Flat[static_cast<size_t>(i)].x, Flat[static_cast<size_t>(i)].y, 0.0};
  return Coords;
}

std::vector<std::array<double, 3>> TableFileCoords(const TCTab& Tab) {
  if (!Tab.GetCoordsPresent()) return Generated2DCoords(Tab);
  double MinX, MinY, MaxX, MaxY, CX, CY;
  const double Bond = Tab.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY);
  // Scaling happens only for unknown units and a positive, finite result of CalcMolExtents;
  // otherwise the factor is 1. Example: a mean bond of 0.75 gives 1.5 / 0.75 = 2, so x = 1.2 is
  // written as 2.4.
  const double Factor = Tab.CoordUnits() == cuUnknown && Bond > 0 && std::isfinite(Bond) ? kTypicalBond / Bond : 1.0;
  std::vector<std::array<double, 3>> Coords(static_cast<size_t>(Tab.NAtoms()));
  for (int i = 1; i <= Tab.NAtoms(); ++i)
    for (int d = 1; d <= 3; ++d) Coords[static_cast<size_t>(i - 1)][static_cast<size_t>(d - 1)] = Tab.GetCoords(i, d) * Factor;
  return Coords;
}

}  // namespace records

std::vector<std::array<double, 3>> RecordCoords(const TRecord& Rec) {
  // Own coordinates are used only while their count matches the atom count; otherwise they are
  // worked out from the table each call.
  return records::HasOwnCoords(Rec) ? Rec.Coords : records::TableFileCoords(Rec.Table);
}

bool SetRecordCoords(TRecord& Rec, std::vector<std::array<double, 3>> Coords) {
  const int32_t N = Rec.Table.NAtoms();
  // A count that differs from the atom count leaves both the record and the table unchanged.
  if (Coords.size() != static_cast<size_t>(N)) return false;
  // Raw is indexed from 1 like the table's entries; only the Coords of each rescaled entry are
  // copied into the table, so the atoms' other data stay.
  mdl::RawCoords Raw{};
  for (int32_t i = 1; i <= N; ++i) Raw[static_cast<size_t>(i)] = Coords[static_cast<size_t>(i - 1)];
  mdl::AtomEntries Scaled{};
  mdl::RescaleCoords(Scaled, Raw, N);
  mdl::AtomEntries& Entries = mdl::TableAccess::Entries(Rec.Table);
  for (int32_t i = 1; i <= N; ++i) Entries[static_cast<size_t>(i)].Coords = Scaled[static_cast<size_t>(i)].Coords;
  // The record keeps the coordinates as given, so RecordCoords returns them unscaled.
  Rec.Coords = std::move(Coords);
  Rec.Table.Changed();
  return true;
}

bool AddRecordAtom(TRecord& Rec, const CTElem& Atom, const std::array<double, 3>& At) {
  // Taken before AddAtom, while they still match the old count; after the push they match the new
  // count, so the size check in SetRecordCoords passes.
  std::vector<std::array<double, 3>> Coords = RecordCoords(Rec);
  if (!Rec.Table.AddAtom(Atom)) return false;
  Coords.push_back(At);
  static_cast<void>(SetRecordCoords(Rec, std::move(Coords)));  // one set per atom, so it succeeds
  return true;
}

void DeleteRecordAtom(TRecord& Rec, int32_t AtomNr) {
  const int32_t N = Rec.Table.NAtoms();
  if (AtomNr < 1 || AtomNr > N) return;
  // Asked before deleting, since afterwards the atom count is one less and the test would compare
  // against N - 1.
  const bool Own = records::HasOwnCoords(Rec);
  Rec.Table.DeleteAtom(AtomNr);
  // The last atom took the deleted atom's number.
  if (Own) {
    // Example: N = 5, deleting atom 2 moves set 5 into place 2 and drops the last, leaving 4. For
    // AtomNr == N this copies the set onto itself and then drops it.
    Rec.Coords[static_cast<size_t>(AtomNr - 1)] = Rec.Coords.back();
    Rec.Coords.pop_back();
  } else {
    Rec.Coords.clear();  // coordinates of other atoms must never pass for these
  }
  // Erasing first matters: renumbering first would give atom N's radicals the number AtomNr and
  // erase them too.
  std::erase_if(Rec.Radicals, [AtomNr](const auto& R) { return R.first == AtomNr; });
  for (auto& R : Rec.Radicals)
    if (R.first == N) R.first = AtomNr;
}

}  // namespace vyl
