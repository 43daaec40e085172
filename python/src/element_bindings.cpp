// Element data, CAS numbers, X-ray lines and name compression.
#include "bindings.h"

#include <Vyl_cdata.h>

#include <pybind11/stl.h>

#include <map>
#include <string>
#include <vector>

namespace vylpy {

namespace {

// A copy of one element's data, filled field by field from the library, so Python reads plain
// attributes and nothing calls back into the library. Xray holds only the series whose energy is
// positive, so it may have fewer than three keys or none.
struct Element {
  int Z = 0;
  std::string Symbol, Name, Configuration, FullConfiguration;
  int MassNumber = 0, OuterElectrons = 0, Column = 0, Row = 0;
  double ExactMass = 0, AtomicWeight = 0, VdwRadius = 0;
  std::map<std::string, double> Xray;
};

// One line of the range query in XrayLines. Series is the single character that EDXSeries gives,
// stored as a one-letter string.
struct XrayLine {
  double Energy = 0;
  int Z = 0;
  std::string Symbol;
  std::string Series;
};

}  // namespace

// A str is looked up by the library and an int is range-checked. Any other type, float included,
// gets TypeError.
int ElementNumber(const py::object& Which) {
  if (py::isinstance<py::str>(Which)) {
    const std::string Symbol = py::str(Which);
    // The library's lookup gives 0 for a text it does not take as a symbol. That case becomes
    // ValueError, for example with 'CL'.
    if (const int Z = vyl::AtomicNumber(Symbol); Z != 0) return Z;
    throw py::value_error("'" + Symbol + "' is no element symbol (symbols are written as Cl, not CL or cl)");
  }
  // Python's bool is a subclass of int, so without this test element(True) would quietly mean
  // hydrogen. A bool falls through to the TypeError instead.
  if (py::isinstance<py::int_>(Which) && !py::isinstance<py::bool_>(Which)) {
    const long Z = Which.cast<long>();
    // 0, negatives and 104 upward are refused, so every library call in ElementData gets a Z in 1
    // to 103.
    if (Z >= 1 && Z <= 103) return static_cast<int>(Z);
    throw py::value_error("element " + std::to_string(Z) + " is not in 1 to 103");
  }
  throw py::type_error("an element is given by its symbol (str) or atomic number (int)");
}

namespace {

// ElementNumber runs first, so every lookup below sees a validated atomic number.
Element ElementData(const py::object& Which) {
  Element E;
  E.Z = ElementNumber(Which);
  E.Symbol = vyl::CElemSymb(E.Z);
  E.Name = vyl::CElemName(E.Z);
  E.MassNumber = vyl::IntAtWeight(E.Z);
  E.ExactMass = vyl::ExactAtWeight(E.Z);
  E.AtomicWeight = vyl::ChemAtWeight(E.Z);
  E.VdwRadius = vyl::VDWRadius(E.Z);
  // PerSysCoord writes column and row through its reference arguments.
  vyl::PerSysCoord(E.Z, E.Column, E.Row);
  E.OuterElectrons = vyl::NumOuterElectrons(E.Z);
  E.Configuration = vyl::ShortElectronConfig(E.Z);
  E.FullConfiguration = vyl::FullElectronConfig(E.Z);
  // The per-element overload of GetEDXLines writes the K, L and M energies into these three. They
  // start at 0, so a series it leaves alone counts as absent below.
  double K = 0, L = 0, M = 0;
  vyl::GetEDXLines(E.Z, K, L, M);
  for (const auto& [Series, Energy] : {std::pair{"K", K}, std::pair{"L", L}, std::pair{"M", M}})
    if (Energy > 0) E.Xray[Series] = Energy;
  return E;
}

// The library fills the parallel arrays Energies and Elements and returns how many entries it
// wrote. Index i of both arrays describes one line. The series letter is worked out again from Z
// and that line's energy.
std::vector<XrayLine> XrayLines(double Low, double High) {
  vyl::TDoubleArray Energies;
  vyl::TIntArray Elements;
  const int N = vyl::GetEDXLines(Low, High, Energies, Elements);
  std::vector<XrayLine> Lines;
  for (int i = 0; i < N; ++i) {
    // The library arrays are indexed by size_t, while the count comes back as int.
    const auto At = static_cast<size_t>(i);
    const int Z = Elements[At];
    Lines.push_back(XrayLine{Energies[At], Z, vyl::CElemSymb(Z), std::string(1, vyl::EDXSeries(Z, Energies[At]))});
  }
  return Lines;
}

}  // namespace

// The classes are registered before the functions, so the signatures of element and xray_lines
// name Element and XrayLine rather than C++ types.
void BindElements(py::module_& M) {
  py::class_<Element>(M, "Element", "Data of one element of the table (1 to 103).")
      .def_readonly("z", &Element::Z, "Atomic number.")
      .def_readonly("symbol", &Element::Symbol)
      .def_readonly("name", &Element::Name, "Lower-case English name.")
      .def_readonly("mass_number", &Element::MassNumber, "Mass number of the default isotope.")
      .def_readonly("exact_mass", &Element::ExactMass, "Exact mass of the default isotope in u.")
      .def_readonly("atomic_weight", &Element::AtomicWeight, "Standard atomic weight in u; 0.0 where none.")
      .def_readonly("vdw_radius", &Element::VdwRadius, "Van der Waals radius in angstrom; 0.0 where unknown.")
      .def_readonly("column", &Element::Column, "Column of the periodic table, 0 to 17.")
      .def_readonly("row", &Element::Row, "Row of the periodic table, 0 to 8 (7, 8: lanthanides, actinides).")
      .def_readonly("outer_electrons", &Element::OuterElectrons)
      .def_readonly("configuration", &Element::Configuration, "Electron configuration with a noble-gas core.")
      .def_readonly("full_configuration", &Element::FullConfiguration)
      .def_readonly("xray", &Element::Xray, "X-ray emission lines in keV by series ('K', 'L', 'M').")
      .def("__repr__", [](const Element& E) { return "<Element " + std::to_string(E.Z) + " " + E.Symbol + " " + E.Name + ">"; });

  py::class_<XrayLine>(M, "XrayLine", "One X-ray emission line.")
      .def_readonly("energy", &XrayLine::Energy, "keV")
      .def_readonly("z", &XrayLine::Z)
      .def_readonly("symbol", &XrayLine::Symbol)
      .def_readonly("series", &XrayLine::Series, "'K', 'L' or 'M'")
      .def("__repr__", [](const XrayLine& L) {
        // Python's str of a float gives the shortest form, such as 6.4, where std::to_string would
        // give 6.400000.
        return "<XrayLine " + py::str(py::float_(L.Energy)).cast<std::string>() + " keV " + L.Symbol + " " +
               L.Series + ">";
      });

  M.def("element", &ElementData, py::arg("z_or_symbol"),
        "The element with this atomic number (1 to 103) or symbol ('Fe'); ValueError for none.");
  // The converter also writes the parsed number into N. Only its true/false result is returned, so
  // the number is dropped.
  M.def("cas_check", [](const std::string& Text) {
        int32_t N = 0;
        return vyl::ConvertStrToCASNr(Text, N);
      }, py::arg("text"), "True when text is a CAS registry number (digits-dd-d) with the right check digit.");
  M.def("xray_lines", &XrayLines, py::arg("lo"), py::arg("hi"),
        "The X-ray lines with lo <= energy <= hi keV, sorted by energy.");
  // Both functions are bound straight to the library, with no checks of their own.
  M.def("compress_name", &vyl::CompressChemName, py::arg("text"),
        "The name lower-cased, its frequent fragments replaced by characters U+0080 to U+00FF.");
  M.def("expand_name", &vyl::DeCompressChemName, py::arg("text"), "The name of a compressed text.");
}

}  // namespace vylpy
