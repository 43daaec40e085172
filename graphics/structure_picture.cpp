/*
 * Turns display-mode names into modes and writes a molecule table as a picture. The table is
 * copied into a view whose painting stays suppressed, given picture coordinates, optionally
 * reshaped, set up from the options and painted once into the stream.
 */
#include <Vyl_picture.h>

#include <utility>

namespace vyl {

// Exact, case-sensitive match; Mode is left untouched when false is returned.
bool DispModeFromName(std::string_view Name, TCGDispMode& Mode) {
  static constexpr std::pair<std::string_view, TCGDispMode> kModes[] = {
      {"skeleton", dmSkeleton}, {"hetero", dmHeteroOnly}, {"all", dmAllAtoms}, {"numbers", dmNumbers}};
  for (const auto& [ModeName, Value] : kModes)
    if (Name == ModeName) {
      Mode = Value;
      return true;
    }
  return false;
}

bool WriteStructurePicture(const TCTab& Table, TPictureFormat Format, const TPictureOptions& Options, TStream& Out,
                           TPictureCoords* Coords) {
  const int32_t W = Options.Width, H = Options.Height;
  // Fails before writing anything to Out or Coords.
  if (Format == pfNone || W < 1 || H < 1 || W > 32767 || H > 32767) return false;
  // Painted only here, at the end.
  TChemGraph View;
  View.SetSuppressPaint(true);
  View.Structure.CopyFrom(Table);
  const TPictureCoords Used = UsePictureCoords(View.Structure, Options.KeepCoords);
  if (Coords) *Coords = Used;
  if (Options.Optimize) {
    double MinX, MinY, MaxX, MaxY, CX, CY;
    const double Bond = View.Structure.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY);
    // Target bond length rounded to the nearest whole unit, so 14.6 becomes 15.
    if (Bond > 0) View.OptimizeMolShape(static_cast<int32_t>(Bond + 0.5));
  }
  // This keeps paint suppression on, since it restores the state set above.
  UsePictureSettings(View, Options.Smooth, Options.Frame);
  View.SetBounds(0, 0, W, H);
  View.SetDispMode(Options.Mode);
  View.SetMolColor(Options.Color);
  View.SetColorBakG(Options.Background);
  View.SetMaxbondleng(Options.MaxBondLength);
  return PaintPicture(View, Format, Out);
}

}  // namespace vyl
