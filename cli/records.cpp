#include "records.h"

#include "commands.h"
#include "output.h"

#include <Vyl_sysutils.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>

namespace vylcli {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::optional<InputFormat> DetectFormat(const std::string& Path, const std::string& Override) {
  std::string name = Lower(Override);
  if (name.empty()) {
    const auto dot = Path.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    name = Lower(Path.substr(dot + 1));
    if (name == "sd") name = "sdf";
  }
  if (name == "mol") return InputFormat::Mol;
  if (name == "sdf") return InputFormat::Sdf;
  if (name == "contab") return InputFormat::Contab;
  if (name == "ctabg") return InputFormat::Ctabg;
  return std::nullopt;
}

bool RecordReader::Open(const std::string& Path, InputFormat Format, std::string& Error) {
  FFormat = Format;
  FCount = 0;
  FSingleDone = false;
  if (Path == "-") {
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    FDisplayName = "<stdin>";
    FFile.OpenText(std::move(text), FDisplayName);
    return true;
  }
  FDisplayName = Path;
  if (!FFile.OpenRead(Path)) {
    Error = Path + ": cannot open the file";
    return false;
  }
  return true;
}

void RecordReader::OpenText(std::string Text, const std::string& DisplayName, InputFormat Format,
                            int FirstRecord, int FirstLine) {
  FFormat = Format;
  FCount = FirstRecord - 1;
  FSingleDone = false;
  FDisplayName = DisplayName;
  FFile.OpenText(std::move(Text), FDisplayName, FirstLine);
}

bool RecordReader::Next(Record& Rec) {
  if (FFormat == InputFormat::Sdf) {
    if (FFile.Eof()) return false;
  } else if (FSingleDone) {
    return false;
  }
  FSingleDone = true;
  Rec.Number = ++FCount;
  Rec.Error.clear();
  Rec.Ok = false;
  Rec.Table->Clear();
  const int firstLine = FFile.LineNumber();
  try {
    switch (FFormat) {
      case InputFormat::Mol: Rec.Ok = Rec.Table->ReadFromMDLMolFile(FFile); break;
      case InputFormat::Sdf: Rec.Ok = Rec.Table->ReadFromMDLSDFile(FFile, Rec.Props); break;
      case InputFormat::Contab: Rec.Ok = Rec.Table->ReadFromClearTextFile(FFile); break;
      case InputFormat::Ctabg: Rec.Ok = Rec.Table->ReadFromClearTextFileCTABG(FFile); break;
    }
  } catch (const vyl::EInOutError& e) {
    Rec.Error = vyl::DescribeInputPlace(FDisplayName, e.Line(), FFormat == InputFormat::Sdf ? Rec.Number : 0,
                                        "bad number '" + e.Text() + "'");
    if (FFormat == InputFormat::Sdf) {
      // Go on with the record after this one's end line.
      while (!FFile.Eof() && FFile.ReadLine() != "$$$$") {
      }
    }
    return true;
  }
  if (!Rec.Ok && FFormat == InputFormat::Sdf && FFile.Eof() && Rec.Table->StrucName().empty() &&
      std::all_of(Rec.Props.begin(), Rec.Props.end(), [](const vyl::TPropRec& p) { return p.ID.empty(); })) {
    --FCount;  // only blank lines after the last record
    return false;
  }
  if (!Rec.Ok)
    Rec.Error = vyl::DescribeInputPlace(FDisplayName, firstLine, FFormat == InputFormat::Sdf ? Rec.Number : 0,
                                        "not a connection table of 1 to 63 atoms with bond types 1 to 4");
  return true;
}

int LoadRecord(const std::string& Path, const std::string& Format, int Number, vyl::TCTab& Table) {
  const auto format = DetectFormat(Path, Format);
  if (!format) {
    PrintError(Path + ": unknown format (use .mol, .sdf, .sd, .contab, .ctabg or --format)");
    return kExitUsage;
  }
  RecordReader reader;
  std::string error;
  if (!reader.Open(Path, *format, error)) {
    PrintError(error);
    return kExitUsage;
  }
  Record rec;
  while (reader.Next(rec)) {
    if (rec.Number != Number) continue;
    if (!rec.Error.empty()) {
      PrintError(rec.Error);
      return kExitRecordFailed;
    }
    Table.CopyFrom(*rec.Table);
    return kExitOk;
  }
  PrintError(reader.DisplayName() + ": no record " + std::to_string(Number));
  return kExitRecordFailed;
}

}  // namespace vylcli
