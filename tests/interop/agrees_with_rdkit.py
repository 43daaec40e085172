"""What the tool writes, read by another toolkit (RDKit), is what the input was.

- An SD file converted to SD: the same atoms, charges, isotopes, bonds,
  coordinates (to the four decimals written) and data items.
- The canonical SMILES of every record: the same molecule as the record's
  molfile (stereo set aside, since the table holds none).

Usage: agrees_with_rdkit.py VYLCHEM SDFILE...   (exit 77 without RDKit)
"""
import json
import os
import subprocess
import sys
import tempfile

try:
    from rdkit import Chem, RDLogger
except ImportError:
    print("RDKit is not installed (python3-rdkit): skipped")
    sys.exit(77)

RDLogger.DisableLog("rdApp.*")


def records(path):
    return list(Chem.SDMolSupplier(path, removeHs=False, sanitize=False))


def atoms_and_bonds(mol):
    atoms = [(a.GetSymbol(), a.GetFormalCharge(), a.GetIsotope(), a.GetNumRadicalElectrons())
             for a in mol.GetAtoms()]
    bonds = sorted((min(ends), max(ends), str(b.GetBondType()))
                   for b in mol.GetBonds() for ends in [(b.GetBeginAtomIdx(), b.GetEndAtomIdx())])
    return atoms, bonds


def check_convert(vylchem, path, scratch):
    out = os.path.join(scratch, "converted.sdf")
    subprocess.run([vylchem, "convert", path, out], check=True)
    before, after = records(path), records(out)
    assert len(before) == len(after), (path, len(before), len(after))
    for number, (a, b) in enumerate(zip(before, after), 1):
        where = f"{path} record {number}"
        assert atoms_and_bonds(a) == atoms_and_bonds(b), where
        if a.GetNumConformers():
            moved = abs(a.GetConformer().GetPositions() - b.GetConformer().GetPositions()).max()
            assert moved < 1e-4, (where, moved)
        assert a.GetPropsAsDict() == b.GetPropsAsDict(), where
        assert a.GetProp("_Name") == b.GetProp("_Name"), where


def canonical(mol):
    Chem.RemoveStereochemistry(mol)
    return Chem.MolToSmiles(Chem.RemoveHs(mol))


def check_smiles(vylchem, path):
    lines = subprocess.run([vylchem, "info", "--json", path], check=True, capture_output=True,
                           text=True).stdout.splitlines()
    molfiles = list(Chem.SDMolSupplier(path))
    assert len(lines) == len(molfiles), path
    for line, mol in zip(lines, molfiles):
        record = json.loads(line)
        if mol is None or not record["ok"]:
            continue
        ours = Chem.MolFromSmiles(record["smiles"])
        assert ours is not None, (path, record["record"], record["smiles"])
        assert canonical(ours) == canonical(mol), (path, record["record"], record["smiles"])


def main():
    vylchem, paths = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as scratch:
        for path in paths:
            check_convert(vylchem, path, scratch)
            check_smiles(vylchem, path)
    print(f"{len(paths)} files agree")


if __name__ == "__main__":
    main()
