"""The package reports what the vylchem tool reports, record for record."""

import gzip
import shutil
import warnings

import pytest

import vylchem
from conftest import DATA, EXAMPLES, STRUCTURE_FILES


def info_of(molecule):
    """A molecule as `vylchem info --json` reports a record."""
    return {
        "record": molecule.record,
        "ok": True,
        "name": molecule.name,
        "cas": molecule.cas,
        "atoms": molecule.num_atoms,
        "bonds": molecule.num_bonds,
        "formula": str(molecule.formula),
        "smiles": molecule.smiles,
        "mw": molecule.mw,
        "exact_mw": molecule.exact_mw,
        "nominal_mw": molecule.nominal_mw,
        "rings": molecule.num_rings,
        "cyclomatic": molecule.cyclomatic,
        "implicit_h": molecule.implicit_h,
        "fragments": molecule.fragments,
        "props": dict(molecule.props),
    }


def tool_info(tool, path):
    records = tool("info", path)
    for r in records:
        del r["file"]
    return [r for r in records if r["ok"]], [r["error"] for r in records if not r["ok"]]


def assert_records_agree_with_info(tool, path):
    expected, expected_errors = tool_info(tool, path)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        got = [info_of(m) for m in vylchem.read(path, errors="skip")]
    assert got == expected
    assert [str(w.message) for w in caught] == expected_errors
    assert all(w.category is vylchem.RecordWarning for w in caught)


@pytest.mark.parametrize("path", STRUCTURE_FILES, ids=lambda p: p.name)
def test_records_agree_with_info(tool, path):
    assert_records_agree_with_info(tool, path)


def test_smiles_files_agree_with_info(tool, tmp_path):
    path = tmp_path / "few.smi"
    path.write_text("c1ccccc1 benzene\nC1CC broken ring\nCC(=O)[O-].[Na+] sodium acetate\nOCC\n")
    assert_records_agree_with_info(tool, path)
    with pytest.warns(vylchem.RecordWarning):
        shapes = [m.coords.shape for m in vylchem.read(path, errors="skip")]
    assert shapes == [(6, 3), (5, 3), (3, 3)]


def test_gzip_and_file_objects_read_as_the_file(tmp_path):
    packed = tmp_path / "samples.sdf.gz"
    with open(EXAMPLES / "data" / "samples.sdf", "rb") as plain, gzip.open(packed, "wb") as out:
        shutil.copyfileobj(plain, out)
    expected = [info_of(m) for m in vylchem.read(EXAMPLES / "data" / "samples.sdf")]
    assert [info_of(m) for m in vylchem.read(packed)] == expected
    for mode in ("r", "rb"):
        with open(EXAMPLES / "data" / "samples.sdf", mode) as f:
            assert [info_of(m) for m in vylchem.read(f)] == expected


@pytest.mark.parametrize("jobs", [1, 3])
def test_frame_has_one_row_per_record_as_info(tool, jobs):
    path = DATA / "draw_varied.sdf"
    expected, _ = tool_info(tool, path)
    frame = vylchem.read_frame(path, jobs=jobs)
    assert len(frame) == len(expected) == 20
    for (_, row), info in zip(frame.iterrows(), expected):
        for key in ("record", "name", "cas", "formula", "mw", "exact_mw", "nominal_mw", "atoms", "bonds", "rings",
                    "cyclomatic", "implicit_h"):
            assert row[key] == info[key], key
        assert {k: row[k] for k in info["props"]} == info["props"]


def test_frame_names_items_that_clash_with_columns(tmp_path):
    path = tmp_path / "clash.sdf"
    path.write_text((DATA / "records.sdf").read_text().split("$$$$\n")[0] + "> <name>\nlabel\n\n$$$$\n")
    frame = vylchem.read_frame(path)
    assert frame.loc[0, "name"] == "ethanol"
    assert frame.loc[0, "item:name"] == "label"
    assert frame.loc[0, "NAME"] == "ethanol"


QUERIES = [DATA / "benzene.mol", DATA / "records.sdf", EXAMPLES / "data" / "caffeine.mol"]


@pytest.mark.parametrize("query", QUERIES, ids=lambda p: p.name)
@pytest.mark.parametrize("bonds", [False, True])
def test_search_finds_what_the_tool_finds(tool, scratch, query, bonds):
    target = EXAMPLES / "data" / "samples.sdf"
    options = ["--bonds"] if bonds else []
    expected = [(h["record"], h["name"], h["matched"]) for h in tool("search", query, target, *options)]
    for jobs in (1, 2, None):
        assert vylchem.search(target, query, bonds=bonds, jobs=jobs) == expected
    first = next(vylchem.read(query))
    matches = [(m.record, m.name, m.match(first, bonds=bonds)) for m in vylchem.read(target)]
    assert [hit for hit in matches if hit[2] is not None] == expected
    assert not (scratch / "substrct.txt").exists()


def test_smiles_query_finds_what_the_tool_finds(tool, scratch):
    target = EXAMPLES / "data" / "samples.sdf"
    expected = [(h["record"], h["name"], h["matched"]) for h in tool("search", "--smiles", "C(=O)N", target)]
    assert expected
    assert vylchem.search(target, vylchem.Molecule.from_smiles("C(=O)N")) == expected


def test_search_reports_bad_records_like_read(tool, scratch):
    path = DATA / "records.sdf"
    expected = [(h["record"], h["name"], h["matched"]) for h in tool("search", path, path)]
    with pytest.raises(vylchem.RecordError, match="record 3, line 57"):
        vylchem.search(path, path)
    with pytest.warns(vylchem.RecordWarning, match="record 3, line 57"):
        assert vylchem.search(path, path, errors="skip") == expected


def test_formulas_agree_with_the_tool(tool):
    texts = ["C2 H5 O H", "Ca(O H)2", "13C6 H12 O6", "D2 O", "C6H12O6"]
    expected = tool("formula", *texts, "--compare", "C6 H12 O6")
    other = vylchem.Formula("C6 H12 O6")
    for text, info in zip(texts, expected):
        f = vylchem.Formula(text)
        assert [list(e) for e in f.entries] == info["entries"]
        assert f.to_string() == info["as_string0"].rstrip()
        assert f.to_string(isotopes=True) == info["as_string1"].rstrip()
        assert (f.mw, f.exact_mw, f.nominal_mw) == (info["mw"], info["exact_mw"], info["nominal_mw"])
        assert f.compare(other) == info["compare"]
        assert (f == other) == (info["compare"] == 0)


def test_formula_finder_agrees_with_the_tool(tool):
    bounds = "C0-12 H0-20 N0-5 O0-4"
    expected = [r["formula"] for r in tool("find-formula", "--mass", 194.0804, "--tol", 0.01, "--elements", bounds)]
    assert len(expected) > 1
    assert [str(f) for f in vylchem.find_formulas(194.0804, 0.01, bounds)] == expected
    as_mapping = {"C": (0, 12), "H": 20, "N": (0, 5), "O": (0, 4)}
    assert [str(f) for f in vylchem.find_formulas(194.0804, 0.01, as_mapping, limit=2)] == expected[:2]
    nominal = [r["formula"] for r in tool("find-formula", "--mass", 194, "--nominal", "--plausible",
                                          "--elements", bounds)]
    assert [str(f) for f in vylchem.find_formulas(194, 0, bounds, nominal=True, plausible=True)] == nominal


def test_elements_and_xray_lines_agree_with_the_tool(tool):
    for info in tool("element", "Fe", "6", "Lr"):
        e = vylchem.element(info["symbol"])
        assert vylchem.element(info["z"]).symbol == e.symbol
        assert (e.z, e.name, e.mass_number, e.exact_mass, e.atomic_weight, e.configuration, e.full_configuration,
                e.outer_electrons, e.column, e.row, e.vdw_radius) == (
            info["z"], info["name"], info["mass_number"], info["exact_mass"], info["atomic_weight"],
            info["configuration"], info["full_configuration"], info["outer_electrons"], info["column"],
            info["row"], info["vdw_radius"])
    lines = [(x.z, x.symbol, x.series, x.energy) for x in vylchem.xray_lines(1.0, 7.0)]
    assert lines == [(r["z"], r["symbol"], r["series"], r["kev"]) for r in tool("xray", 1.0, 7.0)]
