// vylchem draw FILE -o OUT, vylchem draw --smiles TEXT -o OUT
#include "commands.h"
#include "output.h"
#include "records.h"

#include <Vyl_bytestreams.h>
#include <Vyl_graphics.h>
#include <Vyl_picture.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vylcli {

namespace {

// The defaults here are the command's defaults. DrawPicture overrides Size only.
struct DrawOptions {
  std::string File;
  std::string Smiles;
  std::string Out;
  std::string Format;
  int RecordNumber = 1;
  std::string Mode = "hetero";
  std::string Size = "300x200";
  int MaxBondLength = 0;
  bool Optimize = false;
  bool KeepCoords = false;
  bool NoSmooth = false;
  bool Frame = false;
  std::string Color = "black";
  std::string Background = "white";
};

// "#rrggbb" or a basic colour name.
bool ParseColor(const std::string& Text, vyl::TColor& Color) {
  // The map is built once, on the first call.
  static const std::map<std::string, vyl::TColor> kNames = {
      {"black", vyl::clBlack}, {"white", vyl::clWhite}, {"red", vyl::clRed},     {"green", vyl::clGreen},
      {"blue", vyl::clBlue},   {"navy", vyl::clNavy},   {"maroon", vyl::clMaroon}, {"gray", vyl::clGray},
      {"silver", vyl::clSilver}, {"teal", vyl::clTeal}, {"purple", vyl::clPurple}, {"yellow", vyl::clYellow}};
  if (const auto it = kNames.find(Text); it != kNames.end()) {
    Color = it->second;
    return true;
  }
  // A hex colour must be '#' followed by exactly six hex digits. For example, "#1a2b3c" gives rgb
  // 0x1a2b3c. The shifts and uint8_t casts then yield R 0x1a, G 0x2b, B 0x3c.
  if (Text.size() != 7 || Text[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(Text[i]))) return false;
  // std::stoul cannot throw here, because all six characters were checked as hex digits.
  const unsigned long rgb = std::stoul(Text.substr(1), nullptr, 16);
  Color = vyl::RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
  return true;
}

// The molecule to draw into Table, from --smiles or a record of a file;
// Name is what messages call it. Returns the exit status.
int LoadMolecule(const DrawOptions& Opt, vyl::TCTab& Table, std::string& Name) {
  vyl::TRecordReader reader;
  vyl::TRecord rec;
  int loaded = kExitOk;
  // SMILES text is read as a one-record input, so record 1 is always taken.
  if (!Opt.Smiles.empty())
    loaded = OpenSmilesText(reader, Opt.Smiles) ? LoadRecord(reader, 1, rec) : kExitUsage;
  else if (OpenInput(reader, Opt.File, Opt.Format))
    loaded = LoadRecord(reader, Opt.RecordNumber, rec);
  else
    loaded = kExitUsage;
  if (loaded != kExitOk) return loaded;
  // The table is copied out before reader and rec go out of scope.
  Table.CopyFrom(rec.Table);
  // Name reads, for example, "<reader name>, record 2", using the number the record reports.
  Name = reader.Name() + ", record " + std::to_string(rec.Number);
  return kExitOk;
}

int RunDraw(const DrawOptions& Opt) {
  // Both given or both missing is a usage error.
  if (Opt.File.empty() == Opt.Smiles.empty()) {
    PrintError("draw takes a FILE or --smiles TEXT, one of them");
    return kExitUsage;
  }
  int width = 0, height = 0;
  char x = 0;
  int used = 0;
  // The %n specifier stores the characters consumed and is not counted in sscanf's return value.
  // Comparing it with the full length rejects trailing text such as "300x200px". For "300x200",
  // width is 300, x is 'x', height is 200 and used is 7.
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
  // The picture format is taken from the extension of the output file.
  const vyl::TPictureFormat format = vyl::PictureFormatOf(Opt.Out);
  if (format == vyl::pfNone) {
    PrintError(Opt.Out + ": the picture must end in .png, .svg or .pdf");
    return kExitUsage;
  }

  // Every option is validated before loading, so bad options fail without reading any input.
  vyl::TCTab table;
  std::string name;
  if (const int loaded = LoadMolecule(Opt, table, name); loaded != kExitOk) return loaded;
  vyl::TPictureOptions picture;
  picture.Width = width;
  picture.Height = height;
  // The option's own check lets only the known mode names through.
  static_cast<void>(vyl::DispModeFromName(Opt.Mode, picture.Mode));
  picture.Color = color;
  picture.Background = background;
  picture.MaxBondLength = Opt.MaxBondLength;
  picture.Optimize = Opt.Optimize;
  picture.KeepCoords = Opt.KeepCoords;
  picture.Smooth = !Opt.NoSmooth;
  picture.Frame = Opt.Frame;
  vyl::TMemoryStream bytes;
  // WriteStructurePicture reports through coords which coordinates it drew. pcFlattened means 3-D
  // ones projected flat.
  vyl::TPictureCoords coords = vyl::pcOwn;
  const bool made = vyl::WriteStructurePicture(table, format, picture, bytes, &coords);
  // This message is a warning only. The picture is still written, and the status is not changed.
  if (Opt.Optimize && coords == vyl::pcFlattened)
    PrintError(name + ": 3-D coordinates; --optimize works on their flat projection (z set aside)");
  if (!made) {
    PrintError(Opt.Out + ": the picture could not be made");
    return kExitFailed;
  }
  OutputFile out;
  // The output is opened only after the picture is made, so a failed drawing leaves no file
  // behind.
  if (!out.Open(Opt.Out)) return kExitFailed;
  out.Write(std::string_view(bytes.Data().data(), bytes.Data().size()));
  return out.Commit() ? kExitOk : kExitFailed;
}

}  // namespace

// DrawPicture is the shared entry point used by the demo command.
int DrawPicture(const std::string& File, const std::string& Out) {
  DrawOptions opt;
  opt.File = File;
  opt.Out = Out;
  opt.Size = "400x300";
  return RunDraw(opt);
}

void AddDrawCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("draw", "Draw a structure as a PNG, SVG or PDF picture");
  cmd->footer("Example: vylchem draw examples/data/caffeine.mol -o /tmp/caffeine.png --mode hetero --size 400x300\n"
              "Example: vylchem draw --smiles 'c1ccccc1C(=O)O' -o /tmp/benzoic.svg");
  auto opt = std::make_shared<DrawOptions>();
  // FILE is not required, because --smiles can replace it. RunDraw enforces that exactly one is
  // given.
  cmd->add_option("FILE", opt->File, "Molfile, SD file or plain-text table; - reads standard input");
  cmd->add_option("--smiles", opt->Smiles, "Draw this SMILES instead of a file");
  cmd->add_option("-o,--output", opt->Out, "Picture file: .png, .svg or .pdf")->required();
  cmd->add_option("--format", opt->Format, "mol, sdf, contab or ctabg (default: by extension)")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_option("--record", opt->RecordNumber, "Record of an SD file to draw (default 1)")
      ->check(CLI::PositiveNumber);
  cmd->add_option("--mode", opt->Mode, "Atom labels: skeleton, hetero (default), all or numbers")
      ->check(CLI::IsMember({"skeleton", "hetero", "all", "numbers"}));
  // The size is not checked by CLI11. RunDraw parses it and reports a bad value.
  cmd->add_option("--size", opt->Size, "WIDTHxHEIGHT in pixels (default 300x200)");
  cmd->add_option("--max-bond-length", opt->MaxBondLength, "Largest mean bond length in pixels (default: none)")
      ->check(CLI::NonNegativeNumber);
  cmd->add_flag("--keep-coords", opt->KeepCoords,
                "Draw the file's own coordinates, 3-D ones as their flat projection (default: clean 2-D "
                "coordinates for 3-D records and records without any)");
  cmd->add_flag("--optimize", opt->Optimize, "Improve the 2-D layout first (random hill climb)");
  cmd->add_flag("--no-smooth", opt->NoSmooth, "Pixel-exact lines and text instead of smooth ones (PNG)");
  // The frame reaches WriteStructurePicture as picture.Frame.
  cmd->add_flag("--frame", opt->Frame, "A one-pixel gray frame round the picture");
  cmd->add_option("--color", opt->Color, "Structure colour: #rrggbb or a name (default black)");
  cmd->add_option("--background", opt->Background, "Background colour (default white)");
  cmd->callback([opt, &ExitCode] { ExitCode = RunDraw(*opt); });
}

}  // namespace vylcli
