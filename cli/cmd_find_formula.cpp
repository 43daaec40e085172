// vylchem find-formula --mass M [--tol T] [--nominal] --elements "C0-30 H0-60" [--plausible] [--limit N]
#include "commands.h"
#include "formula_json.h"
#include "output.h"

#include <Vyl_cdata.h>
#include <Vyl_cform.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace vylcli {

namespace {

struct FindOptions {
  double Mass = 0.0;
  double Tolerance = 0.005;
  bool Nominal = false;
  std::string Elements;
  bool Plausible = false;
  long Limit = 0;
  bool AsJson = false;
};

// Reads "C0-30 H0-60 13C0-2 Cl4" (optional mass number, symbol, LOW-HIGH or
// just HIGH) into the finder's bounds; false with Error set on a bad item.
bool ParseBounds(const std::string& Text, vyl::TFormulaRec& Low, vyl::TFormulaRec& High, std::string& Error) {
  std::istringstream items(Text);
  std::string item;
  Low = High = vyl::TFormulaRec{};
  while (items >> item) {
    size_t i = 0;
    int mass = 0;
    while (i < item.size() && std::isdigit(static_cast<unsigned char>(item[i]))) mass = mass * 10 + (item[i++] - '0');
    std::string symbol;
    if (i < item.size() && std::isupper(static_cast<unsigned char>(item[i]))) symbol += item[i++];
    if (i < item.size() && std::islower(static_cast<unsigned char>(item[i]))) symbol += item[i++];
    int lo = 0, hi = -1;
    const std::string range = item.substr(i);
    const auto dash = range.find('-');
    try {
      if (range.empty()) {
        hi = 1;
      } else if (dash == std::string::npos) {
        hi = std::stoi(range);
      } else {
        lo = std::stoi(range.substr(0, dash));
        hi = std::stoi(range.substr(dash + 1));
      }
    } catch (const std::exception&) {
      hi = -1;
    }
    const int z = vyl::AtomicNumber(symbol);
    if (z == 0 || lo < 0 || hi < lo || hi > 255 || mass > 255 ||
        range.find_first_not_of("0123456789-") != std::string::npos) {
      Error = "bad element bound '" + item + "' (write it as C0-30, H60 or 13C0-2)";
      return false;
    }
    if (High.FLeng == vyl::MaxFormulaEntries) {
      Error = "at most 20 elements";
      return false;
    }
    const auto slot = static_cast<size_t>(++High.FLeng);
    Low.FLeng = High.FLeng;
    High.AtNum[slot] = Low.AtNum[slot] = static_cast<uint8_t>(z);
    High.AtWgt[slot] = Low.AtWgt[slot] = static_cast<uint8_t>(mass != 0 ? mass : vyl::IntAtWeight(z));
    High.AtCnt[slot] = static_cast<uint8_t>(hi);
    Low.AtCnt[slot] = static_cast<uint8_t>(lo);
  }
  if (High.FLeng == 0) {
    Error = "no elements given";
    return false;
  }
  return true;
}

int RunFindFormula(const FindOptions& Opt) {
  vyl::TFormulaRec low, high;
  std::string error;
  if (!ParseBounds(Opt.Elements, low, high, error)) {
    PrintError(error);
    return kExitUsage;
  }
  vyl::TMolForm formula;
  formula.InitFindFormula(Opt.Mass, Opt.Tolerance, low, high);
  long found = 0;
  while (Opt.Limit <= 0 || found < Opt.Limit) {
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
  cmd->add_option("--limit", opt->Limit, "Stop after this many formulas (default 0: all)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--json", opt->AsJson, "One JSON object per formula");
  cmd->callback([opt, &ExitCode] { ExitCode = RunFindFormula(*opt); });
}

}  // namespace vylcli
