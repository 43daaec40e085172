// SMILES text in and out of a connection table.
//
// Reading (OpenSMILES): organic-subset and bracket atoms (isotope, element,
// hydrogen count, charge; atom classes are read and dropped), the bonds
// - = # : and aromatic lower-case atoms, branches, ring closures 0-9 and
// %10-%99, and dot-separated parts. The table holds no stereo: the marks @,
// @@ (and @TH1, @AL2, ...), / and \ are read and dropped, / and \ as single
// bonds. Reading stops at the first blank (a space, a tab or a line end):
// what follows is a name, which the caller handles.
//
// Aromatic atoms become a Kekulé structure of single and double bonds (types
// 1 and 2), so that the hydrogen rule and every other part of the library
// see ordinary bonds. An aromatic bond that lies in no ring is single.
//
// Hydrogens. The table counts an atom's hydrogens with its valence rule
// (TCTab::NrHAtoms): the standard valence less the bond orders, plus the
// charge, plus hydrogen atoms bonded to it. Where that count differs from
// the hydrogens the SMILES gives an atom (its implicit hydrogens, or the
// count in its brackets), the atom's hydrogens are stored as hydrogen atoms
// of the table bonded to it: for an atom whose bonds reach its valence the
// rule then counts exactly those. [CH4], [NH4+] and [13CH4] need none;
// [SH3] and [BH4-] are stored with their hydrogens as atoms. The rule can
// never count fewer hydrogens than the valence leaves room for, so an atom
// with fewer (a radical such as [CH3] or [O], a carbene [CH2], a carbenium
// ion [CH3+], a charged isocyanide [N+]#[C-]) cannot be held and is an
// error. The formula and weight of the table (CalcMolecularFormula,
// CalcChemMolWeight) are then those of the SMILES, with two limits of the
// table: hydrogen atoms count with mass number 1 ([2H]C gives C H4), and
// hydrogen atoms bonded to no other element ([H][H], [H+]) are not counted.
//
// Writing gives a canonical SMILES: the same text for the same molecule
// whatever the order of its atoms. See WriteSmiles.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_cstruct.h>
#include <Vyl_export.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vyl {

// Where and why a SMILES could not be read. Column is 1-based into the
// text given to ReadSmiles.
struct TSmilesError {
  int32_t Column = 0;
  std::string Message;
};

// Reads one SMILES into Table. On success the table holds the molecule
// without coordinates (all 0), StrucName empty, AtWeight the element's
// default mass number unless an isotope is given, and the result is true.
// On failure Table is left cleared and Error names the column and the
// fault: "empty SMILES", "unknown symbol", "more than 63 atoms", "element
// above 103", "bad bracket atom", "unclosed ring", "unclosed branch",
// "unopened branch", "bond without atom", "ring bond to itself", "atoms
// bonded twice", "ring bond types disagree", "quadruple bond", "more than
// 10 bonds on an atom", "aromatic part cannot be kekulized", "hydrogens the
// table cannot hold", "unexpected character". OnChange is notified by the
// table's Clear, once, as by the other readers.
[[nodiscard]] VYL_API bool ReadSmiles(std::string_view Text, TCTab& Table, TSmilesError& Error);

// A canonical SMILES of Table. The same molecule gives the same text
// whatever the order of its atoms and bond lists, and whichever Kekulé
// structure its rings are drawn in: aromatic rings are found in the bonds
// (type 4, or single and double bonds that alternate around a ring of 4n+2
// pi electrons) and written in lower case. Hydrogens are those of the
// table's rule; hydrogen atoms bonded to one other atom are written as that
// atom's hydrogen count, so a table with and without explicit hydrogens
// gives the same text. Charges, isotopes (a mass number other than the
// element's default) and hydrogen counts the organic subset would not give
// go into brackets. Atoms without an element are written "*". Reading the
// text back gives the same molecule. An empty table gives "".
[[nodiscard]] VYL_API std::string WriteSmiles(const TCTab& Table);

}  // namespace vyl
