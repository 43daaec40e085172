// vylchem search QUERY FILE...
#include "commands.h"
#include "output.h"
#include "progress.h"
#include "records.h"

#include <Vyl_cstruct.h>

#include <cstdio>
#include <memory>
#include <string>

namespace vylcli {

namespace {

struct SearchOptions {
  std::string Query;
  std::vector<std::string> Files;
  std::string Format;
  bool Bonds = false;
  bool Attributes = false;
  bool Trace = false;
  bool AsJson = false;
};

bool LoadQuery(const std::string& Path, vyl::TCTab& Query) {
  const auto format = DetectFormat(Path, "");
  if (!format) {
    PrintError(Path + ": unknown query format (use .mol, .sdf, .contab or .ctabg)");
    return false;
  }
  RecordReader reader;
  std::string error;
  if (!reader.Open(Path, *format, error)) {
    PrintError(error);
    return false;
  }
  Record rec;
  if (!reader.Next(rec) || !rec.Error.empty()) {
    PrintError(rec.Error.empty() ? Path + ": no query structure in the file" : rec.Error);
    return false;
  }
  Query.CopyFrom(*rec.Table);
  return true;
}

int RunSearch(const SearchOptions& Opt) {
  vyl::TCTab query;
  if (!LoadQuery(Opt.Query, query)) return kExitUsage;
  if (Opt.Attributes) query.CalcAttributes();
  int status = kExitOk;
  for (const auto& file : Opt.Files) {
    const auto format = DetectFormat(file, Opt.Format);
    if (!format) {
      PrintError(file + ": unknown format (use .mol, .sdf, .sd, .contab, .ctabg or --format)");
      status = kExitUsage;
      continue;
    }
    RecordReader reader;
    std::string error;
    if (!reader.Open(file, *format, error)) {
      PrintError(error);
      status = kExitUsage;
      continue;
    }
    Progress progress(reader.DisplayName());
    Record rec;
    while (reader.Next(rec)) {
      progress.Tick(rec.Number);
      if (!rec.Error.empty()) {
        PrintError(rec.Error);
        if (status == kExitOk) status = kExitRecordFailed;
        continue;
      }
      if (Opt.Attributes) rec.Table->CalcAttributes();
      vyl::AtFlagType matched{};
      if (!rec.Table->SearchSubStruc(query, matched, Opt.Bonds, Opt.Trace)) continue;
      Json atoms = Json::array();
      std::string list;
      for (int i = 1; i <= rec.Table->NAtoms(); ++i)
        if (matched[static_cast<size_t>(i)] != 0) {
          atoms.push_back(i);
          list += " " + std::to_string(i);
        }
      if (Opt.AsJson)
        PrintJsonLine({{"file", reader.DisplayName()},
                       {"record", rec.Number},
                       {"name", rec.Table->StrucName()},
                       {"matched", atoms}});
      else
        std::printf("%s, record %d: %s; atoms%s\n", reader.DisplayName().c_str(), rec.Number,
                    rec.Table->StrucName().c_str(), list.c_str());
    }
  }
  return status;
}

}  // namespace

void AddSearchCommand(CLI::App& App, int& ExitCode) {
  auto* cmd = App.add_subcommand("search", "Records of structure files that contain a query structure");
  cmd->footer("Example: vylchem search examples/data/benzene.mol examples/data/samples.sdf --bonds --json");
  auto opt = std::make_shared<SearchOptions>();
  cmd->add_option("QUERY", opt->Query, "Query structure (first record of a molfile, SD or plain-text file)")
      ->required();
  cmd->add_option("FILE", opt->Files, "Files to search; - reads standard input")->required();
  cmd->add_option("--format", opt->Format, "Format of the searched files: mol, sdf, contab or ctabg")
      ->check(CLI::IsMember({"mol", "sdf", "contab", "ctabg"}));
  cmd->add_flag("--bonds", opt->Bonds, "Bond types must match too");
  cmd->add_flag("--attributes", opt->Attributes, "Compute ring and chain attributes on both first; they must match");
  cmd->add_flag("--trace", opt->Trace, "Append the search trace to substrct.txt in the current directory");
  cmd->add_flag("--json", opt->AsJson, "One JSON object per matching record");
  cmd->callback([opt, &ExitCode] { ExitCode = RunSearch(*opt); });
}

}  // namespace vylcli
