// The molecular formula component: a short list of (element, mass number,
// count) entries with a text parser and printer, three molecular weights, a
// comparison by composition and a search for the formulas that fit a mass;
// as a control it draws the formula in one line, counts as subscripts and
// mass numbers as superscripts.
//
// Every operation that changes the formula or how it is shown repaints the
// control at once, or asks its host for a repaint later when the control is
// transparent (ShowIt); the indexed writes do not repaint.
//
// Nothing here throws (no call raises EInOutError). Bad indices and values
// are ignored (reads give 0); text that cannot be parsed leaves the entries
// read up to that point.
#pragma once

#include <Vyl_component.h>
#include <Vyl_controls.h>
#include <Vyl_export.h>
#include <Vyl_formularec.h>
#include <Vyl_graphics.h>

#include <array>
#include <cstdint>
#include <string>

namespace vyl {

// When the display draws mass numbers: never, only where an entry's mass
// number differs from the element's default, or always.
enum TIsotVisib : uint8_t { ivNone = 0, ivSpecial = 1, ivAlways = 2 };

class VYL_API TMolForm : public TGraphicControl {
public:
  // A new component holds water, H2O, centred on button face in black,
  // 120 x 28 pixels.
  explicit TMolForm(TComponent* AOwner = nullptr);
  ~TMolForm() override;

  // ---- Display -----------------------------------------------------------
  // The two colours repaint at once even when the control is transparent.
  [[nodiscard]] TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(TColor Value);
  [[nodiscard]] TColor ColorTxt() const { return FColorTxt; }
  void SetColorTxt(TColor Value);
  [[nodiscard]] TIsotVisib IsotopeVis() const { return FIsotVis; }
  void SetIsotVis(TIsotVisib Value);
  // Draws the text last given to SetMolFormula instead of the entries.
  [[nodiscard]] bool ShowAsText() const { return FShowAsText; }
  void SetShowAsText(bool Value);
  // Draws only the glyphs; the parent shows through everywhere else.
  [[nodiscard]] bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Draws hydrogen of mass number 2 as D.
  [[nodiscard]] bool UseDeuterium() const { return FUseDeuterium; }
  void SetUseDeuter(bool Value);
  [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  // Takes over formula, text, display options and finder state of another
  // TMolForm (not its font, place or event handlers) and repaints; other
  // sources go to the base, which refuses them.
  [[nodiscard]] bool Assign(const TPersistent* Source) override;

  // ---- Formula storage ---------------------------------------------------
  // Entries are numbered 1 to NumAtoms. A write of n outside 1 to 20 is
  // ignored (Clear empties a formula).
  [[nodiscard]] int32_t GetNumAtoms() const { return FBFLeng; }
  void SetNumAtoms(int32_t n);
  [[nodiscard]] int32_t NumAtoms() const { return GetNumAtoms(); }

  // Reads give 0 for idx outside 1 to NumAtoms. SetAtNum takes only Z 1 to
  // 103; SetAtWgt and SetAtCnt store the low 8 bits. No write repaints.
  [[nodiscard]] int32_t GetAtNum(int32_t idx) const;
  void SetAtNum(int32_t idx, int32_t value);
  [[nodiscard]] int32_t GetAtWgt(int32_t idx) const;
  void SetAtWgt(int32_t idx, int32_t value);
  [[nodiscard]] int32_t GetAtCnt(int32_t idx) const;
  void SetAtCnt(int32_t idx, int32_t value);
  // Replaces the formula by the entries of Rec (as TCTab::CalcMolecularFormula
  // fills it; a length above 20 is taken as 20) and empties the formula
  // text; repaints like ShowIt.
  void SetFormulaRec(const TFormulaRec& Rec);

  // ---- Parsing -----------------------------------------------------------
  // Reads one entry, [mass number] symbol [count], of Instring from the
  // 1-based position index. Case is ignored, blanks, commas and full stops
  // separate, other characters are skipped. On success AtNr is Z, AtWt the
  // mass number (the element's default when none is given, 2 for "D") and
  // AtNum the count (1 when none or 0 is given); index is left on the
  // character that ended the entry. False when no symbol or an unknown one
  // stands there. Numbers wrap around like 32-bit integers.
  [[nodiscard]] static bool ScanNextFormPart(const std::string& Instring, int32_t& index,
                                             int32_t& AtNr, int32_t& AtWt, int32_t& AtNum);
  // Replaces the entries by those of mform: "Ca(O H)2". A bracket group is
  // multiplied by the number right after its ")", or taken once when no
  // digit follows; brackets do not nest. Counts are stored modulo 256. Reading ends at the first entry that cannot be read or
  // at a 21st entry. FFormulStr is left alone.
  void ScanMolFormula(const std::string& mform);
  // The same without brackets: a "(" or ")" ends the reading.
  void ReadFromString(const std::string& Instring);

  // Writing stores the text (shown by ShowAsText) and parses it with
  // ScanMolFormula; reading gives AsString(1).
  [[nodiscard]] std::string GetMolFormula() const;
  void SetMolFormula(const std::string& Value);
  [[nodiscard]] std::string MolFormula() const { return GetMolFormula(); }

  // ---- Text form ---------------------------------------------------------
  // One entry: style 1 gives mass number, symbol and count ("13C6", "2D2",
  // "16O"), any other style symbol and count ("C6", "D2", "O"). Hydrogen of
  // mass 2 is written "D". Empty for count < 1 or Z outside 1 to 103.
  [[nodiscard]] static std::string ChemElem(int32_t Z, int32_t mass, int32_t count, uint8_t style);
  // All entries, each ChemElem (style = low 8 bits of fmt) followed by one
  // blank; empty for an empty formula.
  [[nodiscard]] std::string AsString(int32_t fmt) const;

  // ---- Weights, comparison -----------------------------------------------
  // Average and exact weights take the element's table value whatever mass
  // number an entry names; the nominal weight uses the mass numbers.
  [[nodiscard]] double ChemMolWgt() const;
  [[nodiscard]] double ExactMolWgt() const;
  [[nodiscard]] int32_t NominalMolWgt() const;
  // Compares the compositions by (Z, mass number) pairs: 0 equal, 1 when
  // OtherFormula is a part of this one, 2 when this one is a part of
  // OtherFormula, -1 otherwise, -2 when either formula is empty.
  [[nodiscard]] int32_t CompareTo(const TMolForm& OtherFormula) const;
  // Empties the entries and the formula text.
  void Clear();
  // Repaints at once, or asks for a repaint when transparent.
  void ShowIt();

  // ---- Formula finder ----------------------------------------------------
  // HighF names the elements with their mass numbers and largest counts,
  // LowF (AtCnt only, same slots) the smallest counts. Restarts the
  // enumeration; always true. A length outside 0 to 20 is taken as 0 or 20.
  bool InitFindFormula(double mass, double tol, const TFormulaRec& LowF, const TFormulaRec& HighF);
  // Steps on to the next combination of counts whose nominal mass equals the
  // target rounded half to even, or whose exact mass lies strictly within
  // the tolerance, and makes it the formula. With CheckPlausibility,
  // combinations with H + F + Cl + Br + I > 2 C + N + 2 are passed over.
  // False when the enumeration is exhausted (the next call starts it anew)
  // or when there are no elements.
  [[nodiscard]] bool FindFormulaNominalMass(bool CheckPlausibility);
  [[nodiscard]] bool FindFormulaExactMass(bool CheckPlausibility);

protected:
  // Copies this component into Dest when this is an instance of Dest's class.
  [[nodiscard]] bool AssignTo(TPersistent* Dest) const override;
  // Draws the formula; sets the control's height from the font first.
  void Paint() override;

private:
  using ByteSlots = std::array<uint8_t, MaxFormulaEntries + 1>;  // index 0 unused

  bool FindFormulaIntern(bool NominalTest, bool CheckPlausibility);
  // Appends one entry; false when the formula is full.
  bool AppendEntry(int32_t Z, int32_t mass, int32_t count);

  TAlignment FAlignment = taCenter;
  TColor FColorBkg = clBtnFace;
  TColor FColorTxt = clBlack;
  int32_t FBFLeng = 0;
  std::array<int32_t, MaxFormulaEntries + 1> FPermutCnt{};
  double FMassBForm = 0.0;
  double FTolBForm = 0.05;
  bool FUseDeuterium = true;
  bool FShowAsText = false;
  bool FTransparent = false;
  std::string FFormulStr;
  ByteSlots FAtNum{};
  ByteSlots FAtWgt{};
  ByteSlots FAtCnt{};
  TIsotVisib FIsotVis = ivSpecial;
  TFormulaRec FLowBForm;
  TFormulaRec FHighBForm;
};

// ---- Formula texts given by users -------------------------------------------
// The parser reads as far as it can and keeps what it read; programs that
// take formulas from people refuse a text that was not read to its end.

// Parses Text into Formula (SetMolFormula). False when the parser did not
// read all of it, blanks at the end aside, or read nothing; Problem then
// shows the text with a mark under the place where reading stopped:
// "formula 'C6 H1x' could not be read past column 5:\n  C6 H1x\n       ^".
[[nodiscard]] VYL_API bool ReadWholeFormula(const std::string& Text, TMolForm& Formula, std::string& Problem);

// Reads bounds of the formula finder, "C0-30 H0-60 13C0-2 Cl4": per item an
// optional mass number, an element symbol and LOW-HIGH, or HIGH alone (LOW
// 0), or nothing (at most one); items are separated by blanks. Low and High
// receive the elements with their mass numbers (the default one where none
// is given) and the smallest and largest counts, as InitFindFormula takes
// them. False with Error set for a bad item ("bad element bound 'X3'
// (write it as C0-30, H60 or 13C0-2)"), more than 20 items or none.
[[nodiscard]] VYL_API bool ReadFormulaBounds(const std::string& Text, TFormulaRec& Low, TFormulaRec& High,
                                             std::string& Error);

}  // namespace vyl
