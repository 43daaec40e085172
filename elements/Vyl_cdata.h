// Element data: constant tables of the elements 1 (hydrogen) to 103
// (lawrencium) and the routines that read them, CAS registry numbers, X-ray
// emission lines for EDX analysis and a dictionary compression of chemical
// names.
//
// Nothing here keeps state or throws (no call raises EInOutError); every
// routine may be called from any thread. An argument outside a table's range
// gives "", 0 or 0.0.
#pragma once

#include <Vyl_export.h>
#include <Vyl_vylbase.h>

#include <cstdint>
#include <string>

namespace vyl {

// ---- Element table -------------------------------------------------------
// Z is the atomic number, 1 to 103; anything else is out of range.

// Symbol ("C", "Cl"), or "" when Z is out of range.
[[nodiscard]] VYL_API std::string CElemSymb(int32_t Z);
// Lower-case English name ("carbon"), or "".
[[nodiscard]] VYL_API std::string CElemName(int32_t Z);
// Z of the element whose symbol equals Symb exactly (case-sensitive, not
// trimmed); 0 when none does. "D" is not a symbol here.
[[nodiscard]] VYL_API int32_t AtomicNumber(const std::string& Symb);
// Mass number of the default isotope (the most abundant stable one, or the
// listed isotope of a radioactive element); 0 when out of range.
[[nodiscard]] VYL_API int32_t IntAtWeight(int32_t Z);
// Exact mass of the default isotope in u; 0.0 when out of range.
[[nodiscard]] VYL_API double ExactAtWeight(int32_t Z);
// Standard atomic weight in u; 0.0 for the twenty elements without one
// (Tc, Pm, Po to Ac, Pa, Np to Lr) and when out of range.
[[nodiscard]] VYL_API double ChemAtWeight(int32_t Z);
// Van der Waals radius in angstrom; 0.0 where none is known and for Z > 53.
[[nodiscard]] VYL_API double VDWRadius(int32_t Z);
// Column (0-17) and row (0-8) of the element in the periodic table; rows 7
// and 8 hold the lanthanides and actinides from column 4 on. Both are 0
// when Z is out of range.
VYL_API void PerSysCoord(int32_t Z, int32_t& Col, int32_t& Row);
// Electrons in the outermost shell, 0 to 8; 0 when out of range.
[[nodiscard]] VYL_API int32_t NumOuterElectrons(int32_t Z);
// Ground-state configuration with a noble-gas core ("[Ar] 3d6 4s2"), or "".
[[nodiscard]] VYL_API std::string ShortElectronConfig(int32_t Z);
// The same with the core written out ("1s2 2s2 2p6 3s2 3p6 3d6 4s2"), or "".
[[nodiscard]] VYL_API std::string FullElectronConfig(int32_t Z);

// ---- CAS registry numbers ------------------------------------------------
// A CAS number is held as one integer of all its digits, the check digit
// last: 7732-18-5 is 7732185. Negative numbers are never valid.

// True when the last digit of n is the right check digit for the others.
[[nodiscard]] VYL_API bool CheckCASNr(int32_t n);
// Text form "7732-18-5" (at least four digits, zeros in front); "" for n < 0.
[[nodiscard]] VYL_API std::string FormatCASNr(int32_t n);
// Reads the text form (blanks around it are ignored). True when the text has
// the form digits-dd-d and a right check digit. When the hyphens stand
// right, n receives the digits read, also if the check digit is wrong, and 0
// if the rest is not a plain decimal number that fits an int32_t; otherwise
// n is left alone.
[[nodiscard]] VYL_API bool ConvertStrToCASNr(const std::string& Text, int32_t& n);

// ---- X-ray emission lines ------------------------------------------------
// K-alpha, L-alpha and M-alpha energies in keV of the elements 4 to 92.

// Lines of element Z: K, L and M receive the energies (0 where the element
// has no line of that series). Returns how many lines it has (0 to 3), or -1
// with all three 0 when Z is outside 4 to 92.
VYL_API int32_t GetEDXLines(int32_t Z, double& K, double& L, double& M);
// All lines with Low <= energy <= High, sorted ascending by energy:
// Energies[i] is a line of element AtNums[i]. Returns the number of lines,
// which is also the length both arrays get.
VYL_API int32_t GetEDXLines(double Low, double High, TDoubleArray& Energies, TIntArray& AtNums);
// The series, 'K', 'L' or 'M', of the line of element Z whose energy is
// Energy exactly as GetEDXLines gives it; 0 when Z has no such line.
[[nodiscard]] VYL_API char EDXSeries(int32_t Z, double Energy);

// ---- Chemical name compression -------------------------------------------
// Frequent name fragments ("methyl", "benz", "ol") are replaced by single
// characters of codes 128 to 255 from a fixed dictionary. Texts are UTF-8
// and work on Unicode code points: a compressed name is valid UTF-8 whose
// characters U+0080 to U+00FF are fragment codes. Malformed UTF-8 in the
// input reads as U+FFFD, one per maximal ill-formed sequence.

// Lower-cases A-Z and replaces every dictionary fragment, longest first.
[[nodiscard]] VYL_API std::string CompressChemName(const std::string& Name);
// Expands every character U+0080 to U+00FF into its fragment; all other
// characters, including those above U+00FF, pass unchanged.
[[nodiscard]] VYL_API std::string DeCompressChemName(const std::string& Text);

}  // namespace vyl
