// Pictures of a connection table as PNG, SVG or PDF files, drawn by the
// structure view with the settings of pictures made for people
// (UsePictureSettings) from the coordinates UsePictureCoords chooses: what
// the command-line tool's draw command writes and what the language
// bindings show.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_bytestreams.h>
#include <Vyl_chemgrph.h>
#include <Vyl_coords2d.h>
#include <Vyl_cstruct.h>
#include <Vyl_export.h>
#include <Vyl_graphics.h>

#include <cstdint>
#include <string_view>

namespace vyl {

struct TPictureOptions {
  int32_t Width = 300;  // pixels, 1 to 32767
  int32_t Height = 200;
  TCGDispMode Mode = dmHeteroOnly;
  TColor Color = clBlack;       // bonds and labels
  TColor Background = clWhite;
  int32_t MaxBondLength = 0;    // largest mean bond length in pixels; 0: none
  bool Optimize = false;        // improve the 2-D layout first (OptimizeMolShape)
  bool KeepCoords = false;      // the table's own coordinates, 3-D ones flattened (UsePictureCoords)
  bool Smooth = true;           // anti-aliased lines and text
  bool Frame = false;           // a one-pixel gray frame round the picture
};

// The display mode named "skeleton", "hetero", "all" or "numbers"; false
// for any other name.
[[nodiscard]] VYL_API bool DispModeFromName(std::string_view Name, TCGDispMode& Mode);

// Draws Table and writes the picture file's bytes (PaintPicture) to Out.
// False for pfNone, when a size lies outside 1 to 32767 or when the bytes
// could not all be written.
// Table is not changed (the drawing works on a copy). Coords, when given,
// receives which coordinates the picture was drawn from.
[[nodiscard]] VYL_API bool WriteStructurePicture(const TCTab& Table, TPictureFormat Format,
                                                 const TPictureOptions& Options, TStream& Out,
                                                 TPictureCoords* Coords = nullptr);

}  // namespace vyl
