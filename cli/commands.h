// Subcommands of the vylchem tool. Each Add*Command registers one subcommand
// whose callback stores the process exit status in ExitCode:
// 0 all went well, 1 some record failed, 2 usage error or unreadable input.
#pragma once

#include <CLI/CLI.hpp>

namespace vylcli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRecordFailed = 1;
inline constexpr int kExitUsage = 2;

void AddElementCommand(CLI::App& App, int& ExitCode);
void AddXrayCommand(CLI::App& App, int& ExitCode);
void AddCasCommand(CLI::App& App, int& ExitCode);
void AddNameCommand(CLI::App& App, int& ExitCode);
void AddSearchCommand(CLI::App& App, int& ExitCode);
void AddInfoCommand(CLI::App& App, int& ExitCode);
void AddFormulaCommand(CLI::App& App, int& ExitCode);
void AddFindFormulaCommand(CLI::App& App, int& ExitCode);
void AddConvertCommand(CLI::App& App, int& ExitCode);

}  // namespace vylcli
