// Clean 2-D coordinates for any connection table: rings as regular
// polygons, fused and bridged ring systems laid flat, chains in zig-zag,
// uniform bond lengths, no two atoms closer than half a bond where the
// molecule allows it, and separate parts side by side from left to right.
// For tables read from SMILES, which have no coordinates, and for 3-D
// records that would otherwise be drawn as a flat projection.
//
// Compute2DCoords gives the coordinates in file units (a bond 1.5 long, y
// pointing up, as in a molfile) for writing files; Set2DCoords stores them
// in the table as drawing units, the way the molfile readers store theirs;
// UsePictureCoords decides which coordinates a picture is drawn from.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_export.h>

#include <array>

namespace vyl {

// Mean bond length of the coordinates Compute2DCoords gives.
inline constexpr double Coords2DBondLength = 1.5;

struct TPoint2D {
  double x = 0.0;
  double y = 0.0;
};

// 1-based like the table: Coords[i] is atom i.
using TCoords2D = std::array<TPoint2D, MaxAtoms + 1>;

// Coordinates for atoms 1 to NAtoms of Table. Bonds are read from both
// sides of the lists (as MakeSymmetricConnections would enter them);
// neighbour indices outside the table are skipped. An empty table gives
// nothing to do.
VYL_API void Compute2DCoords(const TCTab& Table, TCoords2D& Coords);

// The same coordinates rescaled into non-negative whole drawing units as
// the molfile readers rescale a file's (at most 32767, the smallest x and y
// 0), stored in Table with z 0. Everything else of the table stays as it
// was; OnChange is notified once (through CopyFrom).
VYL_API void Set2DCoords(TCTab& Table);

// What UsePictureCoords did.
enum TPictureCoords : uint8_t {
  pcOwn,        // the table's own flat coordinates, as they were
  pcFlattened,  // the table's own 3-D coordinates with z set to 0: their flat projection
  pcComputed,   // clean 2-D coordinates (Set2DCoords) in place of none or of 3-D ones
};

// Gives Table the coordinates a picture of it is drawn from: the one choice
// that every program showing files to people makes alike. A table without
// coordinates (more than one atom, all at one point, as a SMILES gives
// them) gets clean 2-D coordinates; so does a table with 3-D coordinates (z
// not the same for all atoms) unless KeepOwn is true, which keeps its own
// x and y and sets z to 0. Flat coordinates are kept as they are. OnChange
// is notified once when anything changed.
VYL_API TPictureCoords UsePictureCoords(TCTab& Table, bool KeepOwn);

}  // namespace vyl
