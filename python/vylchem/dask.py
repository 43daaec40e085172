"""Structure files on a Dask cluster: collections too large for one machine.

The files are cut into partitions of about ``blocksize`` bytes at record
boundaries (a record is never split or read twice; a ``.gz`` file is one
partition). Each partition is read by the library on a worker, with the GIL
released, and only its results travel. Records keep their file and record
number exactly as ``vylchem info`` numbers them: a first pass counts the
records and lines of every partition (a line scan), and each partition is
numbered from the sums of the ones before it. A record that cannot be read is
a failed record with its message, never a failed task.

Files are named by the paths given; workers open them by absolute path, so
the cluster's machines must see the files at the same place (a shared file
system).

From the command line (without --scheduler a local cluster is started)::

    python3 -m vylchem.dask search --scheduler tcp://host:8786 query.mol data/
"""

from __future__ import annotations

import argparse
import glob
import os
import sys
from collections import deque, namedtuple
from itertools import accumulate
from typing import Iterable, List, Optional, Sequence, Tuple, Union

import dask
import dask.bag as db
import dask.dataframe as dd
import pandas as pd
from dask.utils import parse_bytes

from . import Molecule, _core, _first_record, _path

__all__ = ["FailedRecord", "info", "read", "search", "main"]

PathLike = Union[str, "os.PathLike[str]"]
Paths = Union[PathLike, Iterable[PathLike]]

FailedRecord = namedtuple("FailedRecord", ["file", "record", "line", "message", "error"])
FailedRecord.__doc__ = """A record that could not be read: its file, number, line and message; error is
the whole message as the tool prints it ("file: record N, line L: message")."""

# A file as the tasks know it: the name given, the path a worker opens and
# its format; and with the byte ranges (begin, end; -1 the file's end) of
# its pieces.
_Source = namedtuple("_Source", ["name", "path", "format"])
_File = namedtuple("_File", ["source", "ranges"])

_GLOB_CHARS = set("*?[")


def _expand(paths: Paths) -> List[str]:
    """The files named by a path, a glob or a folder (its files that have a
    structure file extension), or a list of them, in order."""
    if isinstance(paths, (str, os.PathLike)):
        paths = [paths]
    names: List[str] = []
    for item in paths:
        text = os.fspath(item)
        if _GLOB_CHARS & set(text):
            found = sorted(glob.glob(text))
            if not found:
                raise FileNotFoundError(f"{text}: no files match")
            names += found
        elif os.path.isdir(text):
            names += sorted(os.path.join(text, n) for n in os.listdir(text)
                            if _core._format_of_path(n) and os.path.isfile(os.path.join(text, n)))
        else:
            names.append(text)
    return names


def _cut(name: str, format: Optional[str], blocksize: int) -> _File:
    """A file cut into pieces; ValueError with the library's message when it
    cannot be read."""
    known, ranges = _core._cut_pieces(name, format, blocksize)
    return _File(_Source(name, os.path.abspath(name), known), ranges)


def _blocksize(blocksize: Union[int, str]) -> int:
    size = parse_bytes(blocksize) if isinstance(blocksize, str) else int(blocksize)
    if size < 1:
        raise ValueError("blocksize must be at least one byte")
    return size


def _files(paths: Paths, format: Optional[str], blocksize: Union[int, str]) -> List[_File]:
    size = _blocksize(blocksize)
    return [_cut(_path(name), format, size) for name in _expand(paths)]


def _count(path: str, format: str, begin: int, end: int) -> Tuple[int, int]:
    return _core._count_piece(path, format, begin, end)


def _first_numbers(counts: Sequence[Tuple[int, int]]) -> List[Tuple[int, int]]:
    """The first record and line of every piece, from the counts of the ones before."""
    records = accumulate((c[0] for c in counts), initial=1)
    lines = accumulate((c[1] for c in counts), initial=1)
    return list(zip(records, lines))


def _piece(begin: int, end: int, starts, k: int) -> tuple:
    return (begin, end, *starts[k])


def _numbered_pieces(file: _File) -> list:
    """A delayed piece (begin, end, first record, first line) for every piece
    of the file; a file of several pieces is counted on the cluster first."""
    if len(file.ranges) == 1:
        return [(*file.ranges[0], 1, 1)]
    path, format = file.source.path, file.source.format
    counts = [dask.delayed(_count, pure=True)(path, format, begin, end) for begin, end in file.ranges]
    starts = dask.delayed(_first_numbers, pure=True)(counts)
    return [dask.delayed(_piece, pure=True)(begin, end, starts, k) for k, (begin, end) in enumerate(file.ranges)]


def _partitions(files: Sequence[_File], work, *args) -> list:
    """work(file, piece, *args) as a delayed task for every piece, in record order."""
    return [dask.delayed(work, pure=True)(file.source, piece, *args)
            for file in files for piece in _numbered_pieces(file)]


def _read_partition(file: _Source, piece: tuple) -> list:
    return [r if isinstance(r, Molecule) else FailedRecord(file.name, *r)
            for r in _core._read_piece(file.path, file.format, piece, file.name)]


def read(paths: Paths, blocksize: Union[int, str] = "64MiB", format: Optional[str] = None) -> db.Bag:
    """A Dask bag of the records of structure files: Molecule objects, and a
    FailedRecord for each record that could not be read.

    paths is a path, a glob ("data/*.sdf"), a folder or a list of them; blocksize
    the partition size in bytes or as a text ("64MiB"); format as for vylchem.read.
    """
    return db.from_delayed(_partitions(_files(paths, format, blocksize), _read_partition))


_INFO_TYPES = {
    "file": object, "record": "int64", "ok": bool, "error": object, "name": object, "cas": object,
    "atoms": "Int64", "bonds": "Int64", "formula": object, "smiles": object, "mw": "float64",
    "exact_mw": "float64", "nominal_mw": "Int64", "rings": "Int64", "cyclomatic": "Int64",
    "implicit_h": "Int64", "fragments": object,
}
_SEARCH_TYPES = {"file": object, "record": "int64", "ok": bool, "error": object, "name": object, "atoms": object}


def _frame(columns: dict, types: dict) -> pd.DataFrame:
    return pd.DataFrame(columns, columns=list(types)).astype(types)


def _info_types(items: Sequence[str]) -> dict:
    clash = [name for name in items if name in _INFO_TYPES]
    if clash:
        raise ValueError(f"data items named like a column: {clash}")
    return {**_INFO_TYPES, **dict.fromkeys(items, object)}


def _info_partition(file: _Source, piece: tuple, items: Sequence[str]) -> pd.DataFrame:
    return _frame(_core._info_piece(file.path, file.format, piece, file.name, list(items)), _info_types(items))


def info(paths: Paths, items: Sequence[str] = (), blocksize: Union[int, str] = "64MiB",
         format: Optional[str] = None) -> dd.DataFrame:
    """A Dask DataFrame of what ``vylchem info --json`` reports of every record.

    Columns: file, record, ok, error (the message of a record that failed, else
    None), name, cas, atoms, bonds, formula, smiles, mw, exact_mw, nominal_mw,
    rings, cyclomatic, implicit_h, fragments (a dict of counts), then one column
    for each data item named in items (its text, None where a record has none).
    The rows are in the tool's order; a failed record has None in the columns
    after name.
    """
    items = list(items)
    meta = _frame({}, _info_types(items))
    return dd.from_delayed(_partitions(_files(paths, format, blocksize), _info_partition, items), meta=meta,
                           verify_meta=False)


def _search_partition(file: _Source, piece: tuple, query: Molecule, bonds: bool, attributes: bool) -> pd.DataFrame:
    return _frame(_core._search_piece(file.path, file.format, piece, file.name, query, bonds, attributes),
                  _SEARCH_TYPES)


def search(paths: Paths, query: Union[Molecule, PathLike], bonds: bool = False, attributes: bool = False,
           blocksize: Union[int, str] = "64MiB", format: Optional[str] = None) -> dd.DataFrame:
    """A Dask DataFrame of the records that contain query, as ``vylchem search`` finds them.

    query is a Molecule or a file whose first record is the query; bonds and
    attributes as for vylchem.search. Columns: file, record, ok, error, name and
    atoms (the matched atom numbers). A record that could not be read is a row
    with ok False and its message in error.
    """
    query = _first_record(query)
    return dd.from_delayed(_partitions(_files(paths, format, blocksize), _search_partition, query, bonds,
                                       attributes), meta=_frame({}, _SEARCH_TYPES), verify_meta=False)


# ---- The command ---------------------------------------------------------

EXIT_OK, EXIT_FAILED, EXIT_USAGE = 0, 1, 2


def _report_partition(file: _Source, piece: tuple, as_json: bool, query: Optional[Molecule], bonds: bool,
                      attributes: bool):
    return _core._report_piece(file.path, file.format, piece, file.name, as_json, query, bonds, attributes)


def _print_error(message: str) -> None:
    sys.stdout.buffer.flush()  # what the records before said goes out first
    sys.stderr.write(f"vylchem: {message}\n")
    sys.stderr.flush()


def _counted_pieces(client, files: List[_File]) -> List[Tuple[_File, tuple]]:
    """Every piece with its first record and line: the pieces of files cut in
    several are counted on the cluster first."""
    several = [file for file in files if len(file.ranges) > 1]
    paths = [file.source.path for file in several for _ in file.ranges]
    formats = [file.source.format for file in several for _ in file.ranges]
    begins, ends = ([r[i] for file in several for r in file.ranges] for i in (0, 1))
    counts = iter(client.gather(client.map(_count, paths, formats, begins, ends, pure=True)) if several else ())
    pieces = []
    for file in files:
        starts = _first_numbers([next(counts) for _ in file.ranges]) if len(file.ranges) > 1 else [(1, 1)]
        pieces += [(file, (begin, end, *start)) for (begin, end), start in zip(file.ranges, starts)]
    return pieces


def _run(client, files: List[_File], args, query: Optional[Molecule]) -> int:
    """Writes the tool's output of every record in order, with a bounded
    number of partitions in flight; the exit status of the records."""
    status = EXIT_OK
    out = sys.stdout.buffer
    pieces = _counted_pieces(client, files)
    ahead = max(4, 2 * sum(client.nthreads().values()))
    futures: deque = deque()
    records = 0
    for k, (file, _) in enumerate(pieces):
        while len(futures) < ahead and k + len(futures) < len(pieces):
            next_file, piece = pieces[k + len(futures)]
            futures.append(client.submit(_report_partition, next_file.source, piece, args.json, query, args.bonds,
                                         args.attributes, pure=True))
        text, errors, count = futures.popleft().result()
        written = 0
        for offset, message in errors:
            out.write(text[written:offset])
            written = offset
            _print_error(message)
            status = max(status, EXIT_FAILED)
        out.write(text[written:])
        records += count
        if k + 1 == len(pieces) or pieces[k + 1][0] is not file:
            if records == 0:
                _print_error(f"{file.source.name}: no records")
                status = max(status, EXIT_FAILED)
            records = 0
    out.flush()
    return status


def _parser() -> argparse.ArgumentParser:
    parser = argparse.ArgumentParser(
        prog="python3 -m vylchem.dask",
        description="vylchem info and search over structure files on a Dask cluster, with the tool's output.")
    commands = parser.add_subparsers(dest="command", required=True)
    shared = argparse.ArgumentParser(add_help=False)
    shared.add_argument("--scheduler", help="Address of a Dask scheduler (default: a local cluster)")
    shared.add_argument("--workers", type=int, help="Worker processes of the local cluster (default: all cores)")
    shared.add_argument("--blocksize", default="64MiB", help="Partition size (default 64MiB)")
    shared.add_argument("--format", choices=["mol", "sdf", "contab", "ctabg", "smi"],
                        help="Format of the files (default: by extension, then by content)")
    shared.add_argument("--json", action="store_true", help="One JSON object per line")
    info_cmd = commands.add_parser("info", parents=[shared],
                                   help="Formula, weights, rings and groups of every record")
    info_cmd.add_argument("files", nargs="+", metavar="FILE", help="Files, globs or folders")
    search_cmd = commands.add_parser("search", parents=[shared], help="Records that contain a query structure")
    search_cmd.add_argument("query", metavar="QUERY", nargs="?",
                            help="Query structure (the first record of a file); with --smiles, a file to search")
    search_cmd.add_argument("files", nargs="*", metavar="FILE", help="Files, globs or folders")
    search_cmd.add_argument("--smiles", help="The query as a SMILES instead of a file")
    search_cmd.add_argument("--bonds", action="store_true", help="Bond types must match too")
    search_cmd.add_argument("--attributes", action="store_true",
                            help="Compute ring and chain attributes on both first; they must match")
    info_cmd.set_defaults(bonds=False, attributes=False)
    return parser


def _query_of(args) -> Molecule:
    if args.smiles is not None:
        if args.query is not None:
            args.files.insert(0, args.query)
        return Molecule.from_smiles(args.smiles)
    if args.query is None:
        raise ValueError("QUERY or --smiles is required")
    return _first_record(args.query)


def _cut_all(args) -> Tuple[List[_File], int]:
    """The files of the command line cut into pieces; an unreadable one is
    reported and left out, as the tool does."""
    status = EXIT_OK
    size = _blocksize(args.blocksize)
    files = []
    for item in args.files:
        try:
            names = _expand([item])
        except OSError as error:
            _print_error(str(error))
            status = EXIT_USAGE
            continue
        for name in names:
            try:
                files.append(_cut(name, args.format, size))
            except ValueError as error:
                _print_error(str(error))
                status = EXIT_USAGE
    return files, status


def main(argv: Optional[List[str]] = None) -> int:
    args = _parser().parse_args(argv)
    try:
        query = _query_of(args) if args.command == "search" else None
        files, status = _cut_all(args)
    except (OSError, ValueError) as error:
        _print_error(str(error))
        return EXIT_USAGE
    if args.command == "search" and not args.files:
        _print_error("no files to search")
        return EXIT_USAGE
    from distributed import Client, LocalCluster

    if args.scheduler:
        with Client(args.scheduler) as client:
            return max(status, _run(client, files, args, query))
    with LocalCluster(n_workers=args.workers or os.cpu_count() or 1, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        return max(status, _run(client, files, args, query))


if __name__ == "__main__":
    from vylchem.dask import main as _main

    sys.exit(_main())
