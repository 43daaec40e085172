// The browser's structure view: a TChemGraph that draws as the vylchem
// tool draws its pictures (UsePictureSettings), so that the two agree, and
// marks atoms with boxes drawn over the picture, in one colour for the atoms
// under the pointer and in another for the atoms of a search match.
#pragma once

#include <Vyl_chemgrph.h>

#include <cstdint>
#include <vector>

namespace vylview {

inline constexpr vyl::TColor kHoverColor = vyl::RGB(255, 128, 0);
inline constexpr vyl::TColor kMatchColor = vyl::RGB(0, 170, 60);

class THighlightView : public vyl::TChemGraph {
public:
  explicit THighlightView(vyl::TComponent* AOwner = nullptr);

  // Atoms marked as under the pointer; repaints when they change.
  const std::vector<int32_t>& Hovered() const { return FHovered; }
  void SetHovered(std::vector<int32_t> Atoms);
  // Atoms of a search match; repaints.
  void SetMatched(std::vector<int32_t> Atoms);
  // Forgets both marks without painting, for the next structure.
  void ClearMarks();

  // Where atom AtIx is drawn on the control, by the last drawing's transform.
  vyl::TPoint AtomPixel(int32_t AtIx) const;

protected:
  void Paint() override;

private:
  void MarkAtoms(const std::vector<int32_t>& Atoms, vyl::TColor Color, int32_t Half);

  std::vector<int32_t> FHovered;
  std::vector<int32_t> FMatched;
};

}  // namespace vylview
