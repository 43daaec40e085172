"""The example notebook runs and shows molecules as pictures."""

import json
import sys

import nbclient
import nbformat

from conftest import EXAMPLES


def test_example_notebook_shows_pictures(tmp_path, monkeypatch):
    # A kernel of this interpreter, which imports the package under test.
    kernel_dir = tmp_path / "kernels" / "vylchem-test"
    kernel_dir.mkdir(parents=True)
    (kernel_dir / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "vylchem test", "language": "python"}))
    monkeypatch.setenv("JUPYTER_PATH", str(tmp_path))
    monkeypatch.setenv("JUPYTER_RUNTIME_DIR", str(tmp_path / "runtime"))
    notebook = nbformat.read(EXAMPLES / "vylchem_tour.ipynb", as_version=4)
    nbclient.NotebookClient(notebook, kernel_name="vylchem-test", timeout=120,
                            resources={"metadata": {"path": str(EXAMPLES)}}).execute()
    outputs = [o for cell in notebook.cells if cell.cell_type == "code" for o in cell.outputs]
    assert not [o for o in outputs if o.output_type == "error"]
    pictures = [o for o in outputs if {"image/png", "image/svg+xml"} & set(o.get("data", {}))]
    assert len(pictures) >= 5
    assert any("text/html" in o.get("data", {}) and "C8 H10 N4 O2" in o.data["text/html"] for o in outputs)
