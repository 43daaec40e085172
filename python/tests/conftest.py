"""Fixtures of the vylchem package tests: the repository's test data and the
vylchem tool, whose results the package must agree with."""

import json
import os
import subprocess
from pathlib import Path

import pytest

HERE = Path(__file__).resolve().parent
DATA = Path(os.environ.get("VYLCHEM_TEST_DATA", HERE.parent.parent / "tests" / "data"))
EXAMPLES = Path(os.environ.get("VYLCHEM_EXAMPLES", HERE.parent.parent / "examples"))

# Files of every format the reader takes, with good and bad records.
STRUCTURE_FILES = [
    DATA / "records.sdf",
    DATA / "bad_number.sdf",
    DATA / "draw_varied.sdf",
    DATA / "docked.sdf",
    DATA / "caffeine.mol",
    DATA / "acetic_acid_labelled.mol",
    DATA / "glycine_zwitterion.mol",
    DATA / "ethoxide.contab",
    DATA / "formaldehyde.ctabg",
    EXAMPLES / "data" / "samples.sdf",
]


@pytest.fixture(autouse=True)
def _data_exists():
    for path in STRUCTURE_FILES:
        assert path.is_file(), f"test data {path} is missing"


@pytest.fixture
def tool():
    """Runs the vylchem tool and gives its JSON lines (status 0 or 1 expected);
    with json=False the tool is run without --json and gives nothing."""
    path = os.environ.get("VYLCHEM_TOOL")
    if not path:
        pytest.skip("VYLCHEM_TOOL names no vylchem tool to compare with (CTest sets it)")

    def run(*args, json_lines=True):
        command = [path, *map(str, args)] + (["--json"] if json_lines else [])
        done = subprocess.run(command, capture_output=True, text=True)
        assert done.returncode in (0, 1), done.stderr
        return [json.loads(line) for line in done.stdout.splitlines()] if json_lines else None

    return run


@pytest.fixture
def scratch(tmp_path, monkeypatch):
    """A scratch folder as the working directory (the search trace goes there)."""
    monkeypatch.chdir(tmp_path)
    return tmp_path
