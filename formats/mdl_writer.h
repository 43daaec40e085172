// Text of the MDL writers, built apart from the time of day so that it can
// be checked to the character. The Put forms write to a sink, so that the
// file and stream writers need no string of their own.
#pragma once

#include "Vyl_cstruct.h"
#include "text_out.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyl::mdl {

// What a writer of a record read from a file adds to the table: the
// coordinates as the file gave them (used when there is one per atom; the
// table's own otherwise), the counts line's chiral flag and the "M  RAD"
// entries (atom, value) that the table cannot hold.
struct CTabExtras {
  const std::vector<std::array<double, 3>>* Coords = nullptr;
  bool Chiral = false;
  const std::vector<std::pair<int32_t, int32_t>>* Radicals = nullptr;
  std::string_view Dimension;  // "2D" or "3D" for the program line; "" to tell by the z coordinates
};

// V2000 CTAB block: counts line, atom block, bond block, "M  CHG", "M  ISO"
// and "M  RAD" lines, "M  END". Every line ends in LF.
void PutCTab(textout::TextSink& Out, const TCTab& Tab, const CTabExtras& Extras = {});
[[nodiscard]] std::string CTabText(const TCTab& Tab);

// The program line of the molfile header, in the CTfile layout
//   IIPPPPPPPPMMDDYYHHmmddSSssssssssssEEEEEEEEEEEERRRRRR
// II the first two characters of User, PPPPPPPP ProgName, MMDDYYHHmm the
// time, dd "2D" or "3D", SS and the ten columns after it the scaling factors
// (1 and 1.00000), twelve columns of energy (0.00000), RRRRRR the registry
// number (0 when it does not fit six digits).
void PutProgramLine(textout::TextSink& Out, std::string_view User, std::string_view ProgName, const std::tm& Time,
                    bool ThreeD, int32_t Regnum);
[[nodiscard]] std::string ProgramLine(std::string_view User, std::string_view ProgName, const std::tm& Time,
                                      bool ThreeD, int32_t Regnum);

// A whole molfile: name line, program line, comment line, CTAB block. The
// program line says "3D" when some z coordinate is not 0.
void PutMolfile(textout::TextSink& Out, const TCTab& Tab, std::string_view User, std::string_view ProgName,
                int32_t Regnum, std::string_view Comment, const std::tm& Time, const CTabExtras& Extras = {});
// True when the extras' coordinates, or else the table's, leave the plane z = 0.
[[nodiscard]] bool HasZ(const TCTab& Tab, const CTabExtras& Extras);
[[nodiscard]] std::string MolfileText(const TCTab& Tab, std::string_view User, std::string_view ProgName,
                                      int32_t Regnum, std::string_view Comment, const std::tm& Time);

}  // namespace vyl::mdl
