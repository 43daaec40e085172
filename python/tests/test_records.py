"""Reading files: failed records, bad arguments and closed files raise, never crash."""

import io
import warnings

import pytest

import vylchem
from conftest import DATA


def test_bad_record_raises_and_reading_goes_on():
    names = []
    errors = []
    reader = vylchem.read(DATA / "bad_number.sdf")
    while True:
        try:
            names.append(next(reader).name)
        except vylchem.RecordError as e:
            errors.append(e)
        except StopIteration:
            break
    assert names == ["ethanol"]
    [e] = errors
    assert (e.file, e.record, e.line, e.message) == (str(DATA / "bad_number.sdf"), 2, 33, "bad number 'x.5'")
    assert str(e) == f"{DATA / 'bad_number.sdf'}: record 2, line 33: bad number 'x.5'"
    assert isinstance(e, ValueError)


def test_skipped_records_warn():
    with pytest.warns(vylchem.RecordWarning, match="record 3, line 57: no atom count"):
        records = [m.record for m in vylchem.read(DATA / "records.sdf", errors="skip")]
    assert records == [1, 2, 4]


def test_from_molfile_reads_one_record_or_raises():
    caffeine = vylchem.Molecule.from_molfile((DATA / "caffeine.mol").read_text())
    assert (caffeine.name, str(caffeine.formula)) == ("caffeine", "C8 H10 N4 O2")
    with pytest.raises(vylchem.RecordError, match="record 1, line 26: the input ends after 7 of 15 bond lines"):
        vylchem.Molecule.from_molfile((DATA / "caffeine_truncated.mol").read_text())
    with pytest.raises(ValueError):
        vylchem.Molecule.from_molfile("")


@pytest.mark.parametrize("call, error, text", [
    (lambda: vylchem.read(DATA / "no_such_file.sdf"), FileNotFoundError, "no_such_file"),
    (lambda: vylchem.read(DATA), IsADirectoryError, "data"),
    (lambda: vylchem.read(DATA / "records.sdf", format="xyz"), ValueError, "'xyz' names no format"),
    (lambda: vylchem.read(DATA / "records.sdf", errors="ignore"), ValueError, "errors must be"),
    (lambda: vylchem.read(io.StringIO("no structure here\n")), ValueError, "unknown format"),
    (lambda: vylchem.read_frame(DATA / "records.sdf", jobs=0), ValueError, "jobs must be at least 1"),
    (lambda: vylchem.search(DATA / "records.sdf", 42), TypeError, ""),
    (lambda: vylchem.search(DATA / "records.sdf", DATA / "no_such_query.mol"), FileNotFoundError, "no_such"),
    (lambda: vylchem.Formula("C6 H1x"), ValueError, "could not be read past column 4"),
    (lambda: vylchem.Formula(""), ValueError, "could not be read at all"),
    (lambda: vylchem.find_formulas(100, 0.1, "C0-5 Xx3"), ValueError, "bad element bound 'Xx3'"),
    (lambda: vylchem.find_formulas(100, 0.1, {"C": (5, 2)}), ValueError, "bad element bound 'C5-2'"),
    (lambda: vylchem.find_formulas(-1, 0.1, "C0-5"), ValueError, "must not be negative"),
    (lambda: vylchem.element("Xx"), ValueError, "'Xx' is no element symbol"),
    (lambda: vylchem.element(104), ValueError, "not in 1 to 103"),
    (lambda: vylchem.element(2.0), TypeError, ""),
    (lambda: vylchem.Molecule.from_smiles("C1CC"), ValueError, "column"),
])
def test_bad_arguments_raise(call, error, text):
    with pytest.raises(error, match=text):
        call()


def test_closed_readers_and_files_raise():
    reader = vylchem.read(DATA / "records.sdf")
    with reader:
        assert next(reader).name == "ethanol"
    assert reader.closed
    with pytest.raises(ValueError, match="closed reader"):
        next(reader)
    with open(DATA / "records.sdf") as f:
        pass
    with pytest.raises(ValueError):
        vylchem.read(f)


def test_reader_tells_its_place():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        reader = vylchem.read(DATA / "records.sdf", errors="skip")
        assert reader.name == str(DATA / "records.sdf")
        assert [m.record for m in reader] == [1, 2, 4]
        assert reader.records_read == 4
