// vylchem.Molecule: one record, its table and what the record keeps.
#include "bindings.h"

#include <Vyl_cdata.h>
#include <Vyl_picture.h>
#include <Vyl_smiles.h>

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vylpy {

namespace {

// A copy of one atom, made when Molecule.atoms is read. Later edits to the molecule do not change
// it. Neighbors is filled from the bond list after all atoms are made.
struct Atom {
  int Number = 0;
  std::string Symbol;
  int AtomicNumber = 0, MassNumber = 0, Charge = 0, Hydrogens = 0;
  std::vector<int> Neighbors;
};

// One entry of ListBonds, copied out for Python.
struct Bond {
  int Atom1 = 0, Atom2 = 0, Type = 0;
};

// A CTfile charge field holds -15 to 15.
constexpr int kMaxCharge = 15;

// Copies the record field by field, with the table going through CopyFrom. copy(), __copy__ and
// __deepcopy__ all come here, so a field of TRecord not listed would be missing from copies.
void CopyRecord(const vyl::TRecord& From, vyl::TRecord& To) {
  To.Table.CopyFrom(From.Table);
  To.Number = From.Number;
  To.FirstLine = From.FirstLine;
  To.Offset = From.Offset;
  To.Ok = From.Ok;
  To.Error = From.Error;
  To.ProgramLine = From.ProgramLine;
  To.Comment = From.Comment;
  To.Dimension = From.Dimension;
  To.Chiral = From.Chiral;
  To.Coords = From.Coords;
  To.Items = From.Items;
  To.Props = From.Props;
  To.Radicals = From.Radicals;
}

// Returning a unique_ptr hands the new Molecule to pybind11, which then owns it as a new Python
// object.
std::unique_ptr<Molecule> CopyMolecule(const Molecule& M) {
  auto Copy = std::make_unique<Molecule>();
  CopyRecord(M.Rec, Copy->Rec);
  Copy->File = M.File;
  return Copy;
}

// Atom numbers are 1-based, as in files and in the library.
void CheckAtom(const Molecule& M, long Number) {
  // The check is done on long before any narrowing cast, so a huge Python int is refused here as
  // well. With 5 atoms, 0 and 6 raise IndexError while 1 to 5 pass.
  const int N = M.Rec.Table.NAtoms();
  if (Number < 1 || Number > N)
    throw py::index_error("atom " + std::to_string(Number) + " is not one of the molecule's atoms 1 to " +
                          std::to_string(N));
}

// The same bound is used by set_charge and add_atom, and it makes the later int8_t cast lossless.
void CheckCharge(long Charge) {
  if (Charge < -kMaxCharge || Charge > kMaxCharge)
    throw py::value_error("a charge lies in -15 to 15, not " + std::to_string(Charge));
}

// The one record of Text, read as Format; a failed record raises RecordError.
std::unique_ptr<Molecule> FromText(const std::string& Text, const std::string& Name, vyl::TRecordFormat Format) {
  auto M = std::make_unique<Molecule>();
  M->File = Name;
  // Only one record is read from Text. Anything after it is ignored.
  vyl::TRecordReader Reader;
  bool Read = false;
  {
    // The parse touches only the reader and the new Molecule, so the GIL can be released.
    py::gil_scoped_release Release;
    // Next runs only if OpenText succeeded. Read is false both when the text cannot be opened and
    // when no record is found in it.
    Read = Reader.OpenText(Text, M->File, Format) && Reader.Next(M->Rec);
  }
  if (!Read)
    throw py::value_error(Reader.ErrorText().empty() ? "no record in the text of " + Name : Reader.ErrorText());
  // A record that was read but flagged not Ok is always raised, never skipped. StackLevel 1 names
  // the caller of from_molfile or from_smiles.
  if (!M->Rec.Ok) ReportFailedRecord(M->File, RecordFailure::Of(Reader, M->Rec), ErrorMode::Raise, 1);
  return M;
}

// A molecule travels (to and from the workers of a cluster, say) as its SD
// record, with what writing it would change kept beside it: the program
// line, the data items as read and the coordinates as the file gave them.
py::tuple MoleculeState(const Molecule& Mol) {
  // The data items keep header, name and value, so the SD text's own items can be replaced by
  // these on the way back.
  py::list Items;
  for (const vyl::TDataItem& Item : Mol.Rec.Items) Items.append(py::make_tuple(Item.Header, Item.Name, Item.Value));
  // The tuple's eight positions are File, Number, FirstLine, Offset, ProgramLine, SD text, items
  // and coords. MoleculeOfState reads them by these indexes, so the two functions must change
  // together. The SD text goes as bytes, so pickling does not re-encode it.
  return py::make_tuple(Mol.File, Mol.Rec.Number, Mol.Rec.FirstLine, Mol.Rec.Offset, Mol.Rec.ProgramLine,
                        py::bytes(vyl::RecordToSDRecord(Mol.Rec)), Items, Mol.Rec.Coords);
}

std::unique_ptr<Molecule> MoleculeOfState(const py::tuple& State) {
  // Any other length is taken as not being a Molecule state.
  if (State.size() != 8) throw py::value_error("not the state of a Molecule");
  // The SD text is read back as a fresh record, which sets the table and File. The fields below
  // then overwrite what reading the SD text gave, restoring them as they were saved.
  auto M = FromText(State[5].cast<std::string>(), State[0].cast<std::string>(), vyl::rfSDFile);
  M->Rec.Number = State[1].cast<int64_t>();
  M->Rec.FirstLine = State[2].cast<int64_t>();
  M->Rec.Offset = State[3].cast<int64_t>();
  M->Rec.ProgramLine = State[4].cast<std::string>();
  // The items parsed from the SD text are cleared first, so the saved items replace them rather
  // than being added to them.
  M->Rec.Items.clear();
  for (const py::handle Item : State[6].cast<py::list>()) {
    const auto [Header, Name, Value] = Item.cast<std::tuple<std::string, std::string, std::string>>();
    M->Rec.Items.push_back(vyl::TDataItem{Header, Name, Value});
  }
  // The coordinates as the source file gave them replace those rebuilt from the SD text.
  M->Rec.Coords = State[7].cast<std::vector<std::array<double, 3>>>();
  return M;
}

// '<molfile>' becomes File, so a failure message reads as that rather than a path.
std::unique_ptr<Molecule> FromMolfile(const std::string& Text) { return FromText(Text, "<molfile>", vyl::rfMolfile); }

std::unique_ptr<Molecule> FromSmiles(const std::string& Text) {
  // A SMILES file line: the SMILES, then a name after blanks.
  const size_t First = Text.find_first_not_of(" \t\r\n");
  const size_t Last = Text.find_last_not_of(" \t\r\n");
  // Outer white space is cut off. Text of only white space gives an empty Line.
  const std::string Line = First == std::string::npos ? std::string() : Text.substr(First, Last + 1 - First);
  // Only the first record would be read, so a line break inside would quietly drop the rest. It is
  // refused instead.
  if (Line.find_first_of("\r\n") != std::string::npos)
    throw py::value_error("from_smiles takes one SMILES, not several lines");
  // The added line end closes the single line, as in a SMILES file.
  auto M = FromText(Line + "\n", "<smiles>", vyl::rfSmiles);
  // A SMILES carries no coordinates, so layout coordinates are computed at once.
  vyl::Give2DCoords(M->Rec);
  return M;
}

vyl::TPictureOptions PictureOptions(int Width, int Height, const std::string& Mode) {
  vyl::TPictureOptions Options;
  // The sizes are checked before the mode, so a bad size is reported even when the mode is also
  // wrong.
  if (Width < 1 || Height < 1 || Width > 32767 || Height > 32767)
    throw py::value_error("width and height lie in 1 to 32767 pixels");
  if (!vyl::DispModeFromName(Mode, Options.Mode))
    throw py::value_error("mode is one of 'skeleton', 'hetero', 'all', 'numbers', not '" + Mode + "'");
  Options.Width = Width;
  Options.Height = Height;
  return Options;
}

std::string Picture(const Molecule& M, vyl::TPictureFormat Format, int Width, int Height, const std::string& Mode) {
  const vyl::TPictureOptions Options = PictureOptions(Width, Height, Mode);
  // The drawing runs without the GIL on a copy, which no other thread can change meanwhile.
  vyl::TCTab Table;
  // The copy is made while the GIL is still held. The drawing then reads only this local table.
  Table.CopyFrom(M.Rec.Table);
  vyl::TMemoryStream Bytes;
  bool Drawn = false;
  {
    py::gil_scoped_release Release;
    Drawn = vyl::WriteStructurePicture(Table, Format, Options, Bytes);
  }
  // std::runtime_error reaches Python as RuntimeError.
  if (!Drawn) throw std::runtime_error("the picture could not be made");
  // The callers wrap PNG data as py::bytes and return SVG as str.
  return Bytes.DataString();
}

// Both tables are copied under the GIL and searched without it. Matched holds one flag per atom of
// this molecule, indexed from 1. The result lists the flagged atom numbers in ascending order, or
// is None when the query is not found.
py::object Match(const Molecule& M, const Molecule& Query, bool Bonds, bool Trace) {
  vyl::TCTab Table, QueryTable;
  Table.CopyFrom(M.Rec.Table);
  QueryTable.CopyFrom(Query.Rec.Table);
  vyl::AtFlagType Matched{};
  bool Found = false;
  {
    py::gil_scoped_release Release;
    Found = Table.SearchSubStruc(QueryTable, Matched, Bonds, Trace);
  }
  if (!Found) return py::none();
  py::list Atoms;
  // Table is the copy, so its atom count matches the flags even if the Molecule changed meanwhile.
  for (int i = 1; i <= Table.NAtoms(); ++i)
    if (Matched[static_cast<size_t>(i)] != 0) Atoms.append(i);
  return Atoms;
}

// Atom numbers start at 1, so atom i goes to index i - 1. Each bond adds each end to the other's
// Neighbors, so a bond appears once in both lists.
std::vector<Atom> Atoms(const Molecule& M) {
  const vyl::TCTab& T = M.Rec.Table;
  std::vector<Atom> Result;
  for (int i = 1; i <= T.NAtoms(); ++i) {
    Atom A;
    A.Number = i;
    A.AtomicNumber = T.GetAtNum(i);
    // Atomic number 0 has no symbol in the table and is shown as '*'.
    A.Symbol = A.AtomicNumber == 0 ? "*" : vyl::CElemSymb(A.AtomicNumber);
    A.MassNumber = T.GetAtWeight(i);
    A.Charge = T.GetCharge(i);
    A.Hydrogens = T.NrHAtoms(i);
    Result.push_back(std::move(A));
  }
  for (const vyl::TBondRec& B : vyl::ListBonds(T)) {
    Result[static_cast<size_t>(B.At1 - 1)].Neighbors.push_back(B.At2);
    Result[static_cast<size_t>(B.At2 - 1)].Neighbors.push_back(B.At1);
  }
  return Result;
}

// The array is a new copy with one row per coordinate set that RecordCoords returns. Writing to it
// does not move any atom; assigning to coords does.
py::array_t<double> CoordsArray(const Molecule& M) {
  const std::vector<std::array<double, 3>> Coords = vyl::RecordCoords(M.Rec);
  py::array_t<double> Array({static_cast<py::ssize_t>(Coords.size()), py::ssize_t{3}});
  auto View = Array.mutable_unchecked<2>();
  for (size_t i = 0; i < Coords.size(); ++i)
    for (size_t d = 0; d < 3; ++d) View(static_cast<py::ssize_t>(i), static_cast<py::ssize_t>(d)) = Coords[i][d];
  return Array;
}

// forcecast turns an int or float32 array into float64, and c_style makes the array contiguous for
// the unchecked view. A molecule of 5 atoms given a 5 x 2 array raises ValueError before anything
// changes.
void SetCoords(Molecule& M, const py::array_t<double, py::array::c_style | py::array::forcecast>& Array) {
  const auto N = static_cast<py::ssize_t>(M.Rec.Table.NAtoms());
  if (Array.ndim() != 2 || Array.shape(0) != N || Array.shape(1) != 3)
    throw py::value_error("coords take an array of " + std::to_string(N) + " x 3 numbers, one row per atom");
  const auto View = Array.unchecked<2>();
  std::vector<std::array<double, 3>> Coords(static_cast<size_t>(N));
  for (py::ssize_t i = 0; i < N; ++i) Coords[static_cast<size_t>(i)] = {View(i, 0), View(i, 1), View(i, 2)};
  // The result of SetRecordCoords is not checked, because the row count was checked against the
  // atom count above.
  static_cast<void>(vyl::SetRecordCoords(M.Rec, std::move(Coords)));  // one set per atom
}

int AddAtom(Molecule& M, const py::object& Element, double X, double Y, double Z, long Charge,
            std::optional<long> Mass) {
  // Every argument is checked before the record changes, so a refused call leaves the molecule as
  // it was.
  const int AtNum = ElementNumber(Element);
  CheckCharge(Charge);
  if (Mass && (*Mass < 1 || *Mass > 255)) throw py::value_error("a mass number lies in 1 to 255");
  vyl::CTElem Atom{};
  Atom.AtNum = static_cast<uint8_t>(AtNum);
  // With no mass given, the default isotope's mass number is used. A given mass passed the 1 to
  // 255 test, so the uint8_t cast keeps it.
  Atom.AtWeight = static_cast<uint8_t>(Mass ? *Mass : vyl::IntAtWeight(AtNum));
  Atom.Charge = static_cast<int8_t>(Charge);
  if (!vyl::AddRecordAtom(M.Rec, Atom, {X, Y, Z}))
    throw py::value_error("a molecule holds at most " + std::to_string(vyl::MaxAtoms) + " atoms");
  // The new atom is the last one, so the atom count is its number. The first atom added to an
  // empty molecule gets 1.
  return M.Rec.Table.NAtoms();
}

void AddBond(Molecule& M, long A, long B, long Type) {
  CheckAtom(M, A);
  CheckAtom(M, B);
  if (A == B) throw py::value_error("an atom cannot be bonded to itself");
  if (Type < 1 || Type > 4) throw py::value_error("a bond type is 1 single, 2 double, 3 triple or 4 aromatic");
  vyl::TCTab& T = M.Rec.Table;
  const auto a = static_cast<int32_t>(A), b = static_cast<int32_t>(B);
  // The bond limit is tested only when the two atoms are not bonded yet. Changing the type of an
  // existing bond adds no connection, so it is allowed even when an atom already has MaxConn
  // bonds.
  if (T.CheckConnect(a, b) == 0)
    for (const int32_t At : {a, b})
      if (T.GetNBonds(At) >= vyl::MaxConn)
        throw py::value_error("atom " + std::to_string(At) + " has " + std::to_string(vyl::MaxConn) +
                              " bonds already");
  // Its result is not checked, because both numbers, their difference, the type and the atoms'
  // bond counts were checked above.
  static_cast<void>(T.MakeConnection(a, b, static_cast<uint8_t>(Type)));  // both atoms checked above
}

void DeleteBond(Molecule& M, long A, long B) {
  CheckAtom(M, A);
  CheckAtom(M, B);
  // Type 0 removes the bond. The library reports false when there was none to remove, which
  // becomes ValueError.
  if (!M.Rec.Table.MakeConnection(static_cast<int32_t>(A), static_cast<int32_t>(B), 0))
    throw py::value_error("atoms " + std::to_string(A) + " and " + std::to_string(B) + " are not bonded");
}

// Builds text of the form <Molecule 'name' formula, n atoms>. The name part is left out when the
// name is empty, and the formula part when it cannot be computed or is empty.
std::string Describe(const Molecule& M) {
  vyl::TFormulaRec Rec;
  std::string Text = "<Molecule";
  if (!M.Rec.Table.StrucName().empty()) Text += " '" + M.Rec.Table.StrucName() + "'";
  if (M.Rec.Table.CalcMolecularFormula(Rec)) {
    const std::string F = FormulaOf(Rec).Form->AsString(0);
    // Drops the last character, the trailing blank that Text also removes.
    if (!F.empty()) Text += " " + F.substr(0, F.size() - 1);
  }
  return Text + ", " + std::to_string(M.Rec.Table.NAtoms()) + " atoms>";
}

}  // namespace

// Atom and Bond are registered before Molecule, so the signatures of the atoms and bonds
// properties name them.
void BindMolecule(py::module_& M) {
  py::class_<Atom>(M, "Atom", "One atom of a molecule, as it was when the molecule was asked.")
      .def_readonly("number", &Atom::Number, "1-based, as in files.")
      .def_readonly("symbol", &Atom::Symbol, "'*' for an atom without element.")
      .def_readonly("atomic_number", &Atom::AtomicNumber)
      .def_readonly("mass_number", &Atom::MassNumber)
      .def_readonly("charge", &Atom::Charge)
      .def_readonly("hydrogens", &Atom::Hydrogens, "Hydrogens by the library's valence rule.")
      .def_readonly("neighbors", &Atom::Neighbors, "Numbers of the bonded atoms.")
      .def("__repr__", [](const Atom& A) { return "<Atom " + std::to_string(A.Number) + " " + A.Symbol + ">"; });

  py::class_<Bond>(M, "Bond", "One bond of a molecule.")
      .def_readonly("atom1", &Bond::Atom1, "The lower atom number.")
      .def_readonly("atom2", &Bond::Atom2)
      .def_readonly("type", &Bond::Type, "1 single, 2 double, 3 triple, 4 aromatic.")
      .def("__repr__", [](const Bond& B) {
        return "<Bond " + std::to_string(B.Atom1) + "-" + std::to_string(B.Atom2) + " type " + std::to_string(B.Type) + ">";
      });

  py::class_<Molecule>(M, "Molecule", R"(One molecule of up to 63 atoms: a record of a structure file with
its connection table, name, data items and coordinates as the file gave them.

Atom numbers are 1-based, as in files and in the tool's reports.)")
      .def(py::init<>(), "An empty molecule, to build with add_atom and add_bond.")
      .def_static("from_molfile", &FromMolfile, py::arg("text"),
                  "The molecule of a molfile's text; RecordError when it cannot be read.")
      .def_static("from_smiles", &FromSmiles, py::arg("text"),
                  "The molecule of a SMILES ('CCO ethanol': a name may follow after a blank), with clean 2-D "
                  "coordinates; ValueError naming the column when it cannot be read.")
      .def("to_molfile", [](const Molecule& Mol) { return vyl::RecordToMolfile(Mol.Rec); })
      .def("to_sdf", [](const Molecule& Mol) { return vyl::RecordToSDRecord(Mol.Rec); },
           "The molecule as an SD record with its data items, ending in '$$$$'.")
      .def_property_readonly("smiles", [](const Molecule& Mol) { return vyl::WriteSmiles(Mol.Rec.Table); },
                             "A canonical SMILES.")
      .def(py::pickle(&MoleculeState, &MoleculeOfState))
      .def("copy", &CopyMolecule)
      .def("__copy__", &CopyMolecule)
      .def("__deepcopy__", [](const Molecule& Mol, const py::object&) { return CopyMolecule(Mol); })
      .def("__repr__", &Describe)
      .def_property("name", [](const Molecule& Mol) { return Mol.Rec.Table.StrucName(); },
                    [](Molecule& Mol, const std::string& Name) { Mol.Rec.Table.SetStrucName(Name); })
      .def_property_readonly("file", [](const Molecule& Mol) { return Mol.File; })
      .def_property_readonly("record", [](const Molecule& Mol) { return Mol.Rec.Number; },
                             "The record's number in its file, from 1.")
      .def_property_readonly("cas", [](const Molecule& Mol) -> py::object {
            // A binary CAS number of 0 means none is set, shown as None rather than as text.
            if (Mol.Rec.Table.BinCASNr() == 0) return py::none();
            return py::str(Mol.Rec.Table.CASNr());
          })
      .def_property_readonly("dimension", [](const Molecule& Mol) { return Mol.Rec.Dimension; },
                             "'2D' or '3D' as the file says, or ''.")
      .def_property_readonly("num_atoms", [](const Molecule& Mol) { return Mol.Rec.Table.NAtoms(); })
      .def_property_readonly("num_bonds", [](const Molecule& Mol) { return vyl::CountBonds(Mol.Rec.Table); })
      .def_property_readonly("props", [](const Molecule& Mol) {
            py::dict Items;
            for (const auto& [Name, Value] : Mol.Rec.ItemsByName()) Items[py::str(Name)] = py::str(Value);
            // A new dict is built on each read, and MappingProxyType makes it read-only. An
            // earlier proxy keeps the items as they were when it was read.
            return py::module_::import("types").attr("MappingProxyType")(Items);
          }, "The SD data items by name (read-only); values of a name given twice are joined by a line end.")
      .def_property("coords", &CoordsArray, &SetCoords,
                    "n x 3 array of the atoms' coordinates as the file gave them (else the drawing's, scaled "
                    "to bonds of 1.5); a copy. Assigning an n x 3 array moves the atoms.")
      .def_property_readonly("atoms", [](const Molecule& Mol) { return py::tuple(py::cast(Atoms(Mol))); })
      .def_property_readonly("bonds", [](const Molecule& Mol) {
            py::list Bonds;
            // Each Bond is made from ListBonds, as in Atoms above, and returned as a tuple.
            for (const vyl::TBondRec& B : vyl::ListBonds(Mol.Rec.Table)) Bonds.append(Bond{B.At1, B.At2, B.Typ});
            return py::tuple(Bonds);
          }, "Every bond once, ordered by its lower atom.")
      .def_property_readonly("formula", [](const Molecule& Mol) {
            vyl::TFormulaRec Rec;
            // When the formula cannot be computed, an empty record gives an empty Formula instead
            // of raising.
            if (!Mol.Rec.Table.CalcMolecularFormula(Rec)) Rec = vyl::TFormulaRec{};
            return FormulaOf(Rec);
          }, "The molecular formula, hydrogens by the valence rule included.")
      .def_property_readonly("mw", [](const Molecule& Mol) { return Mol.Rec.Table.CalcChemMolWeight(); },
                             "Average molecular weight.")
      .def_property_readonly("exact_mw", [](const Molecule& Mol) {
            vyl::TFormulaRec Rec;
            // 0.0 here, and 0 for nominal_mw, when the formula cannot be computed.
            return Mol.Rec.Table.CalcMolecularFormula(Rec) ? FormulaOf(Rec).Form->ExactMolWgt() : 0.0;
          })
      .def_property_readonly("nominal_mw", [](const Molecule& Mol) {
            vyl::TFormulaRec Rec;
            return Mol.Rec.Table.CalcMolecularFormula(Rec) ? FormulaOf(Rec).Form->NominalMolWgt() : 0;
          })
      .def_property_readonly("rings", [](Molecule& Mol) {
            vyl::RingListType Rings;
            // FindSSSR returns the ring count. Both the ring list and each ring's atom list are
            // 1-based, while the Python tuples are 0-based.
            const int N = Mol.Rec.Table.FindSSSR(Rings);
            py::list Result;
            for (int r = 1; r <= N; ++r) {
              const vyl::RingType& Ring = Rings.RList[static_cast<size_t>(r)];
              py::tuple Atoms(Ring.RingSize);
              for (int i = 1; i <= Ring.RingSize; ++i) Atoms[static_cast<size_t>(i - 1)] = Ring.AtList[static_cast<size_t>(i)];
              Result.append(Atoms);
            }
            return Result;
          }, "The smallest set of smallest rings, each its atom numbers in cycle order.")
      .def_property_readonly("num_rings", [](Molecule& Mol) {
            vyl::RingListType Rings;
            // Runs the same ring search as rings, but keeps only the count.
            return Mol.Rec.Table.FindSSSR(Rings);
          })
      .def_property_readonly("cyclomatic", [](const Molecule& Mol) { return Mol.Rec.Table.RingsInMolecule(); },
                             "Bonds - atoms + parts: the number of independent rings.")
      .def_property_readonly("implicit_h", [](const Molecule& Mol) { return Mol.Rec.Table.CalcMissingH(); })
      .def_property_readonly("fragments", [](const Molecule& Mol) {
            vyl::FrgCountType Counts;
            Mol.Rec.Table.CountAllFragments(Counts);
            py::dict Result;
            // One dict key for every fragment kind the count array holds, named by the library,
            // including kinds with a count of 0.
            for (size_t i = 0; i < Counts.size(); ++i)
              Result[py::str(std::string(vyl::FragmentName(static_cast<vyl::FrgType>(i))))] = Counts[i];
            return Result;
          }, "The counts of the 29 kinds of bonds, branch points and groups, by name.")
      .def("match", &Match, py::arg("query"), py::arg("bonds") = false, py::arg("trace") = false,
           "The atom numbers where query occurs in this molecule, or None. bonds=True compares bond types; "
           "trace=True appends the search trace to substrct.txt in the current folder.")
      .def("has_substructure", [](const Molecule& Mol, const Molecule& Query, bool Bonds) {
             // Uses the same search as match, without the trace, and keeps only whether something
             // was found.
             return !Match(Mol, Query, Bonds, false).is_none();
           }, py::arg("query"), py::arg("bonds") = false)
      .def("to_png", [](const Molecule& Mol, int W, int H, const std::string& Mode) {
             // The PNG is returned as bytes; the SVG below as str.
             return py::bytes(Picture(Mol, vyl::pfPNG, W, H, Mode));
           }, py::arg("width") = 300, py::arg("height") = 200, py::arg("mode") = "hetero",
           "A PNG picture, as `vylchem draw` makes it. mode: 'skeleton', 'hetero', 'all' or 'numbers'.")
      .def("to_svg", [](const Molecule& Mol, int W, int H, const std::string& Mode) {
             return Picture(Mol, vyl::pfSVG, W, H, Mode);
           }, py::arg("width") = 300, py::arg("height") = 200, py::arg("mode") = "hetero")
      .def("_repr_png_", [](const Molecule& Mol) { return py::bytes(Picture(Mol, vyl::pfPNG, 300, 200, "hetero")); })
      .def("_repr_svg_", [](const Molecule& Mol) { return Picture(Mol, vyl::pfSVG, 300, 200, "hetero"); })
      .def("add_atom", &AddAtom, py::arg("element"), py::arg("x") = 0.0, py::arg("y") = 0.0, py::arg("z") = 0.0,
           py::arg("charge") = 0, py::arg("mass") = py::none(),
           "Appends an atom (symbol or atomic number) at x, y, z in the units of coords; returns its number.")
      .def("delete_atom", [](Molecule& Mol, long Number) {
             // The number is checked here because DeleteRecordAtom is called without a result to
             // test.
             CheckAtom(Mol, Number);
             // The last atom takes the deleted atom's number, so atom numbers held from before the
             // call may now name a different atom.
             vyl::DeleteRecordAtom(Mol.Rec, static_cast<int32_t>(Number));
           }, py::arg("number"),
           "Deletes an atom by the library's rule: its neighbours become bonded to each other, and the last "
           "atom takes its number.")
      .def("add_bond", &AddBond, py::arg("atom1"), py::arg("atom2"), py::arg("type") = 1,
           "Bonds two atoms, or sets the type of their bond.")
      .def("delete_bond", &DeleteBond, py::arg("atom1"), py::arg("atom2"))
      .def("set_charge", [](Molecule& Mol, long Number, long Charge) {
             // Both checks run before the table changes. The charge range also keeps the int32_t
             // cast lossless.
             CheckAtom(Mol, Number);
             CheckCharge(Charge);
             Mol.Rec.Table.SetCharge(static_cast<int32_t>(Number), static_cast<int32_t>(Charge));
           }, py::arg("number"), py::arg("charge"))
      .def("compute_coords", [](Molecule& Mol) { vyl::Give2DCoords(Mol.Rec); },
           "Gives the atoms clean 2-D coordinates (bonds 1.5 long), as a SMILES gets them.");
}

}  // namespace vylpy
