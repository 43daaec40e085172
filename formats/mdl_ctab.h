// Pieces of the MDL CTAB block shared by the molfile readers and the SD file
// reader: fixed-column fields, the counts line, the atom fields, bond lines
// and the rescaling of coordinates into drawing units.
#pragma once

#include "Vyl_cstruct.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyl::mdl {

using AtomEntries = std::array<CTElem, MaxAtoms + 1>;

// The readers of this folder fill a table's entries and name directly, so
// that no setter notifies once per atom.
struct TableAccess {
  static AtomEntries& Entries(TCTab& Tab) { return Tab.FAtomEntries; }
  static void SetName(TCTab& Tab, std::string Name) { Tab.FStrucName = std::move(Name); }
};

// Coordinates of the atom lines, kept aside until the block is complete;
// an atom whose line was never read stays at the origin.
using RawCoords = std::array<std::array<double, 3>, MaxAtoms + 1>;

// Text of the 1-based columns From to To of Line; a shorter line gives a
// shorter or empty field.
[[nodiscard]] std::string_view Columns(std::string_view Line, size_t From, size_t To);

// Numbers of a fixed-column field. Leading blanks are skipped and the number
// that starts there is taken, whatever follows it ("12ab" gives 12); a field
// that does not start with a number gives 0. Reals use a point and may carry
// an exponent; "inf", "nan" and values out of the double range give 0.
[[nodiscard]] int32_t IntField(std::string_view Field);
[[nodiscard]] double RealField(std::string_view Field);

// Counts line: atoms in columns 1-3, bonds in columns 4-6.
void ParseCountsLine(std::string_view Line, int32_t& NAtoms, int32_t& NBonds);

// One entry of a property line: an atom and its value.
struct AtomValue {
  int32_t Atom = 0;
  int32_t Value = 0;
  int64_t Line = 0;  // where the entry stood
};

// What a record reader learns from a CTAB read besides the table: the lines
// a table does not hold, the coordinates as the file gave them, and the
// first thing that went wrong with the line it stood in. Line numbers count
// from 1 at the first line the reader read.
struct CTabReport {
  std::string ProgramLine;  // the molfile header's second and third lines
  std::string Comment;
  bool Chiral = false;      // counts line columns 13-15 hold 1
  RawCoords Raw{};
  int32_t AtomsRead = 0;    // atom lines read
  std::vector<AtomValue> Radicals;  // "M  RAD" entries, which the table cannot hold
  int64_t ProblemLine = 0;
  std::string Problem;      // empty when all went well

  // Keeps the first problem only.
  void Fail(int64_t Line, std::string What);
};

// Why a counts line gives no table: a V3000 block, or an atom count outside
// 1 to 63.
[[nodiscard]] std::string CountsProblem(std::string_view CountsLine, int32_t AtomCount);
// Why a bond line makes a read fail.
[[nodiscard]] std::string BondTypeProblem(int32_t Typ);
// Columns 13-15 of a counts line: the chiral flag.
[[nodiscard]] bool ChiralFlag(std::string_view CountsLine);

// The text without leading and trailing blanks (codes up to 32).
[[nodiscard]] std::string_view TrimBlanks(std::string_view Text);

// Element, mass number and charge of one atom line. Symbol is looked up as
// it stands (trim it first); the mass number is the element's default one
// plus MassDiff, wrapped into the byte; ChargeCode follows the CTfile codes.
void SetAtomFields(CTElem& AE, std::string_view Symbol, int32_t MassDiff, int32_t ChargeCode);

// The mass number that AE.AtWeight stands for: the byte wraps, so the value
// nearest the element's default mass number is meant. 0 means no isotope.
[[nodiscard]] int MassNumber(const CTElem& AE);

// Charge of a CTfile charge code: 1 to 7 mean +3 to -3 (4, the doublet
// radical, means 0); any other code is taken as the charge itself.
[[nodiscard]] int8_t ChargeFromCode(int32_t Code);

// Enters one bond line on the first atom's side. A type above 4 is entered
// as single and clears Result. A line naming an atom outside 1 to AtomCount
// is ignored, so no bond ever points past the block's atoms.
void EnterBondLine(TCTab& Tab, int32_t AtomCount, int32_t First, int32_t Second, int32_t Typ,
                   bool& Result);

// Moves and scales the raw coordinates of atoms 1 to AtomCount into
// non-negative whole drawing units of at most 32767 and stores them.
void RescaleCoords(AtomEntries& Entries, const RawCoords& Raw, int32_t AtomCount);

}  // namespace vyl::mdl
