// TChemGraph: the structure view, a control that owns one connection table
// and draws it as a structure diagram.
//
// Bonds are lines and atoms text labels, scaled and centred into the
// control inside a frame, on the background colour. The same drawing goes to
// any canvas and box (ShowMoleculeInABox), so a picture for a bitmap, a
// printer or a vector file is made with the same calls. While the pointer
// moves over the view it reports the nearest atom in world coordinates
// (OnMoveOverStruct); FindRingNextToCursor and FindChainNexttoCursor find
// the ring and the unbranched chain next to a world point; OptimizeMolShape
// improves the 2-D layout by a random hill climb.
//
// Painting is synchronous: every setter whose value changes, and every change
// notification of Structure, paints before it returns. SuppressPaint
// batches changes. World coordinates map to canvas pixels by
// canvas = world * scale + offset, with y growing downwards as on the canvas
// (YAxisUp turns that round); z takes no part in drawing. The fit of a
// molecule into the control or a box leaves its margin around the label
// cells as well as the atoms, so that no label reaches beyond the box while
// the box can hold it.
//
// The defaults draw as the view always has; pictures meant for people (the
// vylchem tool's, and every host that shows files the same way) take the
// properties that UsePictureSettings sets.
//
// No call of TChemGraph raises EInOutError; the readers of Structure can
// (Vyl_cstruct.h says which).
#pragma once

#include <Vyl_cform.h>
#include <Vyl_controls.h>
#include <Vyl_cstruct.h>
#include <Vyl_export.h>
#include <Vyl_graphics.h>
#include <Vyl_vylbase.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace vyl {

// Which atoms carry a label. Every mode draws all bonds.
enum TCGDispMode : uint8_t {
  dmSkeleton,    // atoms without bonds and charged atoms
  dmHeteroOnly,  // every atom but carbon, and carbon without bonds or with a charge
  dmAllAtoms,    // every atom
  dmNumbers,     // every atom, by its index number instead of its symbol
};

// Sides of the clip rectangle.
enum TDirection : uint8_t { diLeft, diTop, diRight, diBottom };

// The atom nearest to the pointer (0 when there is none, Dist then
// uc_MaxDouble), its distance and the pointer position, in world units.
// After a drawing of scale 0 the position is NaN and no atom is nearest.
using TMoveOverStructEvent = std::function<void(TObject* Sender, int32_t ClosestAtom, double Dist,
                                                TShiftState Shift, double rMousePosX, double rMousePosY)>;

// After attempt Attempt (1 to Attempts) of OptimizeMolShape, with the best
// layout so far in Structure; returning false ends the run there.
using TOptimizeStepEvent = std::function<bool(TObject* Sender, int32_t Attempt, int32_t Attempts)>;

// canvas x = world x * Scale + XOffset, canvas y = world y * Scale + YOffset;
// with YAxisUp, canvas y = YOffset - world y * Scale.
struct TTransForm {
  double Scale = 1.0;
  double XOffset = 0.0;
  double YOffset = 0.0;
  bool YAxisUp = false;
  double CanvasX(double WorldX) const { return WorldX * Scale + XOffset; }
  double CanvasY(double WorldY) const { return (YAxisUp ? -WorldY : WorldY) * Scale + YOffset; }
  // The inverses; NaN for a scale of 0, where no place can be told apart.
  double WorldX(double CanvasX) const {
    return Scale != 0 ? (CanvasX - XOffset) / Scale : std::numeric_limits<double>::quiet_NaN();
  }
  double WorldY(double CanvasY) const {
    const double Y = Scale != 0 ? (CanvasY - YOffset) / Scale : std::numeric_limits<double>::quiet_NaN();
    return YAxisUp ? -Y : Y;
  }
};

// Bits of an atom's AtDispAtb word.
inline constexpr uint32_t dbColorMask = 0x03FFFFFFu;  // the atom's own label colour
inline constexpr uint32_t dbBold = 1u << 28;
inline constexpr uint32_t dbInverse = 1u << 29;  // background colour on a box of the label colour
inline constexpr uint32_t dbItalic = 1u << 30;
inline constexpr uint32_t dbNoOwnColor = 1u << 31;  // label in ColorStructure
inline constexpr int dbVisAttribShift = 28;

class VYL_API TChemGraph : public TGraphicControl {
public:
  // 300 x 200 pixels; nothing is painted while the view is built.
  explicit TChemGraph(TComponent* AOwner = nullptr);
  ~TChemGraph() override;

  // The displayed molecule, owned by the view for its whole life. Every
  // change notification of the table repaints the view; edits that do not
  // notify (AddAtom, MakeConnection, ...) need Structure.Changed().
  TCTab Structure;

  // --- properties; a setter whose value differs stores it and paints ---
  TColor ColorBkg() const { return FColorBakG; }
  void SetColorBakG(TColor Value);
  // Also chooses the frame line colours: fixed gray and white for
  // csFixedColors, the system shadow and highlight colours otherwise.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  // Bonds, and labels of atoms without a colour of their own.
  TColor ColorStructure() const { return FMolColor; }
  void SetMolColor(TColor Value);
  TCGDispMode DisplayMode() const { return FDispMode; }
  void SetDispMode(TCGDispMode Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Upper limit in pixels of the mean bond length when scaling; 0 or less: none.
  int32_t MaxBondLeng() const { return FMaxBondLeng; }
  void SetMaxbondleng(int32_t Value);
  // World coordinates drawn as pixels (scale 1, no offset, the control's font size).
  bool DrawUnscaled() const { return FDrawAsIs; }
  void SetDrawAsIs(bool Value);
  // While true nothing paints; clearing it paints once.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);

  // Larger world y drawn higher, as molfiles and 2-D coordinates mean it;
  // false (the default) draws it lower, as the canvas's own y grows. Turns
  // every fitted drawing, ShowMoleculeInABox and DrawMolRaw too; unscaled
  // drawing puts world coordinates on pixels as they are.
  bool YAxisUp() const { return FYAxisUp; }
  void SetYAxisUp(bool Value);
  // Every charge in the label ("O+" on an oxonium, "Fe2+", "O2-"). False
  // (the default) keeps the label table, which shows charges of -1 and +1
  // of some elements and for nitrogen, phosphorus, oxygen and sulfur only
  // together with the bonds that usually go with them.
  bool AllCharges() const { return FAllCharges; }
  void SetAllCharges(bool Value);
  // Mass numbers before the symbol ("13C", "2H"): never (ivNone, the
  // default), where they differ from the element's usual one (ivSpecial),
  // or always. An atom whose mass number is shown is labelled in every
  // display mode, like a charged atom.
  TIsotVisib IsotopeVis() const { return FIsotVis; }
  void SetIsotVis(TIsotVisib Value);
  // Bonds and labels anti-aliased; false (the default) draws them
  // pixel-exact. Frame and notice stay pixel-exact either way.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);

  // Setting the handler does not repaint.
  const TMoveOverStructEvent& OnMoveOverStruct() const { return FOnMMvInChart; }
  void SetOnMoveOverStruct(TMoveOverStructEvent Value) { FOnMMvInChart = std::move(Value); }
  // Progress of OptimizeMolShape, and the way to stop it early.
  const TOptimizeStepEvent& OnOptimizeStep() const { return FOnOptimizeStep; }
  void SetOnOptimizeStep(TOptimizeStepEvent Value) { FOnOptimizeStep = std::move(Value); }

  // An atom's own label colour (bits 0 to 25 of the value are kept; a
  // system colour thus becomes a plain one). Out of range: 0, nothing set.
  TColor GetAtColor(int32_t AtIx) const;
  void SetAtColor(int32_t AtIx, TColor Value);
  // Label style bits: 1 bold, 2 inverse, 4 italic. Out of range: 0, nothing set.
  uint8_t GetVisAttrib(int32_t AtIx) const;
  void SetVisAttrib(int32_t AtIx, uint8_t Value);
  // The clip rectangle of clipped drawing; changing it never repaints. A
  // direction outside diLeft..diBottom reads 0 and is ignored.
  int32_t GetClipBoundary(TDirection ix) const;
  void SetClipBoundary(TDirection ix, int32_t ClipVal);

  // The transform of the most recent drawing, whichever canvas it went to.
  const TTransForm& TransForm() const { return FTransForm; }

  // --- operations ---
  // Draws what Paint shows (background, frame, and the fitted molecule or
  // the notice), at the control's size with its font, onto Canvas with the
  // top left at (0, 0): the control's picture on a printer, in a picture
  // file or in another bitmap. Like Paint, it starts by giving the canvas a
  // plain pen and brush and the control's font, and ends with the font at
  // the labels' size. Paints whether SuppressPaint is set or not.
  void PaintTo(TCanvas& Canvas);

  // Draws Structure fitted into the box with corners (llx, lly) and
  // (urx, ury) of Canvas, in "Courier New" at the fitted size, without
  // background or frame; the pointer tracking uses this box's transform
  // until the next drawing. A box with llx > urx or lly > ury turns the
  // picture by half a turn.
  void ShowMoleculeInABox(TCanvas& Canvas, TCGDispMode DispMode, int32_t llx, int32_t lly, int32_t urx,
                          int32_t ury, int32_t MaxBondLeng);

  // The smallest ring next to the world point (x, y); RingSize 0 when none.
  void FindRingNextToCursor(float x, float y, RingType& Ring);
  // The unbranched chain next to the world point, listed from its left end
  // to its right end; returns the number of atoms listed. A ring of
  // two-bonded atoms with nothing attached is listed once round, ending
  // or starting at the atom nearest to the point.
  int32_t FindChainNexttoCursor(float x, float y, AtListType& ChainAtoms);

  // Random hill climb towards bond lengths IdealDist (world units) and
  // 120 degree bond angles; 100 attempts per atom with a displacement that
  // shrinks steadily over the run. Draws from the process-wide generator
  // (Random), so a run repeats from the same seed. A negative IdealDist
  // changes nothing; 0 draws but moves nothing. OnOptimizeStep follows
  // every attempt and can end the run early.
  void OptimizeMolShape(int32_t IdealDist);

protected:
  void Paint() override;
  void WMMouseMove(TWMMouseMove& Message) override;

  // Draws bonds, then labels, of Structure with the given transform, y
  // turned by YAxisUp, and keeps the transform in FTransForm. With Clip set,
  // labels and bond ends stay inside the clip rectangle.
  void DrawMolRaw(TCGDispMode DispMode, double Scale, double XOffset, double YOffset, bool Clip,
                  TCanvas& Canvas);
  // The bonds listed in the slots of atom AtIx; with Once only those to
  // higher-numbered neighbours. This and DispElemSymb turn y as the drawing
  // in progress does (TransForm().YAxisUp).
  void DrawConnections(int32_t AtIx, bool Once, TCGDispMode DispMode, double Scale, double XOffset,
                       double YOffset, bool Clip, TCanvas& Canvas);
  // The label of atom AtIx centred on the atom.
  void DispElemSymb(int32_t AtIx, TCGDispMode DispMode, double Scale, double XOffset, double YOffset,
                    bool Clip, TCanvas& Canvas);
  // Element symbol, attached hydrogens and charge ("NH2", "O-", "NH4+");
  // returns the length of the label.
  int32_t ConstructElemSymb(int32_t AtIx, std::string& Label) const;

  // The platform's pointer move: OnMouseMove first, then OnMoveOverStruct.
  void WMMoveOverStruct(TWMMouseMove& Message);
  void MoveOverStruct(int32_t ClosestAtom, double Dist, TShiftState Shift, double X, double Y);

private:
  struct TFit;
  void StructureHasChanged(TObject* Sender);
  // Scale, offsets and label size that fit Structure into the box
  // (x1, y1)-(x2, y2) with its mean bond at most M pixels (M > 0), its
  // labels drawn in DispMode with Canvas's font kept inside the box.
  TFit FitMolecule(TCanvas& Canvas, TCGDispMode DispMode, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int32_t M);
  // Bonds and labels with transform T (DrawMolRaw with an orientation of its own).
  void DrawMol(TCGDispMode DispMode, const TTransForm& T, bool Clip, TCanvas& Canvas);
  // Whether atom AtIx carries a label in DispMode, and in which label mode.
  bool Labelled(int32_t AtIx, TCGDispMode DispMode, TCGDispMode& LabelMode) const;
  // The cell of the label of AtIx in LabelMode relative to the atom's
  // canvas point, in Canvas's font with the atom's style: where its text and
  // its inverse box go.
  TRect LabelCell(int32_t AtIx, TCGDispMode LabelMode, TCanvas& Canvas) const;
  // Charged, or with a mass number shown: labelled in every mode, like an
  // atom without bonds.
  bool Marked(int32_t AtIx) const;
  // Whether IsotopeVis shows the mass number of AtIx.
  bool MassShown(int32_t AtIx) const;
  // Canvas point of atom AtIx under T.
  TPoint AtomPoint(int32_t AtIx, const TTransForm& T) const;
  // Frame and background of a paint on a canvas of W x H pixels.
  void DrawFrame(TCanvas& Canvas, int32_t W, int32_t H);
  // Label length of an atom for bond shortening in DispMode.
  int32_t ShortenLength(int32_t AtIx, TCGDispMode DispMode) const;

  TColor FColorBakG = clBtnFace;
  TColor FMolColor = RGB(128, 0, 0);
  TColor FColBlackLine = RGB(0, 0, 0);
  TColor FColGrayLine = RGB(128, 128, 128);
  TColor FColWhiteLine = RGB(255, 255, 255);
  TColorScheme FColorScheme = csFixedColors;
  TTransForm FTransForm;
  int32_t FMaxBondLeng = 30;
  TMoveOverStructEvent FOnMMvInChart;
  TOptimizeStepEvent FOnOptimizeStep;
  TFrameStyle FFrameStyle = fsRaised;
  std::array<int32_t, 4> FClipBounds{0, 0, 800, 600};
  TCGDispMode FDispMode = dmSkeleton;
  bool FSuppressPaint = true;
  bool FDrawAsIs = false;
  bool FYAxisUp = false;
  bool FAllCharges = false;
  TIsotVisib FIsotVis = ivNone;
  bool FSmooth = false;
  // The off-screen picture of the last paint, kept so that a repaint of the
  // same size allocates nothing.
  std::unique_ptr<TBitmap> FPaintBuffer;
};

// The settings of pictures made for people to look at, which the vylchem
// tool and every host that draws files for people share: the molecule the
// way up its file means it (YAxisUp), every charge, mass numbers that
// differ from the element's usual one, labels in "DejaVu Sans" (sans-serif,
// O and 0 unlike), no frame unless Frame (then a one-pixel gray outline),
// and smooth lines and text unless Smooth is false.
VYL_API void UsePictureSettings(TChemGraph& View, bool Smooth = true, bool Frame = false);

// The files a picture of the view is written to.
enum TPictureFormat : uint8_t { pfNone, pfPNG, pfSVG, pfPDF };

// The format that FileName's extension names (.png, .svg or .pdf, in any
// case); pfNone for any other or none.
VYL_API TPictureFormat PictureFormatOf(const std::string& FileName);

// The bytes of a Format file of View's picture, as PaintTo draws it at the
// view's size, written to Bytes. False for pfNone or when the file could
// not be made.
VYL_API bool PaintPicture(TChemGraph& View, TPictureFormat Format, TStream& Bytes);

}  // namespace vyl
