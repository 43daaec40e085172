// Subcommands of the vylchem tool. Each Add*Command registers one subcommand
// whose callback stores the process exit status in ExitCode:
// 0 all went well, 1 some record failed, a file held no records or an output
// could not be written, 2 usage error or unreadable input.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace vylcli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

void AddDrawCommand(CLI::App& App, int& ExitCode);
void AddDemoCommand(CLI::App& App, int& ExitCode);
void AddElementCommand(CLI::App& App, int& ExitCode);

// What the demo runs: info on files, and a 400x300 picture of a file's first record.
int ReportInfo(const std::vector<std::string>& Files, bool AsJson);
int DrawPicture(const std::string& File, const std::string& Out);
void AddXrayCommand(CLI::App& App, int& ExitCode);
void AddCasCommand(CLI::App& App, int& ExitCode);
void AddNameCommand(CLI::App& App, int& ExitCode);
void AddSearchCommand(CLI::App& App, int& ExitCode);
void AddInfoCommand(CLI::App& App, int& ExitCode);
void AddFormulaCommand(CLI::App& App, int& ExitCode);
void AddFindFormulaCommand(CLI::App& App, int& ExitCode);
void AddConvertCommand(CLI::App& App, int& ExitCode);

}  // namespace vylcli
