/*
 * Reads a SMILES string and, when that fails, builds a message with a caret under the failing
 * column.
 */
#include "smiles_text.h"

#include <Vyl_smiles.h>

#include <algorithm>

namespace vylcli {

bool ReadSmilesText(const std::string& Text, vyl::TCTab& Table, std::string& Problem) {
  vyl::TSmilesError error;
  if (vyl::ReadSmiles(Text, Table, error)) return true;
  // Column is 1-based and clamped to 1..size+1. Column 0 therefore marks the first character, and
  // one past the end marks the spot just after the text.
  const size_t mark = static_cast<size_t>(std::clamp<int64_t>(error.Column, 1, int64_t(Text.size()) + 1) - 1);
  Problem = "SMILES '" + Text + "' could not be read: column " + std::to_string(error.Column) + ": " +
            error.Message + "\n  " + Text + "\n  " + std::string(mark, ' ') + "^";
  return false;
}

}  // namespace vylcli
