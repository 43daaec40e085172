// vylchem xray LOW HIGH | vylchem xray --element Z
#include "commands.h"
#include "output.h"

#include <Vyl_cdata.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

// Each emission line is one JSON object or one text row: the energy rounded to 3 decimals, the
// symbol and the series letter.
void PrintLine(int Z, const std::string& Series, double Energy, bool AsJson) {
  if (AsJson)
    PrintJsonLine({{"z", Z}, {"symbol", vyl::CElemSymb(Z)}, {"series", Series}, {"kev", Energy}});
  else
    std::printf("%8s keV  %-2s %s\n", FormatNumber(Energy, 3).c_str(), vyl::CElemSymb(Z).c_str(), Series.c_str());
}

int RunXray(const std::vector<double>& Window, const std::string& Element, bool AsJson) {
  // --element takes precedence, and any energy window is then ignored.
  if (!Element.empty()) {
    int z = vyl::AtomicNumber(Element);
    // When the symbol lookup gives 0, up to three digits are read as an atomic number, so "Fe" and
    // "26" both work. The size limit keeps stoi from overflowing.
    if (z == 0 && Element.find_first_not_of("0123456789") == std::string::npos && Element.size() <= 3)
      z = std::stoi(Element);
    double k = 0, l = 0, m = 0;
    // A negative result means the element has no lines, and it is reported as a failure rather
    // than a usage error.
    if (vyl::GetEDXLines(z, k, l, m) < 0) {
      PrintError("no X-ray lines for '" + Element + "' (elements 4 to 92 have them)");
      return kExitFailed;
    }
    const std::pair<const char*, double> lines[] = {{"K", k}, {"L", l}, {"M", m}};
    for (const auto& [series, energy] : lines)
      if (energy > 0) PrintLine(z, series, energy, AsJson);
    return kExitOk;
  }
  // expected(2) means the window is either absent or both values; an absent window without
  // --element ends here.
  if (Window.size() != 2) {
    PrintError("give an energy window LOW HIGH in keV, or --element");
    return kExitUsage;
  }
  vyl::TDoubleArray energies;
  vyl::TIntArray elements;
  // The n results come as two parallel arrays: energies[i] belongs to elements[i].
  const int n = vyl::GetEDXLines(Window[0], Window[1], energies, elements);
  for (int i = 0; i < n; ++i) {
    const int z = elements[static_cast<size_t>(i)];
    const double e = energies[static_cast<size_t>(i)];
    // A series of 0 prints as "?" rather than an empty field.
    const char series = vyl::EDXSeries(z, e);
    PrintLine(z, series != 0 ? std::string(1, series) : "?", e, AsJson);
  }
  return kExitOk;
}

}  // namespace

void AddXrayCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("xray", "X-ray emission lines in an energy window, or of one element");
  cmd->footer("Example: vylchem xray 6.3 6.5\n         vylchem xray --element Fe");
  auto window = std::make_shared<std::vector<double>>();
  auto element = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  cmd->add_option("LOW HIGH", *window, "Energy window in keV")->expected(2);
  cmd->add_option("--element", *element, "Symbol or atomic number of one element");
  cmd->add_flag("--json", *json, "One JSON object per line");
  // [=] copies the shared_ptrs, so the option storage lives as long as the callback.
  cmd->callback([=, &ExitCode] { ExitCode = RunXray(*window, *element, *json); });
}

}  // namespace vylcli
