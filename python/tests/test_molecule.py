"""Molecules: what they hold, editing by the library's rules, SMILES and pictures."""

import copy
import struct
import xml.etree.ElementTree as ET

import numpy as np
import pytest

import vylchem
from conftest import DATA, EXAMPLES


def file_coords(molfile_text):
    """The x, y, z columns of a molfile's atom block."""
    lines = molfile_text.splitlines()
    atoms = int(lines[3][:3])
    return np.array([[float(line[i:i + 10]) for i in (0, 10, 20)] for line in lines[4:4 + atoms]])


def caffeine():
    return next(vylchem.read(EXAMPLES / "data" / "caffeine.mol"))


def test_atoms_bonds_rings_and_coordinates_as_read():
    m = caffeine()
    text = (EXAMPLES / "data" / "caffeine.mol").read_text()
    assert np.array_equal(m.coords, file_coords(text))
    assert m.coords.shape == (14, 3)
    assert [a.symbol for a in m.atoms[:3]] == ["N", "C", "N"]
    assert m.atoms[0].number == 1
    assert all(b.atom1 < b.atom2 and b.type in (1, 2) for b in m.bonds)
    assert len(m.bonds) == m.num_bonds == 15
    assert sorted(len(r) for r in m.rings) == [5, 6]
    for atom in m.atoms:
        assert sorted(atom.neighbors) == sorted(
            [b.atom2 for b in m.bonds if b.atom1 == atom.number] + [b.atom1 for b in m.bonds if b.atom2 == atom.number])
    with pytest.raises(AttributeError):
        m.atoms[0].charge = 1
    with pytest.raises(TypeError):
        m.props["x"] = "1"


def test_building_ethanol_by_hand():
    m = vylchem.Molecule()
    m.name = "ethanol"
    for element, x in (("C", 0.0), ("C", 1.299), (8, 2.598)):
        m.add_atom(element, x, 0.75 if x == 1.299 else 0.0)
    m.add_bond(1, 2)
    m.add_bond(2, 3)
    assert (str(m.formula), m.num_bonds, m.implicit_h) == ("C2 H6 O", 2, 6)
    assert m.mw == pytest.approx(46.0695, abs=1e-4)
    m.set_charge(3, -1)
    assert str(m.formula) == "C2 H5 O"
    back = vylchem.Molecule.from_molfile(m.to_molfile())
    assert back.name == "ethanol"
    assert [a.charge for a in back.atoms] == [0, 0, -1]
    assert np.allclose(back.coords, m.coords, atol=1e-4)
    m.add_bond(2, 3, 2)
    assert [b.type for b in m.bonds] == [1, 2]
    m.delete_bond(2, 3)
    assert m.num_bonds == 1


def test_deleting_an_atom_moves_coordinates_and_radicals_along():
    # The last atom takes the deleted atom's number; the file's coordinates follow it.
    text = (EXAMPLES / "data" / "caffeine.mol").read_text()
    m = caffeine()
    m.delete_atom(2)
    expected = file_coords(text)
    expected[1] = expected[13]
    assert np.array_equal(m.coords, expected[:13])
    written = vylchem.Molecule.from_molfile(m.to_molfile())
    assert np.allclose(written.coords, expected[:13], atol=1e-4)
    assert written.atoms[1].symbol == "C" and written.num_atoms == 13

    radical = vylchem.Molecule.from_molfile(text.replace("M  END", "M  RAD  1  14   2\nM  END"))
    radical.delete_atom(3)
    assert "M  RAD  1   3   2" in radical.to_molfile()
    radical.delete_atom(3)
    assert "M  RAD" not in radical.to_molfile()


def test_added_atoms_keep_the_file_coordinates():
    m = caffeine()
    before = m.coords
    number = m.add_atom("Cl", 5.0, -2.0, 0.5, mass=37)
    assert number == 15
    assert np.array_equal(m.coords, np.vstack([before, [5.0, -2.0, 0.5]]))
    assert m.atoms[14].mass_number == 37
    assert "Cl" in m.to_molfile()
    m.coords = m.coords * 2
    assert np.allclose(vylchem.Molecule.from_molfile(m.to_molfile()).coords, m.coords, atol=1e-4)


@pytest.mark.parametrize("edit, error, text", [
    (lambda m: m.delete_atom(15), IndexError, "atom 15 is not one of the molecule's atoms 1 to 14"),
    (lambda m: m.delete_atom(0), IndexError, "atom 0"),
    (lambda m: m.add_bond(1, 99), IndexError, "atom 99"),
    (lambda m: m.add_bond(1, 1), ValueError, "itself"),
    (lambda m: m.add_bond(1, 3, 5), ValueError, "bond type"),
    (lambda m: m.delete_bond(1, 14), ValueError, "not bonded"),
    (lambda m: m.set_charge(1, 16), ValueError, "charge"),
    (lambda m: m.set_charge(20, 1), IndexError, "atom 20"),
    (lambda m: m.add_atom("Qq"), ValueError, "no element symbol"),
    (lambda m: m.add_atom("C", mass=300), ValueError, "mass number"),
    (lambda m: setattr(m, "coords", np.zeros((3, 3))), ValueError, "14 x 3"),
])
def test_wrong_edits_raise_and_change_nothing(edit, error, text):
    m = caffeine()
    before = m.to_sdf()
    with pytest.raises(error, match=text):
        edit(m)
    assert m.to_sdf() == before


def test_capacities_of_the_table_raise():
    m = vylchem.Molecule()
    for _ in range(63):
        m.add_atom("C")
    with pytest.raises(ValueError, match="at most 63 atoms"):
        m.add_atom("C")
    for n in range(2, 12):
        m.add_bond(1, n)
    with pytest.raises(ValueError, match="atom 1 has 10 bonds already"):
        m.add_bond(1, 12)
    m.add_bond(1, 2, 2)  # a bond it has changes its type


def test_copies_are_independent():
    m = caffeine()
    for other in (m.copy(), copy.copy(m), copy.deepcopy(m)):
        other.delete_atom(1)
        other.name = "changed"
        assert other.record == m.record
    assert (m.num_atoms, m.name) == (14, "caffeine")


def test_smiles_in_and_out():
    m = vylchem.Molecule.from_smiles("c1cc[nH]c1 pyrrole")
    assert (m.name, str(m.formula), m.smiles) == ("pyrrole", "C4 H5 N", "c1cc[nH]c1")
    assert m.dimension == "2D"
    lengths = [np.linalg.norm(m.coords[b.atom1 - 1] - m.coords[b.atom2 - 1]) for b in m.bonds]
    assert np.allclose(lengths, 1.5, atol=0.05)
    assert caffeine().smiles == vylchem.Molecule.from_smiles(caffeine().smiles).smiles


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    assert data[12:16] == b"IHDR"
    return struct.unpack(">II", data[16:24])


def test_pictures_are_real_png_and_svg(tool, tmp_path):
    m = caffeine()
    png = m.to_png(400, 300, mode="all")
    assert png_size(png) == (400, 300)
    assert png_size(m._repr_png_()) == (300, 200)
    svg = ET.fromstring(m.to_svg(width=320, height=240))
    assert svg.tag.endswith("svg") and (svg.get("width"), svg.get("height")) == ("320px", "240px")
    assert m._repr_svg_().startswith("<?xml")
    # The tool draws the same picture.
    tool("draw", EXAMPLES / "data" / "caffeine.mol", "-o", tmp_path / "c.png", "--mode", "all", "--size", "400x300",
         json_lines=False)
    assert (tmp_path / "c.png").read_bytes() == png
    with pytest.raises(ValueError, match="mode is one of"):
        m.to_png(mode="fancy")
    with pytest.raises(ValueError, match="width and height"):
        m.to_svg(width=0)


def test_match_writes_the_trace_only_when_asked(scratch):
    m = caffeine()
    query = vylchem.Molecule.from_smiles("C=O")
    assert m.has_substructure(query)
    assert len(m.match(query)) == 2
    assert m.match(vylchem.Molecule.from_smiles("S")) is None
    assert not (scratch / "substrct.txt").exists()
    m.match(query, trace=True)
    assert (scratch / "substrct.txt").stat().st_size > 0
