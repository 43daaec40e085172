"""The type stubs that ship with the package describe the extension module."""

import subprocess
import sys
from pathlib import Path

import vylchem


def test_stubs_match_the_module(tmp_path):
    # pybind11 classes have a metaclass of their own and a catch-all __init__
    # where they take no arguments from Python; the rest must agree.
    allow = tmp_path / "allow.txt"
    allow.write_text("vylchem\\._core\\.[A-Za-z]+\nvylchem\\._core\\.[A-Za-z]+\\.__init__\n")
    config = tmp_path / "mypy.ini"
    config.write_text(f"[mypy]\ncache_dir = {tmp_path / 'cache'}\n")
    package = Path(vylchem.__file__).parent
    assert (package / "_core.pyi").is_file() and (package / "py.typed").is_file()
    done = subprocess.run([sys.executable, "-m", "mypy.stubtest", "--allowlist", str(allow),
                           "--mypy-config-file", str(config), "vylchem._core"],
                          capture_output=True, text=True, cwd=tmp_path)
    assert done.returncode == 0, done.stdout + done.stderr
