// vylchem._core: the library's element data, formulas, connection tables,
// record reader, substructure search and pictures for Python.
#include "bindings.h"

#include <Vyl_version.h>

PYBIND11_MODULE(_core, m) {
  m.doc() = "The vylchem chemistry library (C++), as the vylchem package uses it.";
  m.attr("__version__") = vyl::VersionString();
  vylpy::BindElements(m);
  vylpy::BindFormula(m);
  vylpy::BindMolecule(m);
  vylpy::BindReading(m);
  vylpy::BindSearch(m);
  vylpy::BindPieces(m);
}
