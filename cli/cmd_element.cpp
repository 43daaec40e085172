// vylchem element SYMBOL|Z...
#include "commands.h"
#include "output.h"

#include <Vyl_cdata.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vylcli {

namespace {

// Z of a symbol or of a decimal atomic number; 0 when it names no element.
int ElementFromText(const std::string& Text) {
  // The symbol lookup runs first. The text is read as a number only when that lookup returns 0, so
  // "Cl" and "17" both give 17.
  if (int z = vyl::AtomicNumber(Text); z != 0) return z;
  // Only one to three decimal digits reach std::stoi. This means a sign, letters, an empty text or
  // an overlong number such as "99999999999" returns 0 here instead of making stoi throw.
  if (Text.empty() || Text.size() > 3 || Text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int z = std::stoi(Text);
  // A number counts only when the library has a symbol for it, so "0" or "999" gives 0 just like
  // an unknown symbol.
  return vyl::CElemSymb(z).empty() ? 0 : z;
}

// Each name is reported in turn. A name that gives no element prints an error and sets
// kExitFailed, but the loop goes on, so in "Fe X 6" both Fe and C are still shown and the result
// is 1.
int RunElement(const std::vector<std::string>& Names, bool AsJson) {
  int status = kExitOk;
  for (const auto& name : Names) {
    const int z = ElementFromText(name);
    if (z == 0) {
      PrintError("'" + name + "' names no element (use a symbol such as Cl or a number 1 to 103)");
      status = kExitFailed;
      continue;
    }
    // PerSysCoord fills col and row through its reference arguments, and both output forms use
    // them.
    int col = 0, row = 0;
    vyl::PerSysCoord(z, col, row);
    if (AsJson) {
      // JSON carries the library values unrounded, while the text form below rounds them with
      // FormatNumber.
      PrintJsonLine({{"z", z},
                     {"symbol", vyl::CElemSymb(z)},
                     {"name", vyl::CElemName(z)},
                     {"mass_number", vyl::IntAtWeight(z)},
                     {"exact_mass", vyl::ExactAtWeight(z)},
                     {"atomic_weight", vyl::ChemAtWeight(z)},
                     {"configuration", vyl::ShortElectronConfig(z)},
                     {"full_configuration", vyl::FullElectronConfig(z)},
                     {"outer_electrons", vyl::NumOuterElectrons(z)},
                     {"column", col},
                     {"row", row},
                     {"vdw_radius", vyl::VDWRadius(z)}});
      // This skips the text block, so JSON output is one line per element and nothing else.
      continue;
    }
    std::printf("%d %s %s\n", z, vyl::CElemSymb(z).c_str(), vyl::CElemName(z).c_str());
    std::printf("  mass number        %d\n", vyl::IntAtWeight(z));
    // FormatNumber drops trailing zeros, so a value of 12.0 at 6 decimals prints as "12".
    std::printf("  exact mass         %s u\n", FormatNumber(vyl::ExactAtWeight(z), 6).c_str());
    std::printf("  atomic weight      %s u\n", FormatNumber(vyl::ChemAtWeight(z), 4).c_str());
    std::printf("  configuration      %s\n", vyl::ShortElectronConfig(z).c_str());
    std::printf("  full configuration %s\n", vyl::FullElectronConfig(z).c_str());
    std::printf("  outer electrons    %d\n", vyl::NumOuterElectrons(z));
    std::printf("  table position     column %d, row %d\n", col, row);
    std::printf("  van der Waals      %s A\n", FormatNumber(vyl::VDWRadius(z), 2).c_str());
  }
  return status;
}

}  // namespace

// The option values live in shared_ptr storage that the callback captures, so they outlive this
// function. CLI11 fills them during parse, and then the callback reads them. ExitCode is captured
// by reference and must outlive the parse.
void AddElementCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("element", "Element data by symbol or atomic number");
  cmd->footer("Example: vylchem element Fe 6 --json");
  auto names = std::make_shared<std::vector<std::string>>();
  auto json = std::make_shared<bool>(false);
  cmd->add_option("ELEMENT", *names, "Symbol (Cl) or atomic number (17)")->required();
  cmd->add_flag("--json", *json, "One JSON object per element");
  cmd->callback([names, json, &ExitCode] { ExitCode = RunElement(*names, *json); });
}

}  // namespace vylcli
