// vylchem find-formula --mass M [--tol T] [--nominal] --elements "C0-30 H0-60" [--plausible] [--limit N]
#include "commands.h"
#include "formula_json.h"
#include "output.h"

#include <Vyl_cform.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

// Tolerance defaults to 0.005. Limit 0 means every formula is listed.
struct FindOptions {
  double Mass = 0.0;
  double Tolerance = 0.005;
  bool Nominal = false;
  std::string Elements;
  bool Plausible = false;
  long Limit = 0;
  bool AsJson = false;
};

int RunFindFormula(const FindOptions& Opt) {
  vyl::TFormulaRec low, high;
  std::string error;
  // The bounds text gives the lowest and highest count of each element. A bad text is a usage
  // error and stops the run before any search.
  if (!vyl::ReadFormulaBounds(Opt.Elements, low, high, error)) {
    PrintError(error);
    return kExitUsage;
  }
  vyl::TMolForm formula;
  // InitFindFormula must come before the Find calls. After that, the same object is asked again
  // and again, and each true result leaves the found formula in it to be printed before the next
  // call.
  formula.InitFindFormula(Opt.Mass, Opt.Tolerance, low, high);
  long found = 0;
  // A limit of 0 or less means no limit. With --limit 3 the loop ends once found reaches 3, even
  // if more formulas fit.
  while (Opt.Limit <= 0 || found < Opt.Limit) {
    // With --nominal the same Mass and Tolerance given to InitFindFormula are matched as a nominal
    // mass instead of an exact one.
    const bool hit = Opt.Nominal ? formula.FindFormulaNominalMass(Opt.Plausible)
                                 : formula.FindFormulaExactMass(Opt.Plausible);
    if (!hit) break;
    ++found;
    if (Opt.AsJson)
      PrintJsonLine({{"formula", FormulaText(formula, 0)},
                     {"entries", FormulaEntries(formula)},
                     {"exact_mw", formula.ExactMolWgt()},
                     {"nominal_mw", formula.NominalMolWgt()}});
    else
      std::printf("%-28s %12s %5d\n", FormulaText(formula, 0).c_str(),
                  FormatNumber(formula.ExactMolWgt(), 5).c_str(), formula.NominalMolWgt());
  }
  // Finding no formula is not an error: the result is still kExitOk with nothing printed.
  return kExitOk;
}

}  // namespace

void AddFindFormulaCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("find-formula", "List the formulas whose mass fits, within element bounds");
  cmd->footer("Example: vylchem find-formula --mass 194.0804 --tol 0.001 --elements \"C0-30 H0-60 N0-5 O0-10\"");
  auto opt = std::make_shared<FindOptions>();
  cmd->add_option("--mass", opt->Mass, "Target mass (exact, or nominal with --nominal)")
      ->required()
      ->check(CLI::NonNegativeNumber);
  cmd->add_option("--tol", opt->Tolerance, "Tolerance of the exact mass (default 0.005)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--nominal", opt->Nominal, "Match the nominal (integer) mass instead");
  cmd->add_option("--elements", opt->Elements, "Bounds such as \"C0-30 H0-60 N0-5 O0-10\"")->required();
  cmd->add_flag("--plausible", opt->Plausible, "Skip formulas with more H + halogens than 2 C + N + 2");
  // NonNegativeNumber rejects a negative limit, so 0 is the only way to ask for all formulas.
  cmd->add_option("--limit", opt->Limit, "Stop after this many formulas (default 0: all)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--json", opt->AsJson, "One JSON object per formula");
  cmd->callback([opt, &ExitCode] { ExitCode = RunFindFormula(*opt); });
}

}  // namespace vylcli
