// vylchem: element data, formulas and structures from the command line.
#include "commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pieces of large files, about 1 MB each, are made on one thread and freed
  // on another; keep freed memory in the process instead of giving it back
  // and faulting it in again for the next piece.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
  CLI::App app{"vylchem: element data, molecular formulas and structure files"};
  // Set first: subcommands take it over when they are made.
  app.failure_message([](const CLI::App* App, const CLI::Error& Error) {
    return "vylchem: " + CLI::FailureMessage::simple(App, Error);
  });
  app.set_version_flag("--version", std::string("vylchem ") + VYL_CLI_VERSION);
  app.require_subcommand(1);
  app.footer("Run 'vylchem COMMAND --help' for the options and an example of each command.");

  int exitCode = vylcli::kExitOk;
  vylcli::AddInfoCommand(app, exitCode);
  vylcli::AddFormulaCommand(app, exitCode);
  vylcli::AddFindFormulaCommand(app, exitCode);
  vylcli::AddDrawCommand(app, exitCode);
  vylcli::AddDemoCommand(app, exitCode);
  vylcli::AddElementCommand(app, exitCode);
  vylcli::AddXrayCommand(app, exitCode);
  vylcli::AddCasCommand(app, exitCode);
  vylcli::AddNameCommand(app, exitCode);
  vylcli::AddSearchCommand(app, exitCode);
  vylcli::AddConvertCommand(app, exitCode);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? vylcli::kExitOk : vylcli::kExitUsage;
  }
  // Output that went to standard output through stdio is checked here, so
  // that no subcommand reports success after a failed write.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "vylchem: standard output: writing failed (%s)\n", std::strerror(errno));
    return std::max(exitCode, vylcli::kExitFailed);
  }
  return exitCode;
}
