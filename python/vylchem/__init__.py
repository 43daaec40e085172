"""vylchem: element data, formulas, connection tables, structure files,
substructure search and structure pictures, from the vylchem C++ library.

Atom numbers are 1-based, as in files and in the ``vylchem`` tool's reports.
"""

from __future__ import annotations

import os
from collections import namedtuple
from typing import IO, Iterable, Mapping, Optional, Tuple, Union

from . import _core
from ._core import (
    Atom,
    Bond,
    Element,
    Formula,
    Molecule,
    Reader,
    XrayLine,
    cas_check,
    compress_name,
    element,
    expand_name,
    xray_lines,
)
from ._errors import RecordError, RecordWarning

__version__: str = _core.__version__

__all__ = [
    "Atom", "Bond", "Element", "Formula", "Molecule", "Reader", "RecordError", "RecordWarning", "SearchHit",
    "XrayLine", "cas_check", "compress_name", "element", "expand_name", "find_formulas", "read", "read_frame",
    "search", "xray_lines",
]

PathLike = Union[str, "os.PathLike[str]"]

SearchHit = namedtuple("SearchHit", ["record", "name", "atoms"])
SearchHit.__doc__ = "A record that contains the query: its number, name and the matched atom numbers."


def _path(source: PathLike) -> str:
    """The path as a string, opened once so that a file that cannot be read
    raises the OSError that says why (FileNotFoundError, PermissionError, ...)."""
    path = os.fspath(source)
    if path != "-":
        with open(path, "rb"):
            pass
    return path


def read(source: Union[PathLike, IO], format: Optional[str] = None, errors: str = "raise") -> Reader:
    """The records of a molfile, SD file, CONTAB, CTABG or SMILES file (each also .gz) as Molecule objects.

    source is a path ("-" for standard input) or an open file; format is "mol", "sdf",
    "contab", "ctabg" or "smi" (default: by the extension, then by the content). A record that
    cannot be read raises RecordError (errors="raise") or is skipped with a RecordWarning
    (errors="skip"); reading goes on with the next record either way. The reader is an
    iterator and a context manager.
    """
    if isinstance(source, (str, os.PathLike)):
        return Reader._open(_path(source), format, errors)
    if not hasattr(source, "read"):
        raise TypeError(f"read takes a path or an open file, not {type(source).__name__}")
    content = source.read()
    return Reader._from_text(content, str(getattr(source, "name", "<stream>")), format, errors)


def read_frame(source: PathLike, format: Optional[str] = None, errors: str = "raise",
               jobs: Optional[int] = None):
    """A pandas DataFrame of the records of a structure file, one row per record.

    Columns: record, name, cas, formula, mw, exact_mw, nominal_mw, atoms, bonds, rings,
    cyclomatic, implicit_h (as ``vylchem info`` reports them), then every SD data item by
    name, as text (None where a record lacks it). An item named like one of the columns
    before it gets the column "item:NAME". The records are read on ``jobs`` threads (all
    cores by default); failed records as in read().
    """
    import pandas as pd

    columns, items = _core._frame_columns(_path(source), format, errors, jobs)
    for name in _item_names(items):
        columns["item:" + name if name in columns else name] = [row.get(name) for row in items]
    return pd.DataFrame(columns)


def _item_names(items: Iterable[Mapping[str, str]]) -> list:
    """Item names in the order they first occur."""
    names: dict = {}
    for row in items:
        names.update(dict.fromkeys(row))
    return list(names)


def search(source: PathLike, query: Union[Molecule, PathLike], bonds: bool = False, jobs: Optional[int] = None,
           attributes: bool = False, format: Optional[str] = None, errors: str = "raise") -> list:
    """The records of a file that contain query, as ``vylchem search`` finds them.

    query is a Molecule or a file whose first record is the query. bonds=True compares
    bond types; attributes=True computes ring and chain attributes of both first, which
    must then match. Runs on ``jobs`` threads (all cores by default). Returns a list of
    SearchHit(record, name, atoms) in record order; failed records as in read().
    """
    hits = _core._search(_path(source), _first_record(query), bonds, attributes, jobs, format, errors)
    return [SearchHit(record, name, atoms) for record, name, atoms in hits]


def _first_record(query: Union[Molecule, PathLike]) -> Molecule:
    """query itself, or the first record of the file it names."""
    if isinstance(query, Molecule):
        return query
    with read(query) as records:
        first = next(records, None)
    if first is None:
        raise ValueError(f"{os.fspath(query)}: no records")
    return first


Bounds = Union[str, Mapping[str, Union[int, Tuple[int, int]]]]


def find_formulas(mass: float, tol: float, bounds: Bounds, nominal: bool = False, plausible: bool = False,
                  limit: Optional[int] = None) -> list:
    """The formulas within bounds whose mass fits, in the finder's order.

    bounds is a text as the tool takes it, "C0-30 H0-60 N0-5 13C0-2", or a mapping such as
    {"C": (0, 30), "H": 60, "13C": (0, 2)} (a single number is the largest count). The exact
    mass must lie strictly within tol of mass; with nominal=True the nominal mass must equal
    mass rounded. plausible=True passes over formulas with more H and halogens than
    2 C + N + 2. limit stops after that many formulas.
    """
    if not isinstance(bounds, str):
        bounds = " ".join(f"{name}{_count_range(count)}" for name, count in bounds.items())
    return _core._find_formulas(mass, tol, bounds, nominal, plausible, limit)


def _count_range(count) -> str:
    if isinstance(count, int):
        return str(count)
    low, high = count
    return f"{low}-{high}"
