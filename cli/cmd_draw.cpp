// vylchem draw FILE -o OUT
#include "commands.h"
#include "output.h"
#include "records.h"

#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_graphics.h>
#include <Vyl_vectorcanvas.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace vylcli {

namespace {

struct DrawOptions {
  std::string File;
  std::string Out;
  std::string Format;
  int RecordNumber = 1;
  std::string Mode = "hetero";
  std::string Size = "300x200";
  int MaxBondLength = 0;
  bool Optimize = false;
  std::string Color = "black";
  std::string Background = "white";
};

// "#rrggbb" or a basic colour name.
bool ParseColor(const std::string& Text, vyl::TColor& Color) {
  static const std::map<std::string, vyl::TColor> kNames = {
      {"black", vyl::clBlack}, {"white", vyl::clWhite}, {"red", vyl::clRed},     {"green", vyl::clGreen},
      {"blue", vyl::clBlue},   {"navy", vyl::clNavy},   {"maroon", vyl::clMaroon}, {"gray", vyl::clGray},
      {"silver", vyl::clSilver}, {"teal", vyl::clTeal}, {"purple", vyl::clPurple}, {"yellow", vyl::clYellow}};
  if (const auto it = kNames.find(Text); it != kNames.end()) {
    Color = it->second;
    return true;
  }
  if (Text.size() != 7 || Text[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(Text[i]))) return false;
  const unsigned long rgb = std::stoul(Text.substr(1), nullptr, 16);
  Color = vyl::RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  return true;
}

std::string Extension(const std::string& Path) {
  const auto dot = Path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : Path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int RunDraw(const DrawOptions& Opt) {
  static const std::map<std::string, vyl::TCGDispMode> kModes = {
      {"skeleton", vyl::dmSkeleton}, {"hetero", vyl::dmHeteroOnly}, {"all", vyl::dmAllAtoms},
      {"numbers", vyl::dmNumbers}};
  int width = 0, height = 0;
  char x = 0;
  int used = 0;
  if (std::sscanf(Opt.Size.c_str(), "%d%c%d%n", &width, &x, &height, &used) != 3 ||
      static_cast<size_t>(used) != Opt.Size.size() || x != 'x' || width < 1 ||
      height < 1 || width > 32767 || height > 32767) {
    PrintError("--size takes WIDTHxHEIGHT in pixels, such as 300x200");
    return kExitUsage;
  }
  vyl::TColor color, background;
  if (!ParseColor(Opt.Color, color) || !ParseColor(Opt.Background, background)) {
    PrintError("colours are #rrggbb or one of black, white, red, green, blue, navy, maroon, gray, silver, "
               "teal, purple, yellow");
    return kExitUsage;
  }
  const std::string ext = Extension(Opt.Out);
  if (ext != "png" && ext != "svg" && ext != "pdf") {
    PrintError(Opt.Out + ": the picture must end in .png, .svg or .pdf");
    return kExitUsage;
  }

  vyl::TForm host;
  host.SetClientSize(width, height);
  host.SetColor(background);
  auto* view = new vyl::TChemGraph(&host);  // owned and freed by the host
  view->SetSuppressPaint(true);
  view->SetParent(&host);
  view->SetBounds(0, 0, width, height);
  view->SetDispMode(kModes.at(Opt.Mode));
  view->SetMolColor(color);
  view->SetColorBakG(background);
  view->SetMaxbondleng(Opt.MaxBondLength);
  vyl::TRecord rec;
  if (const int loaded = LoadRecord(Opt.File, Opt.Format, Opt.RecordNumber, rec); loaded != kExitOk) return loaded;
  view->Structure.CopyFrom(rec.Table);
  if (Opt.Optimize) {
    double minX, minY, maxX, maxY, cx, cy;
    const double bond = view->Structure.CalcMolExtents(minX, minY, maxX, maxY, cx, cy);
    if (bond > 0) view->OptimizeMolShape(static_cast<int32_t>(bond + 0.5));
  }

  bool saved = false;
  if (ext == "png") {
    view->SetSuppressPaint(false);
    host.ProcessPaints();
    saved = host.SaveToPNG(Opt.Out);
  } else {
    vyl::TVectorCanvas canvas(Opt.Out, ext == "svg" ? vyl::vfSVG : vyl::vfPDF, width, height);
    if (canvas.Ok()) {
      canvas.Brush().SetColor(background);
      canvas.FillRect(vyl::TRect{0, 0, width, height});
      const int margin = std::min(width, height) / 20;
      view->ShowMoleculeInABox(canvas, kModes.at(Opt.Mode), margin, margin, width - margin, height - margin,
                               Opt.MaxBondLength);
      saved = canvas.Finish();
    }
  }
  if (!saved) {
    PrintError(Opt.Out + ": cannot write the picture");
    return kExitUsage;
  }
  return kExitOk;
}

}  // namespace

int DrawPicture(const std::string& File, const std::string& Out) {
  DrawOptions opt;
  opt.File = File;
  opt.Out = Out;
  opt.Size = "400x300";
  return RunDraw(opt);
}

void AddDrawCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("draw", "Draw a structure as a PNG, SVG or PDF picture");
  cmd->footer("Example: vylchem draw examples/data/caffeine.mol -o /tmp/caffeine.png --mode hetero --size 400x300");
  auto opt = std::make_shared<DrawOptions>();
  cmd->add_option("FILE", opt->File, "Molfile, SD file or plain-text table; - reads standard input")->required();
  cmd->add_option("-o,--output", opt->Out, "Picture file: .png, .svg or .pdf")->required();
  cmd->add_option("--format", opt->Format, "mol, sdf, contab or ctabg (default: by extension)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_option("--record", opt->RecordNumber, "Record of an SD file to draw (default 1)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--mode", opt->Mode, "Atom labels: skeleton, hetero (default), all or numbers")
      ->check(CLI::IsMember({"skeleton", "hetero", "all", "numbers"}));
  cmd->add_option("--size", opt->Size, "WIDTHxHEIGHT in pixels (default 300x200)");
  cmd->add_option("--max-bond-length", opt->MaxBondLength, "Largest mean bond length in pixels (default: none)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--optimize", opt->Optimize, "Improve the 2-D layout first (random hill climb)");
  cmd->add_option("--color", opt->Color, "Structure colour: #rrggbb or a name (default black)");
  cmd->add_option("--background", opt->Background, "Background colour (default white)");
  cmd->callback([opt, &ExitCode] { ExitCode = RunDraw(*opt); });
}

}  // namespace vylcli
