// Text of the MDL writers, built apart from the time of day so that it can
// be checked to the character. The Put forms write to a sink, so that the
// file and stream writers need no string of their own.
#pragma once

#include "Vyl_cstruct.h"
#include "text_out.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace vyl::mdl {

// V2000 CTAB block: counts line, atom block, bond block, "M  CHG" and
// "M  ISO" lines, "M  END". Every line ends in LF.
void PutCTab(textout::TextSink& Out, const TCTab& Tab);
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

// A whole molfile: name line, program line, comment line, CTAB block.
void PutMolfile(textout::TextSink& Out, const TCTab& Tab, std::string_view User, std::string_view ProgName,
                int32_t Regnum, std::string_view Comment, const std::tm& Time);
[[nodiscard]] std::string MolfileText(const TCTab& Tab, std::string_view User, std::string_view ProgName,
                                      int32_t Regnum, std::string_view Comment, const std::tm& Time);

}  // namespace vyl::mdl
