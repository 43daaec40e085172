// vylchem formula TEXT... [--compare OTHER]
#include "commands.h"
#include "formula_json.h"
#include "output.h"

#include <Vyl_cform.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vylcli {

namespace {

struct FormulaOptions {
  std::vector<std::string> Texts;
  std::string Compare;
  bool AsJson = false;
};

// The --compare text and every formula are parsed before any output. The first text that fails
// returns kExitUsage with nothing printed to standard output.
int RunFormula(const FormulaOptions& Opt) {
  // Every text is checked before anything is printed.
  std::string problem;
  vyl::TMolForm other;
  // other stays default-constructed without --compare, and it is used only when Compare is
  // non-empty.
  if (!Opt.Compare.empty() && !vyl::ReadWholeFormula(Opt.Compare, other, problem)) {
    PrintError(problem);
    return kExitUsage;
  }
  // One formula is made per text up front, so index i pairs Texts[i] with formulas[i] in both
  // loops.
  std::vector<vyl::TMolForm> formulas(Opt.Texts.size());
  for (size_t i = 0; i < Opt.Texts.size(); ++i)
    if (!vyl::ReadWholeFormula(Opt.Texts[i], formulas[i], problem)) {
      PrintError(problem);
      return kExitUsage;
    }
  for (size_t i = 0; i < Opt.Texts.size(); ++i) {
    const std::string& text = Opt.Texts[i];
    const vyl::TMolForm& formula = formulas[i];
    if (Opt.AsJson) {
      Json out = {{"text", text},
                  {"entries", FormulaEntries(formula)},
                  {"as_string0", formula.AsString(0)},
                  {"as_string1", formula.AsString(1)},
                  {"mw", formula.ChemMolWgt()},
                  {"exact_mw", formula.ExactMolWgt()},
                  {"nominal_mw", formula.NominalMolWgt()}};
      // The raw CompareTo code goes into JSON only when --compare was given.
      if (!Opt.Compare.empty()) out["compare"] = formula.CompareTo(other);
      PrintJsonLine(out);
      continue;
    }
    // FormulaText with 0 gives the plain form, and with 1 the form labelled "isotopes" below, just
    // as AsString(0) and AsString(1) do in JSON.
    std::printf("%s\n", FormulaText(formula, 0).c_str());
    std::printf("  isotopes     %s\n", FormulaText(formula, 1).c_str());
    std::printf("  weight       %s\n", FormatNumber(formula.ChemMolWgt(), 4).c_str());
    std::printf("  exact mass   %s\n", FormatNumber(formula.ExactMolWgt(), 6).c_str());
    std::printf("  nominal mass %d\n", formula.NominalMolWgt());
    if (!Opt.Compare.empty()) {
      const int c = formula.CompareTo(other);
      // The codes map as 0 same, 1 contains, 2 is part of, -1 differs. Any other value is printed
      // as the empty-formula case, and the number itself follows in parentheses.
      const char* verdict = c == 0   ? "the same composition as"
                            : c == 1 ? "contains"
                            : c == 2 ? "is part of"
                            : c == -1 ? "differs from"
                                      : "cannot be compared with (empty formula)";
      std::printf("  compare      %s %s (%d)\n", verdict, Opt.Compare.c_str(), c);
    }
  }
  return kExitOk;
}

}  // namespace

void AddFormulaCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("formula", "Parse, print and weigh molecular formulas");
  cmd->footer("Example: vylchem formula 'C6 H12 O6' '13C6 H12 O6' --compare 'C6H12O6' --json");
  auto opt = std::make_shared<FormulaOptions>();
  // required() makes at least one TEXT mandatory, so the loops never run over an empty list from
  // the command line.
  cmd->add_option("TEXT", opt->Texts, "Formula text such as 'C2 H5 O H' or 'Ca(O H)2'")->required();
  cmd->add_option("--compare", opt->Compare, "Compare each formula's composition with this one");
  cmd->add_flag("--json", opt->AsJson, "One JSON object per formula");
  cmd->callback([opt, &ExitCode] { ExitCode = RunFormula(*opt); });
}

}  // namespace vylcli
