// vylchem cas TEXT...
#include "commands.h"
#include "output.h"

#include <Vyl_cdata.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace vylcli {

namespace {

// Checks each text on its own and prints a result for every one of them. The status becomes
// kExitFailed if any text is invalid, but the remaining texts are still checked and reported.
int RunCas(const std::vector<std::string>& Texts, bool AsJson) {
  int status = kExitOk;
  for (const auto& text : Texts) {
    int32_t number = 0;
    bool valid = false;
    // Text of one to ten digits only is read as the plain integer form. Anything else, including
    // empty text, goes to ConvertStrToCASNr as the hyphenated form.
    if (!text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos) {
      // std::stoll cannot overflow here, because ten digits always fit a long long.
      const long long value = std::stoll(text);  // the plain integer form, 7732185
      // Ten digits can exceed int32_t. For example, "9999999999" is greater than 2147483647, so it
      // stays invalid and number stays 0.
      if (value <= std::numeric_limits<int32_t>::max()) {
        number = static_cast<int32_t>(value);
        valid = vyl::CheckCASNr(number);
      }
    } else {
      valid = vyl::ConvertStrToCASNr(text, number);
    }
    if (!valid) status = kExitFailed;
    const std::string formatted = valid ? vyl::FormatCASNr(number) : "";
    if (AsJson) {
      PrintJsonLine({{"text", text},
                     {"valid", valid},
                     {"number", valid ? Json(number) : Json(nullptr)},
                     {"cas", valid ? Json(formatted) : Json(nullptr)}});
    } else if (valid) {
      std::printf("%s  valid CAS number %s (%d)\n", text.c_str(), formatted.c_str(), number);
    } else {
      std::printf("%s  not a valid CAS number\n", text.c_str());
    }
  }
  return status;
}

}  // namespace

void AddCasCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("cas", "Check CAS registry numbers (text form 7732-18-5 or digits 7732185)");
  cmd->footer("Example: vylchem cas 7732-18-5 58-08-2");
  auto texts = std::make_shared<std::vector<std::string>>();
  auto json = std::make_shared<bool>(false);
  cmd->add_option("TEXT", *texts, "CAS number")->required();
  cmd->add_flag("--json", *json, "One JSON object per number");
  // The shared_ptrs are captured by copy, so the option storage outlives this function until the
  // callback runs. ExitCode is captured by reference.
  cmd->callback([=, &ExitCode] { ExitCode = RunCas(*texts, *json); });
}

}  // namespace vylcli
