// The pieces of the vylchem._core extension module and what they share.
#pragma once

#include <pybind11/pybind11.h>

#include <Vyl_cform.h>
#include <Vyl_records.h>

#include <memory>
#include <string>

namespace vylpy {

namespace py = pybind11;

// A record of a structure file, or a molecule made in Python: the table and
// everything else the record holds, and the file it came from.
struct Molecule {
  vyl::TRecord Rec;
  std::string File;
};

// A molecular formula; Python's vylchem.Formula.
struct Formula {
  std::unique_ptr<vyl::TMolForm> Form = std::make_unique<vyl::TMolForm>();
};
// The formula of a record's entries.
Formula FormulaOf(const vyl::TFormulaRec& Rec);

// The atomic number of a symbol ("Fe") or a number 1 to 103; ValueError
// or TypeError otherwise.
int ElementNumber(const py::object& Which);

void BindElements(py::module_& M);
void BindFormula(py::module_& M);
void BindMolecule(py::module_& M);
void BindReading(py::module_& M);
void BindSearch(py::module_& M);
void BindPieces(py::module_& M);

// The format named by Format (None: by extension, then by content).
vyl::TRecordFormat FormatArg(const py::object& Format);
// Opens Path; the library's message as ValueError when it cannot (the
// Python side has opened the file once before, so what is left is about
// its content).
void OpenPath(vyl::TRecordReader& Reader, const std::string& Path, vyl::TRecordFormat Format);

// Raises OSError with Message.
[[noreturn]] void RaiseOSError(const std::string& Message);

// What to do with a record that failed: raise RecordError, or warn with
// RecordWarning and go on.
enum class ErrorMode { Raise, Skip };
ErrorMode ErrorsArg(const std::string& Errors);

// A record that failed, as a worker thread keeps it for the calling thread.
struct RecordFailure {
  int64_t Number = 0;
  int64_t Line = 0;
  std::string Message;
  std::string Description;  // "file: record N, line L: message"
  static RecordFailure Of(const vyl::TRecordReader& Reader, const vyl::TRecord& Rec);
};
// Raises RecordError (Raise) or warns with RecordWarning (Skip); the warning
// names the Python frame StackLevel levels up (1: the caller of the module's
// function, 2: the caller of a package function wrapping it).
void ReportFailedRecord(const std::string& File, const RecordFailure& Failure, ErrorMode Mode, int StackLevel);

}  // namespace vylpy
