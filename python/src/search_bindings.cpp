// Substructure search over a whole file on all cores, as `vylchem search`.
#include "bindings.h"

#include <Vyl_recordjobs.h>

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

namespace vylpy {

namespace {

// One record's outcome, filled on a worker thread: Failure only when Ok is false, Name and Atoms
// only when Found is true.
struct Hit {
  int64_t Number = 0;
  bool Ok = false;
  bool Found = false;
  std::string Name;
  std::vector<int> Atoms;
  RecordFailure Failure;
};

py::list Search(const std::string& Path, const Molecule& Query, bool Bonds, bool Attributes,
                std::optional<int> Jobs, const py::object& Format, const std::string& Errors) {
  const ErrorMode Mode = ErrorsArg(Errors);
  if (Jobs && *Jobs < 1) throw py::value_error("jobs must be at least 1");
  vyl::TRecordReader Reader;
  OpenPath(Reader, Path, FormatArg(Format));
  vyl::TCTab QueryTable;
  QueryTable.CopyFrom(Query.Rec.Table);
  // The query is copied and given attributes once, before the threads start, and every worker
  // searches with this one table.
  if (Attributes) QueryTable.CalcAttributes();
  std::vector<Hit> Hits;
  bool Read = false;
  {
    py::gil_scoped_release Release;
    const auto Work = [&](vyl::TRecord& Rec, Hit& H) {
      H.Number = Rec.Number;
      H.Ok = Rec.Ok;
      if (!Rec.Ok) {
        H.Failure = RecordFailure::Of(Reader, Rec);
        return;
      }
      if (Attributes) Rec.Table.CalcAttributes();
      vyl::AtFlagType Matched{};
      H.Found = Rec.Table.SearchSubStruc(QueryTable, Matched, Bonds, false);
      if (!H.Found) return;
      H.Name = Rec.Table.StrucName();
      // Matched is indexed by 1-based atom number. For example, flags set at 2 and 5 give Atoms
      // [2, 5].
      for (int i = 1; i <= Rec.Table.NAtoms(); ++i)
        if (Matched[static_cast<size_t>(i)] != 0) H.Atoms.push_back(i);
    };
    // Only hits and failed records are kept, so records that do not match cost no memory once
    // searched.
    const auto Keep = [&Hits](Hit& H) {
      if (H.Found || !H.Ok) Hits.push_back(std::move(H));
    };
    Read = vyl::ForEachRecord<Hit>(Reader, Jobs ? *Jobs : vyl::DefaultJobs(), Work, Keep);
  }
  if (!Read) RaiseOSError(Reader.ErrorText());
  py::list Result;
  for (const Hit& H : Hits) {
    // Failures are reported after reading, with the GIL held, in the order kept. In raise mode the
    // first one ends the call with no result.
    if (!H.Ok) {
      ReportFailedRecord(Reader.Name(), H.Failure, Mode, 2);
      continue;
    }
    // Each hit becomes a (record number, name, atom list) tuple.
    Result.append(py::make_tuple(H.Number, H.Name, H.Atoms));
  }
  return Result;
}

}  // namespace

void BindSearch(py::module_& M) {
  M.def("_search", &Search, py::arg("path"), py::arg("query"), py::arg("bonds"), py::arg("attributes"),
        py::arg("jobs"), py::arg("format"), py::arg("errors"));
}

}  // namespace vylpy
