"""A Python loop over an SD file that reads each record's formula and weight,
written once with vylchem and once with RDKit's Python API. The "imports"
runs only import the modules, so that a loop's time less theirs is the loop.

Usage: python3 formula_loop.py vylchem|vylchem-frame|rdkit [imports] FILE.sdf
Prints "<loop> <records>".
"""

import sys


def vylchem_imports():
    import vylchem  # noqa: F401


def vylchem_loop(path):
    import vylchem

    records = 0
    for molecule in vylchem.read(path, errors="skip"):
        formula, weight = str(molecule.formula), molecule.mw
        records += 1
    return records


def vylchem_frame_imports():
    import pandas  # noqa: F401
    import vylchem  # noqa: F401


def vylchem_frame(path):
    import vylchem

    return len(vylchem.read_frame(path, errors="skip")[["formula", "mw"]])


def rdkit_imports():
    from rdkit import Chem, RDLogger  # noqa: F401
    from rdkit.Chem import Descriptors, rdMolDescriptors  # noqa: F401


def rdkit_loop(path):
    from rdkit import Chem, RDLogger
    from rdkit.Chem import Descriptors, rdMolDescriptors

    RDLogger.DisableLog("rdApp.*")
    records = 0
    for molecule in Chem.SDMolSupplier(path):
        if molecule is None:
            continue
        formula, weight = rdMolDescriptors.CalcMolFormula(molecule), Descriptors.MolWt(molecule)
        records += 1
    return records


LOOPS = {
    "vylchem": (vylchem_loop, vylchem_imports),
    "vylchem-frame": (vylchem_frame, vylchem_frame_imports),
    "rdkit": (rdkit_loop, rdkit_imports),
}


def main():
    args = sys.argv[1:]
    if len(args) not in (2, 3) or args[0] not in LOOPS or (len(args) == 3 and args[1] != "imports"):
        sys.exit(__doc__)
    loop, imports = LOOPS[args[0]]
    if len(args) == 3:
        imports()
        print(args[0], 0)
    else:
        print(args[0], loop(args[1]))


if __name__ == "__main__":
    main()
