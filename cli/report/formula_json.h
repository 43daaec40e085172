// Formula-related JSON pieces shared by several subcommands.
#pragma once

#include "output.h"

#include <Vyl_cform.h>

#include <string>

namespace vylcli {

// [[Z, mass number, count], ...] of every entry.
Json FormulaEntries(const vyl::TMolForm& Formula);
// AsString(Style) without its trailing blank.
std::string FormulaText(const vyl::TMolForm& Formula, int Style);

}  // namespace vylcli
