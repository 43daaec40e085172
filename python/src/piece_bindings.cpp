// Pieces of structure files for the cluster jobs (vylchem.dask): cutting a
// file at record boundaries, counting a piece's records and lines, and
// reading a whole piece in the library's loop with the GIL released, so
// that a task ships its results only. Records are numbered from the
// piece's first numbers and named by the name the user gave the file,
// whatever path the worker opens it by.
#include "bindings.h"

#include <record_report.h>

#include <Vyl_sysutils.h>

#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace vylpy {

namespace {

// (begin, end, first record, first line), as the Python side keeps a piece.
using PieceTuple = std::tuple<int64_t, int64_t, int64_t, int64_t>;

vyl::TRecordPiece PieceOf(const PieceTuple& P) {
  return vyl::TRecordPiece{std::get<0>(P), std::get<1>(P), std::get<2>(P), std::get<3>(P)};
}

vyl::TRecordFormat KnownFormat(const std::string& Name) {
  const vyl::TRecordFormat Format = vyl::RecordFormatFromName(Name);
  if (Format == vyl::rfUnknown) throw py::value_error("'" + Name + "' names no format");
  return Format;
}

// The format of Path (Format, else by extension, then by content) and its
// pieces of about PieceBytes as (begin, end) byte ranges.
std::pair<std::string, std::vector<std::pair<int64_t, int64_t>>> CutPieces(const std::string& Path,
                                                                           const py::object& Format,
                                                                           int64_t PieceBytes) {
  vyl::TRecordReader Reader;
  OpenPath(Reader, Path, FormatArg(Format));
  const vyl::TRecordFormat Known = Reader.Format();
  Reader.Close();
  std::vector<vyl::TRecordPiece> Pieces;
  std::string Error;
  bool Cut = false;
  {
    py::gil_scoped_release Release;
    Cut = vyl::CutIntoPieces(Path, Known, PieceBytes, Pieces, Error);
  }
  if (!Cut) RaiseOSError(Error);
  std::vector<std::pair<int64_t, int64_t>> Ranges;
  for (const vyl::TRecordPiece& P : Pieces) Ranges.emplace_back(P.Begin, P.End);
  return {std::string(vyl::RecordFormatName(Known)), Ranges};
}

std::pair<int64_t, int64_t> CountPiece(const std::string& Path, const std::string& Format, int64_t Begin,
                                       int64_t End) {
  const vyl::TRecordFormat Known = KnownFormat(Format);
  int64_t Records = 0, Lines = 0;
  bool Counted = false;
  {
    py::gil_scoped_release Release;
    Counted = vyl::CountPieceRecords(Path, Known, vyl::TRecordPiece{Begin, End, 1, 1}, Records, Lines);
  }
  if (!Counted) RaiseOSError(Path + ": reading failed");
  return {Records, Lines};
}

// Runs Read(TRecordReader&) on a reader of the piece, without the GIL.
template <class ReadFn>
void ReadPieceWith(const std::string& Path, const std::string& Format, const PieceTuple& Piece, ReadFn&& Read) {
  const vyl::TRecordFormat Known = KnownFormat(Format);
  vyl::TRecordReader Reader;
  std::string Error;
  {
    py::gil_scoped_release Release;
    if (Reader.OpenPiece(Path, Known, PieceOf(Piece))) Read(Reader);
    Error = Reader.ErrorText();
  }
  if (!Error.empty()) RaiseOSError(Error);
}

// Calls Visit(TRecord&) for every record of a piece, without the GIL.
template <class VisitFn>
void ForEachPieceRecord(const std::string& Path, const std::string& Format, const PieceTuple& Piece, VisitFn&& Visit) {
  ReadPieceWith(Path, Format, Piece, [&Visit](vyl::TRecordReader& Reader) {
    vyl::TRecord Rec;
    while (Reader.Next(Rec)) Visit(Rec);
  });
}

std::string Describe(const std::string& Name, const vyl::TRecord& Rec) {
  return vyl::DescribeInputPlace(Name, Rec.Error.Line, Rec.Number, Rec.Error.Message);
}

// The tool's output of a piece: its text, the messages of failed records,
// each with the length of the text that goes out before it, and the number
// of records read.
std::tuple<py::bytes, std::vector<std::pair<size_t, std::string>>, int64_t> ReportPiece(
    const std::string& Path, const std::string& Format, const PieceTuple& Piece, const std::string& Name, bool AsJson,
    const Molecule* Query, bool Bonds, bool Attributes) {
  std::optional<vyl::TCTab> QueryTable;
  if (Query) {
    QueryTable.emplace();
    QueryTable->CopyFrom(Query->Rec.Table);
    if (Attributes) QueryTable->CalcAttributes();
  }
  std::string Out;
  std::vector<std::pair<size_t, std::string>> Errors;
  int64_t Records = 0;
  ForEachPieceRecord(Path, Format, Piece, [&](vyl::TRecord& Rec) {
    ++Records;
    if (!QueryTable) {
      vylcli::AppendInfoReport(Name, Rec, AsJson, Out);
    } else if (Rec.Ok) {
      if (Attributes) Rec.Table.CalcAttributes();
      vyl::AtFlagType Matched{};
      if (Rec.Table.SearchSubStruc(*QueryTable, Matched, Bonds, false))
        vylcli::AppendSearchHit(Name, Rec, vylcli::MatchedAtoms(Rec.Table, Matched), AsJson, Out);
    }
    if (!Rec.Ok) Errors.emplace_back(Out.size(), Describe(Name, Rec));
  });
  return {py::bytes(Out), Errors, Records};
}

// Columns of what `vylchem info --json` says of each record of a piece,
// with the data items named in Items as columns of their own.
py::dict InfoPiece(const std::string& Path, const std::string& Format, const PieceTuple& Piece, const std::string& Name,
                   const std::vector<std::string>& Items) {
  struct Row {
    int64_t Number = 0;
    std::string Error;  // "" for a record that was read
    std::string Name;
    vylcli::RecordInfo Info;
  };
  std::vector<Row> Rows;
  ForEachPieceRecord(Path, Format, Piece, [&](vyl::TRecord& Rec) {
    Row& R = Rows.emplace_back();
    R.Number = Rec.Number;
    R.Name = Rec.Table.StrucName();
    if (Rec.Ok)
      R.Info = vylcli::InfoOfRecord(Rec);
    else
      R.Error = Describe(Name, Rec);
  });
  const char* const Keys[] = {"record", "ok", "error", "name", "cas", "atoms", "bonds", "formula", "smiles", "mw",
                              "exact_mw", "nominal_mw", "rings", "cyclomatic", "implicit_h", "fragments"};
  std::vector<py::list> Cols(std::size(Keys) + Items.size());
  for (const Row& R : Rows) {
    const vylcli::RecordInfo& I = R.Info;
    const bool Ok = R.Error.empty();
    // A failed record has its number, message and maybe a name, nothing else.
    const auto Known = [Ok](const auto& Value) { return Ok ? py::cast(Value) : py::object(py::none()); };
    py::dict Fragments;
    for (size_t i = 0; i < I.Fragments.size(); ++i)
      Fragments[py::str(std::string(vyl::FragmentName(static_cast<vyl::FrgType>(i))))] = I.Fragments[i];
    const py::object Values[] = {
        py::cast(R.Number), py::cast(Ok), Ok ? py::object(py::none()) : py::cast(R.Error),
        Ok || !R.Name.empty() ? py::cast(R.Name) : py::object(py::none()),
        Ok && !I.Cas.empty() ? py::cast(I.Cas) : py::object(py::none()), Known(I.Atoms), Known(I.Bonds),
        Known(I.Formula), Known(I.Smiles), Known(I.Mw), Known(I.ExactMw), Known(I.NominalMw), Known(I.Rings),
        Known(I.Cyclomatic), Known(I.ImplicitH), Ok ? py::object(Fragments) : py::object(py::none())};
    static_assert(std::extent_v<decltype(Values)> == std::extent_v<decltype(Keys)>);
    size_t C = 0;
    for (const py::object& Value : Values) Cols[C++].append(Value);
    for (const std::string& Item : Items) {
      py::object Value = py::none();
      for (const auto& [Key, Text] : I.Items)
        if (Key == Item) Value = py::str(Text);
      Cols[C++].append(Value);
    }
  }
  py::dict Columns;
  Columns["file"] = py::list(py::cast(std::vector<std::string>(Rows.size(), Name)));
  for (size_t C = 0; C < std::size(Keys); ++C) Columns[Keys[C]] = Cols[C];
  for (size_t K = 0; K < Items.size(); ++K) Columns[py::str(Items[K])] = Cols[std::size(Keys) + K];
  return Columns;
}

// The records of a piece that contain Query: columns file, record, ok,
// error, name and atoms, a failed record as a row with its message.
py::dict SearchPiece(const std::string& Path, const std::string& Format, const PieceTuple& Piece,
                     const std::string& Name, const Molecule& Query, bool Bonds, bool Attributes) {
  vyl::TCTab QueryTable;
  QueryTable.CopyFrom(Query.Rec.Table);
  if (Attributes) QueryTable.CalcAttributes();
  struct Row {
    int64_t Number = 0;
    std::string Error, Name;
    std::vector<int> Atoms;
  };
  std::vector<Row> Rows;
  ForEachPieceRecord(Path, Format, Piece, [&](vyl::TRecord& Rec) {
    if (!Rec.Ok) {
      Rows.push_back(Row{Rec.Number, Describe(Name, Rec), Rec.Table.StrucName(), {}});
      return;
    }
    if (Attributes) Rec.Table.CalcAttributes();
    vyl::AtFlagType Matched{};
    if (Rec.Table.SearchSubStruc(QueryTable, Matched, Bonds, false))
      Rows.push_back(Row{Rec.Number, "", Rec.Table.StrucName(), vylcli::MatchedAtoms(Rec.Table, Matched)});
  });
  py::list File, Record, Ok, Error, Names, Atoms;
  for (const Row& R : Rows) {
    const bool Good = R.Error.empty();
    File.append(Name);
    Record.append(R.Number);
    Ok.append(Good);
    Error.append(Good ? py::object(py::none()) : py::cast(R.Error));
    Names.append(R.Name);
    Atoms.append(Good ? py::cast(R.Atoms) : py::object(py::none()));
  }
  py::dict Columns;
  Columns["file"] = File;
  Columns["record"] = Record;
  Columns["ok"] = Ok;
  Columns["error"] = Error;
  Columns["name"] = Names;
  Columns["atoms"] = Atoms;
  return Columns;
}

// The records of a piece: Molecule objects, and (record, line, message,
// description) for each that failed.
py::list ReadPiece(const std::string& Path, const std::string& Format, const PieceTuple& Piece, const std::string& Name) {
  std::vector<std::unique_ptr<Molecule>> Records;
  ReadPieceWith(Path, Format, Piece, [&](vyl::TRecordReader& Reader) {
    for (;;) {
      auto M = std::make_unique<Molecule>();
      if (!Reader.Next(M->Rec)) break;
      M->File = Name;
      Records.push_back(std::move(M));
    }
  });
  py::list Result;
  for (auto& M : Records) {
    const vyl::TRecord& Rec = M->Rec;
    if (Rec.Ok)
      Result.append(py::cast(std::move(M)));
    else
      Result.append(py::make_tuple(Rec.Number, Rec.Error.Line, Rec.Error.Message, Describe(Name, Rec)));
  }
  return Result;
}

}  // namespace

void BindPieces(py::module_& M) {
  M.def("_format_of_path", [](const std::string& Path) { return std::string(vyl::RecordFormatName(vyl::RecordFormatFromPath(Path))); },
        py::arg("path"));
  M.def("_cut_pieces", &CutPieces, py::arg("path"), py::arg("format"), py::arg("piece_bytes"));
  M.def("_count_piece", &CountPiece, py::arg("path"), py::arg("format"), py::arg("begin"), py::arg("end"));
  M.def("_report_piece", &ReportPiece, py::arg("path"), py::arg("format"), py::arg("piece"), py::arg("name"),
        py::arg("json"), py::arg("query"), py::arg("bonds"), py::arg("attributes"));
  M.def("_info_piece", &InfoPiece, py::arg("path"), py::arg("format"), py::arg("piece"), py::arg("name"),
        py::arg("items"));
  M.def("_search_piece", &SearchPiece, py::arg("path"), py::arg("format"), py::arg("piece"), py::arg("name"),
        py::arg("query"), py::arg("bonds"), py::arg("attributes"));
  M.def("_read_piece", &ReadPiece, py::arg("path"), py::arg("format"), py::arg("piece"), py::arg("name"));
}

}  // namespace vylpy
