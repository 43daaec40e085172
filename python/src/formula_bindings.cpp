// Formulas: parsing, text, weights, comparison and the formula finder.
#include "bindings.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vylpy {

namespace {

// Style 0 writes plain symbols and style 1 writes mass numbers too, as to_string uses them. The
// trailing blank is dropped, so a text such as 'C2 H6 O ' becomes 'C2 H6 O'. An empty text stays
// empty.
std::string Text(const vyl::TMolForm& Form, int Style) {
  std::string T = Form.AsString(Style);
  if (!T.empty() && T.back() == ' ') T.pop_back();
  return T;
}

// Copies the finder's current formula out, entry by entry, into a record's 1-based slots. Slot 0
// is not written, and FLeng gives the number of entries.
vyl::TFormulaRec RecOf(const vyl::TMolForm& Form) {
  vyl::TFormulaRec Rec;
  Rec.FLeng = Form.NumAtoms();
  for (int i = 1; i <= Rec.FLeng; ++i) {
    const auto Slot = static_cast<size_t>(i);
    Rec.AtNum[Slot] = static_cast<uint8_t>(Form.GetAtNum(i));
    Rec.AtWgt[Slot] = static_cast<uint8_t>(Form.GetAtWgt(i));
    Rec.AtCnt[Slot] = static_cast<uint8_t>(Form.GetAtCnt(i));
  }
  return Rec;
}

// Checks every argument and parses the bounds while the GIL is held, because each failure raises a
// Python exception. Only then does the search run without the GIL. Each call to a Find method
// moves the finder to its next hit, and that hit is copied out with RecOf before the next call. A
// limit of None runs until the finder has no more hits. A limit of 0 returns an empty list without
// searching.
std::vector<Formula> FindFormulas(double Mass, double Tol, const std::string& Bounds, bool Nominal, bool Plausible,
                                  std::optional<long> Limit) {
  if (Mass < 0 || Tol < 0) throw py::value_error("mass and tol must not be negative");
  if (Limit && *Limit < 0) throw py::value_error("limit must not be negative");
  vyl::TFormulaRec Low, High;
  std::string Error;
  // Bounds become the lowest and highest count allowed for each element. The parser's message goes
  // to Python unchanged.
  if (!vyl::ReadFormulaBounds(Bounds, Low, High, Error)) throw py::value_error(Error);
  std::vector<vyl::TFormulaRec> Found;
  {
    // Only C++ objects local to this block are touched while the GIL is released, so other Python
    // threads can run during a long search.
    py::gil_scoped_release Release;
    vyl::TMolForm Finder;
    Finder.InitFindFormula(Mass, Tol, Low, High);
    // With limit=2, two hits are pushed and the loop stops, even if the finder has more.
    while (!Limit || static_cast<long>(Found.size()) < *Limit) {
      const bool Hit = Nominal ? Finder.FindFormulaNominalMass(Plausible) : Finder.FindFormulaExactMass(Plausible);
      if (!Hit) break;
      Found.push_back(RecOf(Finder));
    }
  }
  // Hits are turned into Formula objects only after the GIL is taken back.
  std::vector<Formula> Result;
  Result.reserve(Found.size());
  for (const vyl::TFormulaRec& Rec : Found) Result.push_back(FormulaOf(Rec));
  return Result;
}

}  // namespace

// Loads the record into the TMolForm that the Formula member initialiser has already allocated.
Formula FormulaOf(const vyl::TFormulaRec& Rec) {
  Formula F;
  F.Form->SetFormulaRec(Rec);
  return F;
}

void BindFormula(py::module_& M) {
  // Formula owns its TMolForm through a unique_ptr, so it can only be moved. pybind11 therefore
  // takes new objects by move from the factory and from FormulaOf.
  py::class_<Formula>(M, "Formula", R"(A molecular formula: (element, mass number, count) entries.

Formula("C2 H5 O H"), Formula("Ca(O H)2"), Formula("13C6 H12 O6"): blanks, commas and
full stops separate entries; a text that cannot be read to its end raises ValueError.)")
      .def(py::init([](const std::string& Text) {
             Formula F;
             std::string Problem;
             // On failure the reader leaves its reason in Problem, which Python sees as the
             // ValueError's message.
             if (!vyl::ReadWholeFormula(Text, *F.Form, Problem)) throw py::value_error(Problem);
             return F;
           }),
           py::arg("text"))
      .def("__str__", [](const Formula& F) { return Text(*F.Form, 0); })
      .def("__repr__", [](const Formula& F) { return "Formula('" + Text(*F.Form, 0) + "')"; })
      .def("to_string", [](const Formula& F, bool Isotopes) { return Text(*F.Form, Isotopes ? 1 : 0); },
           py::arg("isotopes") = false, "The text; with isotopes=True every entry with its mass number (13C6).")
      .def_property_readonly("mw", [](const Formula& F) { return F.Form->ChemMolWgt(); }, "Average weight.")
      .def_property_readonly("exact_mw", [](const Formula& F) { return F.Form->ExactMolWgt(); },
                             "Monoisotopic weight of the default isotopes.")
      .def_property_readonly("nominal_mw", [](const Formula& F) { return F.Form->NominalMolWgt(); },
                             "Sum of the entries' mass numbers.")
      .def_property_readonly("entries", [](const Formula& F) {
            // Entries are numbered from 1 in the library, and the list keeps their order.
            std::vector<std::tuple<int, int, int>> Entries;
            for (int i = 1; i <= F.Form->NumAtoms(); ++i)
              Entries.emplace_back(F.Form->GetAtNum(i), F.Form->GetAtWgt(i), F.Form->GetAtCnt(i));
            return Entries;
          }, "(atomic number, mass number, count) of each entry, in order.")
      .def("compare", [](const Formula& F, const Formula& Other) { return F.Form->CompareTo(*Other.Form); },
           py::arg("other"),
           "0 same composition, 1 other is part of this one, 2 this one is part of other, -1 neither, "
           "-2 either is empty.")
      .def("__eq__", [](const Formula& F, const Formula& Other) { return F.Form->CompareTo(*Other.Form) == 0; },
           py::is_operator())
      .def("__ne__", [](const Formula& F, const Formula& Other) { return F.Form->CompareTo(*Other.Form) != 0; },
           py::is_operator())
      .attr("__hash__") = py::none();

  // Bound with an underscore name and no defaults, so a caller must pass every argument, limit
  // included, even when it is None.
  M.def("_find_formulas", &FindFormulas, py::arg("mass"), py::arg("tol"), py::arg("bounds"), py::arg("nominal"),
        py::arg("plausible"), py::arg("limit"));
}

}  // namespace vylpy
