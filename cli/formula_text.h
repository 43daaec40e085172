// Formula texts given on the command line. The library's parser reads as
// far as it can and keeps what it read; the tool refuses a text that was
// not read to its end, showing where reading stopped.
#pragma once

#include <Vyl_cform.h>

#include <string>

namespace vylcli {

// Parses Text into Formula. False when the parser did not read all of it
// (or read nothing); Problem then shows the text with a mark under the
// place where reading stopped.
bool ReadWholeFormula(const std::string& Text, vyl::TMolForm& Formula, std::string& Problem);

}  // namespace vylcli
