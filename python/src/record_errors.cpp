// Formats, file opening and failed records, shared by the readers and the
// record jobs.
#include "bindings.h"

namespace vylpy {

// None gives rfUnknown, meaning no format was asked for. Any other object is named by its str(),
// and a name that maps to rfUnknown raises ValueError.
vyl::TRecordFormat FormatArg(const py::object& Format) {
  if (Format.is_none()) return vyl::rfUnknown;
  const std::string Name = py::str(Format);
  const vyl::TRecordFormat Result = vyl::RecordFormatFromName(Name);
  if (Result == vyl::rfUnknown) throw py::value_error("'" + Name + "' names no format (mol, sdf, contab, ctabg or smi)");
  return Result;
}

// The open runs without the GIL. On failure the reader's error text becomes the ValueError
// message.
void OpenPath(vyl::TRecordReader& Reader, const std::string& Path, vyl::TRecordFormat Format) {
  bool Opened = false;
  {
    py::gil_scoped_release Release;
    Opened = Reader.Open(Path, Format);
  }
  if (!Opened) throw py::value_error(Reader.ErrorText());
}

// error_already_set makes pybind11 hand the OSError just set to Python as it stands.
void RaiseOSError(const std::string& Message) {
  PyErr_SetString(PyExc_OSError, Message.c_str());
  throw py::error_already_set();
}

ErrorMode ErrorsArg(const std::string& Errors) {
  if (Errors == "raise") return ErrorMode::Raise;
  if (Errors == "skip") return ErrorMode::Skip;
  throw py::value_error("errors must be \"raise\" or \"skip\", not '" + Errors + "'");
}

RecordFailure RecordFailure::Of(const vyl::TRecordReader& Reader, const vyl::TRecord& Rec) {
  return RecordFailure{Rec.Number, Rec.Error.Line, Rec.Error.Message, Reader.Describe(Rec)};
}

// Must be called with the GIL held. In skip mode, if a warnings filter turns RecordWarning into an
// error, PyErr_WarnEx returns nonzero and that exception is raised instead.
void ReportFailedRecord(const std::string& File, const RecordFailure& Failure, ErrorMode Mode, int StackLevel) {
  const py::module_ Errors = py::module_::import("vylchem._errors");
  if (Mode == ErrorMode::Raise) {
    const py::object Error =
        Errors.attr("RecordError")(Failure.Description, File, Failure.Number, Failure.Line, Failure.Message);
    PyErr_SetObject(Error.get_type().ptr(), Error.ptr());
    throw py::error_already_set();
  }
  if (PyErr_WarnEx(Errors.attr("RecordWarning").ptr(), Failure.Description.c_str(), StackLevel) != 0)
    throw py::error_already_set();
}

}  // namespace vylpy
