// vylchem demo: info and a picture of a bundled example molecule.
#include "commands.h"
#include "output.h"

#include <demo_molecule.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace vylcli {

namespace {

// Writes the bundled molfile into Dir, reports info on it, then draws it as PNG and SVG. The
// status is the largest code of the steps, and each later step still runs after an earlier one
// fails.
int RunDemo(const std::string& Dir) {
  std::error_code ec;
  // Errors here are ignored; a directory that cannot be made shows up as the write failure below.
  std::filesystem::create_directories(Dir, ec);
  const std::filesystem::path dir = std::filesystem::absolute(Dir, ec);
  const std::string mol = (dir / "caffeine.mol").string();
  {
    std::ofstream out(mol, std::ios::binary);
    out << kDemoMolfile;
    // Closing first makes a failed flush visible in the stream state checked next.
    out.close();
    if (!out) {
      PrintError(mol + ": cannot write the example molecule");
      return kExitFailed;
    }
  }
  std::printf("== vylchem info %s\n", mol.c_str());
  // Flushing stdout makes the header appear before anything ReportInfo prints.
  std::fflush(stdout);
  int status = ReportInfo({mol}, false);
  const std::string png = (dir / "caffeine.png").string();
  const std::string svg = (dir / "caffeine.svg").string();
  std::printf("\n== vylchem draw %s -o %s\n", mol.c_str(), png.c_str());
  std::fflush(stdout);
  // DrawPicture draws at 400x300 with the other DrawOptions defaults.
  status = std::max(status, DrawPicture(mol, png));
  status = std::max(status, DrawPicture(mol, svg));
  if (status == kExitOk) std::printf("The picture is in %s (and as SVG in %s).\n", png.c_str(), svg.c_str());
  return status;
}

}  // namespace

void AddDemoCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("demo", "Show info and a picture of a bundled example molecule (caffeine)");
  cmd->footer("Example: vylchem demo --dir /tmp/vylchem-demo");
  // The default folder is relative to the current directory and is made absolute in RunDemo.
  auto dir = std::make_shared<std::string>("vylchem-demo");
  cmd->add_option("--dir", *dir, "Folder for the example molecule and its pictures (default ./vylchem-demo)");
  cmd->callback([dir, &ExitCode] { ExitCode = RunDemo(*dir); });
}

}  // namespace vylcli
