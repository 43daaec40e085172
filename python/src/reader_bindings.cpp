// Reading structure files record by record, and the per-record table that
// read_frame turns into a DataFrame.
#include "bindings.h"

#include <Vyl_recordjobs.h>

#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vylpy {

namespace {

class Reader {
public:
  Reader(ErrorMode Mode) : FMode(Mode) {}

  // Both arguments are checked before the file is opened. An errors value other than "raise" or
  // "skip", or an unknown format name, raises ValueError. A format of None leaves the format to
  // OpenPath, and a failed open raises ValueError with the reader's message.
  static std::unique_ptr<Reader> OpenFile(const std::string& Path, const py::object& Format, const std::string& Errors) {
    auto R = std::make_unique<Reader>(ErrorsArg(Errors));
    OpenPath(R->FReader, Path, FormatArg(Format));
    return R;
  }

  static std::unique_ptr<Reader> OpenText(const py::object& Content, const std::string& Name, const py::object& Format,
                                          const std::string& Errors) {
    auto R = std::make_unique<Reader>(ErrorsArg(Errors));
    const vyl::TRecordFormat F = FormatArg(Format);
    // A bytes object is passed on as it stands. Any other object goes through str() first, so its
    // text reaches the reader as UTF-8.
    std::string Text = py::isinstance<py::bytes>(Content) ? Content.cast<std::string>() : py::str(Content).cast<std::string>();
    if (!R->FReader.OpenText(std::move(Text), Name, F)) throw py::value_error(R->FReader.ErrorText());
    return R;
  }

  // The loop passes over failed records: in skip mode ReportFailedRecord only warns, and the next
  // record is read. In raise mode its RecordError ends the call. The GIL is released only around
  // the library's Next.
  std::unique_ptr<Molecule> Next() {
    if (FClosed) throw py::value_error("read from a closed reader");
    for (;;) {
      auto M = std::make_unique<Molecule>();
      bool Read = false;
      {
        py::gil_scoped_release Release;
        Read = FReader.Next(M->Rec);
      }
      // A false Next means the end of the file, unless the reader has error text. In that case the
      // reader is closed before OSError is raised, so every later call raises ValueError instead
      // of reading on.
      if (!Read) {
        if (!FReader.ErrorText().empty()) {
          const std::string Error = FReader.ErrorText();
          Close();
          RaiseOSError(Error);
        }
        // stop_iteration ends a Python for loop over the reader.
        throw py::stop_iteration();
      }
      M->File = FReader.Name();
      if (M->Rec.Ok) return M;
      // A caller who catches the error reads on with the next record.
      ReportFailedRecord(M->File, RecordFailure::Of(FReader, M->Rec), FMode, 1);
    }
  }

  // Marks the reader closed even when FReader already holds a read error, so Next refuses to read
  // from then on.
  void Close() {
    FReader.Close();
    FClosed = true;
  }
  bool Closed() const { return FClosed; }
  const std::string& Name() const { return FReader.Name(); }
  int64_t RecordsRead() const { return FReader.RecordsRead(); }

private:
  vyl::TRecordReader FReader;
  ErrorMode FMode;
  bool FClosed = false;
};

// One row of the frame: what `vylchem info` reports of a record.
struct Row {
  int64_t Number = 0;
  bool Ok = false;
  // Filled only when Ok is false; the fields below are filled only when Ok is true.
  RecordFailure Failure;
  // Cas stays empty when the binary CAS number is 0, and the frame then shows None.
  std::string Name, Cas, Formula;
  double Mw = 0, ExactMw = 0;
  int NominalMw = 0, Atoms = 0, Bonds = 0, Rings = 0, Cyclomatic = 0, ImplicitH = 0;
  std::vector<std::pair<std::string, std::string>> Items;
};

// Runs on a worker thread without the GIL, so it touches no Python object. It uses Reader only to
// describe a failed record.
void Summarize(vyl::TRecord& Rec, const vyl::TRecordReader& Reader, Row& R) {
  R.Number = Rec.Number;
  R.Ok = Rec.Ok;
  if (!Rec.Ok) {
    R.Failure = RecordFailure::Of(Reader, Rec);
    return;
  }
  vyl::TCTab& T = Rec.Table;
  R.Name = T.StrucName();
  if (T.BinCASNr() != 0) R.Cas = T.CASNr();
  vyl::TFormulaRec F;
  // When no formula can be calculated, Formula stays empty and ExactMw and NominalMw stay 0, but
  // Mw and the counts are still filled.
  if (T.CalcMolecularFormula(F)) {
    vyl::TMolForm Form;
    Form.SetFormulaRec(F);
    R.Formula = Form.AsString(0);
    if (!R.Formula.empty()) R.Formula.pop_back();
    R.ExactMw = Form.ExactMolWgt();
    R.NominalMw = Form.NominalMolWgt();
  }
  R.Mw = T.CalcChemMolWeight();
  R.Atoms = T.NAtoms();
  R.Bonds = vyl::CountBonds(T);
  vyl::RingListType Rings;
  // Keeps the count FindSSSR returns; the ring list itself is discarded.
  R.Rings = T.FindSSSR(Rings);
  R.Cyclomatic = T.RingsInMolecule();
  R.ImplicitH = T.CalcMissingH();
  R.Items = Rec.ItemsByName();
}

// Columns of the records of Path (fixed ones by name, then the data items
// of each row), read on Jobs threads.
py::tuple FrameColumns(const std::string& Path, const py::object& Format, const std::string& Errors,
                       std::optional<int> Jobs) {
  const ErrorMode Mode = ErrorsArg(Errors);
  // The jobs check and the open both come before any record is read, so bad arguments raise
  // ValueError without touching records.
  if (Jobs && *Jobs < 1) throw py::value_error("jobs must be at least 1");
  vyl::TRecordReader Reader;
  OpenPath(Reader, Path, FormatArg(Format));
  std::vector<Row> Rows;
  bool Read = false;
  {
    py::gil_scoped_release Release;
    // ForEachRecord calls Summarize on Jobs threads (DefaultJobs when jobs is None) and hands each
    // filled Row to the second function. Rows keeps the order of those calls.
    Read = vyl::ForEachRecord<Row>(
        Reader, Jobs ? *Jobs : vyl::DefaultJobs(), [&Reader](vyl::TRecord& Rec, Row& R) { Summarize(Rec, Reader, R); },
        [&Rows](Row& R) { Rows.push_back(std::move(R)); });
  }
  // A read error raises OSError after the threads have finished, and no failed record is reported.
  if (!Read) RaiseOSError(Reader.ErrorText());
  py::list Record, Name, Cas, Formula, Mw, ExactMw, NominalMw, Atoms, Bonds, Rings, Cyclomatic, ImplicitH, Items;
  for (const Row& R : Rows) {
    // Failed records are reported here, with the GIL held. In raise mode the first one ends the
    // call with RecordError and no columns. In skip mode each is warned about at stack level 2 and
    // left out, so every column has exactly one entry per good record.
    if (!R.Ok) {
      ReportFailedRecord(Reader.Name(), R.Failure, Mode, 2);
      continue;
    }
    Record.append(R.Number);
    Name.append(R.Name);
    Cas.append(R.Cas.empty() ? py::object(py::none()) : py::str(R.Cas));
    Formula.append(R.Formula);
    Mw.append(R.Mw);
    ExactMw.append(R.ExactMw);
    NominalMw.append(R.NominalMw);
    Atoms.append(R.Atoms);
    Bonds.append(R.Bonds);
    Rings.append(R.Rings);
    Cyclomatic.append(R.Cyclomatic);
    ImplicitH.append(R.ImplicitH);
    // Data items go into a separate list of per-row dicts, because rows can carry different item
    // names.
    py::dict RowItems;
    for (const auto& [Key, Value] : R.Items) RowItems[py::str(Key)] = py::str(Value);
    Items.append(RowItems);
  }
  py::dict Columns;
  Columns["record"] = Record;
  Columns["name"] = Name;
  Columns["cas"] = Cas;
  Columns["formula"] = Formula;
  Columns["mw"] = Mw;
  Columns["exact_mw"] = ExactMw;
  Columns["nominal_mw"] = NominalMw;
  Columns["atoms"] = Atoms;
  Columns["bonds"] = Bonds;
  Columns["rings"] = Rings;
  Columns["cyclomatic"] = Cyclomatic;
  Columns["implicit_h"] = ImplicitH;
  return py::make_tuple(Columns, Items);
}

}  // namespace

// Python gets Reader objects only from _open or _from_text. __iter__ and __enter__ return the
// reader itself, and __exit__ closes it whether or not an exception is passing.
void BindReading(py::module_& M) {
  py::class_<Reader>(M, "Reader", "The records of a structure file as Molecule objects (vylchem.read makes one).")
      .def_static("_open", &Reader::OpenFile, py::arg("path"), py::arg("format"), py::arg("errors"))
      .def_static("_from_text", &Reader::OpenText, py::arg("content"), py::arg("name"), py::arg("format"),
                  py::arg("errors"))
      .def("__iter__", [](Reader& R) -> Reader& { return R; })
      .def("__next__", &Reader::Next)
      .def("close", &Reader::Close, "Closes the file; reading on raises ValueError.")
      .def("__enter__", [](Reader& R) -> Reader& { return R; })
      .def("__exit__", [](Reader& R, const py::args&) { R.Close(); })
      .def_property_readonly("closed", &Reader::Closed)
      .def_property_readonly("name", &Reader::Name)
      .def_property_readonly("records_read", &Reader::RecordsRead, "Records read so far, failed ones too.");
  M.def("_frame_columns", &FrameColumns, py::arg("path"), py::arg("format"), py::arg("errors"), py::arg("jobs"));
}

}  // namespace vylpy
