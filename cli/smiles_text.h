// SMILES given on the command line.
#pragma once

#include <Vyl_cstruct.h>

#include <string>

namespace vylcli {

// Reads Text into Table; a name after a blank may follow, as on a line of
// a SMILES file. False when it cannot be read; Problem then says why and
// shows the text with a mark under the column at fault.
bool ReadSmilesText(const std::string& Text, vyl::TCTab& Table, std::string& Problem);

}  // namespace vylcli
