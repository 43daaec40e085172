// vylchem name compress|expand TEXT
#include "commands.h"
#include "output.h"

#include <Vyl_cdata.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

// Fragment codes 128 to 159 are C1 control characters that a terminal may act
// on; human output writes them as \u0080 to \u009f, and expand reads that back.
std::string EscapeControls(const std::string& Text) {
  std::string out;
  for (size_t i = 0; i < Text.size(); ++i) {
    const auto c = static_cast<unsigned char>(Text[i]);
    // The second byte must exist, so a C2 at the very end is copied unchanged.
    if (c == 0xC2 && i + 1 < Text.size() && static_cast<unsigned char>(Text[i + 1]) < 0xA0 &&
        static_cast<unsigned char>(Text[i + 1]) >= 0x80) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(Text[i + 1]));
      out += buf;
      ++i;
    } else {
      out += Text[i];
    }
  }
  return out;
}

std::string UnescapeControls(const std::string& Text) {
  std::string out;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text.compare(i, 4, "\\u00") == 0 && i + 6 <= Text.size()) {
      const std::string hex = Text.substr(i + 4, 2);
      if (hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
        const int code = std::stoi(hex, nullptr, 16);
        if (code >= 0x80) {  // as UTF-8: C2 80 .. C3 BF
          out += static_cast<char>(0xC0 | (code >> 6));
          out += static_cast<char>(0x80 | (code & 0x3F));
          // Together with the loop's ++i this skips all six characters of the escape.
          i += 5;
          continue;
        }
      }
    }
    out += Text[i];
  }
  return out;
}

int RunName(const std::string& Mode, const std::vector<std::string>& Texts, bool AsJson) {
  for (const auto& text : Texts) {
    const bool compress = Mode == "compress";
    const std::string result =
        compress ? vyl::CompressChemName(text) : vyl::DeCompressChemName(UnescapeControls(text));
    if (AsJson)
      PrintJsonLine({{"text", text}, {"mode", Mode}, {"result", result}});
    else
      std::printf("%s\n", compress ? EscapeControls(result).c_str() : result.c_str());
  }
  return kExitOk;
}

}  // namespace

void AddNameCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("name", "Compress a chemical name into dictionary codes, or expand it");
  cmd->footer("Example: vylchem name compress 2-methylpropan-1-ol");
  auto mode = std::make_shared<std::string>();
  auto texts = std::make_shared<std::vector<std::string>>();
  auto json = std::make_shared<bool>(false);
  cmd->add_option("MODE", *mode, "compress or expand")->required()->check(CLI::IsMember({"compress", "expand"}));
  cmd->add_option("TEXT", *texts, "Name (UTF-8)")->required();
  cmd->add_flag("--json", *json, "One JSON object per name");
  cmd->callback([=, &ExitCode] { ExitCode = RunName(*mode, *texts, *json); });
}

}  // namespace vylcli
