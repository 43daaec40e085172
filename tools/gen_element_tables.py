#!/usr/bin/python3
"""Writes the constant element and X-ray line tables of elements/ as C++ source.

    /usr/bin/python3 tools/gen_element_tables.py

Run it once by hand when a value changes and commit the two generated files
(elements/element_table.cpp, elements/xray_table.cpp); the library never
needs Python. Published values come from Debian's python3-periodictable
(isotope masses, standard atomic weights) and python3-xraylib (emission
energies). The texts, mass numbers and the values fixed below are the
library's own and always win over the published ones.
"""

import pathlib
import re
import sys

import periodictable
import xraylib

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Z, symbol, name, default mass number, short configuration. The spellings
# ("litium", "flourine", "vanadin", ...) are the library's and stay as they are.
ELEMENTS = [
    (1, "H", "hydrogen", 1, "1s1"),
    (2, "He", "helium", 4, "1s2"),
    (3, "Li", "litium", 7, "[He] 2s1"),
    (4, "Be", "beryllium", 9, "[He] 2s2"),
    (5, "B", "boron", 11, "[He] 2s2 2p1"),
    (6, "C", "carbon", 12, "[He] 2s2 2p2"),
    (7, "N", "nitrogen", 14, "[He] 2s2 2p3"),
    (8, "O", "oxygen", 16, "[He] 2s2 2p4"),
    (9, "F", "flourine", 19, "[He] 2s2 2p5"),
    (10, "Ne", "neon", 20, "[He] 2s2 2p6"),
    (11, "Na", "sodium", 23, "[Ne] 3s1"),
    (12, "Mg", "magnesium", 24, "[Ne] 3s2"),
    (13, "Al", "aluminum", 27, "[Ne] 3s2 3p1"),
    (14, "Si", "silicon", 28, "[Ne] 3s2 3p2"),
    (15, "P", "phosphorus", 31, "[Ne] 3s2 3p3"),
    (16, "S", "sulfur", 32, "[Ne] 3s2 3p4"),
    (17, "Cl", "chlorine", 35, "[Ne] 3s2 3p5"),
    (18, "Ar", "argon", 40, "[Ne] 3s2 3p6"),
    (19, "K", "potassium", 39, "[Ar] 4s1"),
    (20, "Ca", "calcium", 40, "[Ar] 4s2"),
    (21, "Sc", "scandium", 45, "[Ar] 3d1 4s2"),
    (22, "Ti", "titanium", 48, "[Ar] 3d2 4s2"),
    (23, "V", "vanadin", 51, "[Ar] 3d3 4s2"),
    (24, "Cr", "chromium", 52, "[Ar] 3d5 4s1"),
    (25, "Mn", "manganese", 55, "[Ar] 3d5 4s2"),
    (26, "Fe", "iron", 56, "[Ar] 3d6 4s2"),
    (27, "Co", "cobalt", 59, "[Ar] 3d7 4s2"),
    (28, "Ni", "nickel", 58, "[Ar] 3d8 4s2"),
    (29, "Cu", "copper", 63, "[Ar] 3d10 4s1"),
    (30, "Zn", "zinc", 64, "[Ar] 3d10 4s2"),
    (31, "Ga", "gallium", 69, "[Ar] 3d10 4s2 4p1"),
    (32, "Ge", "germanium", 74, "[Ar] 3d10 4s2 4p2"),
    (33, "As", "arsenic", 75, "[Ar] 3d10 4s2 4p3"),
    (34, "Se", "selenium", 80, "[Ar] 3d10 4s2 4p4"),
    (35, "Br", "bromine", 79, "[Ar] 3d10 4s2 4p5"),
    (36, "Kr", "krypton", 84, "[Ar] 3d10 4s2 4p6"),
    (37, "Rb", "rubidium", 85, "[Kr] 5s1"),
    (38, "Sr", "strontium", 88, "[Kr] 5s2"),
    (39, "Y", "yttrium", 89, "[Kr] 4d1 5s2"),
    (40, "Zr", "zirconium", 90, "[Kr] 4d2 5s2"),
    (41, "Nb", "niobium", 93, "[Kr] 4d4 5s1"),
    (42, "Mo", "molybdenum", 98, "[Kr] 4d5 5s1"),
    (43, "Tc", "technetium", 97, "[Kr] 4d6 5s1"),
    (44, "Ru", "ruthenium", 102, "[Kr] 4d7 5s1"),
    (45, "Rh", "rhodium", 103, "[Kr] 4d8 5s1"),
    (46, "Pd", "palladium", 106, "[Kr] 4d10"),
    (47, "Ag", "silver", 107, "[Kr] 4d10 5s1"),
    (48, "Cd", "cadmium", 114, "[Kr] 4d10 5s2"),
    (49, "In", "indium", 115, "[Kr] 4d10 5s2 5p1"),
    (50, "Sn", "tin", 120, "[Kr] 4d10 5s2 5p2"),
    (51, "Sb", "antimony", 121, "[Kr] 4d10 5s2 5p3"),
    (52, "Te", "tellurium", 130, "[Kr] 4d10 5s2 5p4"),
    (53, "I", "iodine", 127, "[Kr] 4d10 5s2 5p5"),
    (54, "Xe", "xenon", 132, "[Kr] 4d10 5s2 5p6"),
    (55, "Cs", "cesium", 133, "[Xe] 6s1"),
    (56, "Ba", "barium", 138, "[Xe] 6s2"),
    (57, "La", "lanthanum", 139, "[Xe] 5d1 6s2"),
    (58, "Ce", "cerium", 140, "[Xe] 4f2 6s2"),
    (59, "Pr", "praseodymium", 141, "[Xe] 4f3 6s2"),
    (60, "Nd", "neodymium", 142, "[Xe] 4f4 6s2"),
    (61, "Pm", "prometium", 145, "[Xe] 4f5 6s2"),
    (62, "Sm", "samarium", 152, "[Xe] 4f6 6s2"),
    (63, "Eu", "europium", 153, "[Xe] 4f7 6s2"),
    (64, "Gd", "gadolinium", 158, "[Xe] 4f7 5d1 6s2"),
    (65, "Tb", "terbium", 159, "[Xe] 4f9 6s2"),
    (66, "Dy", "dysprosium", 164, "[Xe] 4f10 6s2"),
    (67, "Ho", "holmium", 165, "[Xe] 4f11 6s2"),
    (68, "Er", "erbium", 166, "[Xe] 4f12 6s2"),
    (69, "Tm", "thulium", 169, "[Xe] 4f13 6s2"),
    (70, "Yb", "ytterbium", 174, "[Xe] 4f14 6s2"),
    (71, "Lu", "lutetium", 175, "[Xe] 4f14 5d1 6s2"),
    (72, "Hf", "hafnium", 180, "[Xe] 4f14 5d2 6s2"),
    (73, "Ta", "tantalum", 181, "[Xe] 4f14 5d3 6s2"),
    (74, "W", "tungsten", 184, "[Xe] 4f14 5d4 6s2"),
    (75, "Re", "rhenium", 187, "[Xe] 4f14 5d5 6s2"),
    (76, "Os", "osmium", 192, "[Xe] 4f14 5d6 6s2"),
    (77, "Ir", "iridium", 193, "[Xe] 4f14 5d7 6s2"),
    (78, "Pt", "platinum", 195, "[Xe] 4f14 5d9 6s1"),
    (79, "Au", "gold", 197, "[Xe] 4f14 5d10 6s1"),
    (80, "Hg", "mercury", 202, "[Xe] 4f14 5d10 6s2"),
    (81, "Tl", "thallium", 205, "[Xe] 4f14 5d10 6s2 6p1"),
    (82, "Pb", "lead", 208, "[Xe] 4f14 5d10 6s2 6p2"),
    (83, "Bi", "bismuth", 209, "[Xe] 4f14 5d10 6s2 6p3"),
    (84, "Po", "polonium", 209, "[Xe] 4f14 5d10 6s2 6p4"),
    (85, "At", "astatine", 211, "[Xe] 4f14 5d10 6s2 6p5"),
    (86, "Rn", "radon", 222, "[Xe] 4f14 5d10 6s2 6p6"),
    (87, "Fr", "francium", 223, "[Rn] 7s1"),
    (88, "Ra", "radium", 226, "[Rn] 7s2"),
    (89, "Ac", "actinum", 227, "[Rn] 6d1 7s2"),
    (90, "Th", "thorium", 232, "[Rn] 6d2 7s2"),
    (91, "Pa", "protactinium", 230, "[Rn] 5f2 6d1 7s2"),
    (92, "U", "uranium", 238, "[Rn] 5f3 6d1 7s2"),
    (93, "Np", "neptunium", 237, "[Rn] 5f4 6d1 7s2"),
    (94, "Pu", "plutonium", 244, "[Rn] 5f6 7s2"),
    (95, "Am", "americium", 243, "[Rn] 5f7 7s2"),
    (96, "Cm", "curium", 247, "[Rn] 5f7 6d1 7s2"),
    (97, "Bk", "berkelium", 247, "[Rn] 5f9 7s2"),
    (98, "Cf", "californium", 251, "[Rn] 5f10 7s2"),
    (99, "Es", "einsteinium", 254, "[Rn] 5f11 7s2"),
    (100, "Fm", "fermium", 257, "[Rn] 5f12 7s2"),
    (101, "Md", "mendelevium", 257, "[Rn] 5f13 7s2"),
    (102, "No", "nobelium", 255, "[Rn] 5f14 7s2"),
    (103, "Lr", "lawrencium", 256, "[Rn] 5f14 6d1 7s2"),
]

# Weights the library fixes: Z -> (exact mass of the default isotope, average weight).
FIXED_WEIGHTS = {
    1: (1.007825, 1.00797),
    6: (12.0, 12.01115),
    7: (14.003074, 14.0067),
    8: (15.994915, 15.9994),
    9: (18.998405, 18.9984),
    15: (30.973763, 30.9738),
    16: (31.972073, 32.064),
    17: (34.968854, 35.453),
    35: (78.918332, 79.909),
    43: (96.905, 0.0),
    61: (144.907, 0.0),
    90: (232.038074, 232.038),
    91: (230.0, 0.0),
    92: (238.050816, 238.03),
    101: (257.094, 0.0),
}

# Elements without a standard atomic weight: their average weight is stored as 0.
NO_AVERAGE_WEIGHT = {
    "Tc", "Pm", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Pa", "Np",
    "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr",
}

# Outer-electron counts that differ from the s + p count of the configuration.
FIXED_OUTER_ELECTRONS = {43: 2}

# Van der Waals radii in hundredths of an angstrom, Z 1 to 53; all others 0.
VDW_RADII = {
    1: 120, 5: 98, 6: 180, 7: 150, 8: 140, 9: 135, 14: 138, 15: 190,
    16: 185, 17: 180, 33: 200, 34: 200, 35: 195, 51: 220, 52: 220, 53: 215,
}
VDW_LAST_Z = 53

# X-ray lines: K for Z 4-44, L for Z 21-92, M for the Z below; energies in keV.
XRAY_FIRST_Z, XRAY_LAST_Z = 4, 92
K_RANGE = range(4, 45)
L_RANGE = range(21, 93)
M_ZS = set(range(49, 53)) | set(range(56, 61)) | set(range(62, 84)) | set(range(90, 93))
FIXED_XRAY = {  # Z -> (K, L, M)
    4: (0.11, 0, 0),
    6: (0.277, 0, 0),
    8: (0.525, 0, 0),
    14: (1.739, 0, 0),
    21: (4.088, 0.395, 0),
    26: (6.398, 0.705, 0),
    29: (8.04, 0.93, 0),
    44: (19.233, 2.558, 0),
    45: (0, 2.696, 0),
    49: (0, 3.286, 0.368),
    53: (0, 3.937, 0),
    79: (0, 9.712, 2.12),
    89: (0, 12.65, 0),
    92: (0, 13.612, 3.164),
}
XRAY_LINE_COUNT = 147


def outer_electrons(z, config):
    if z in FIXED_OUTER_ELECTRONS:
        return FIXED_OUTER_ELECTRONS[z]
    return sum(int(n) for _, n in re.findall(r"\d([sp])(\d+)", config))


def weights(z, symbol, mass_number):
    if z in FIXED_WEIGHTS:
        return FIXED_WEIGHTS[z]
    element = periodictable.elements[z]
    exact = round(element[mass_number].mass, 6)
    average = 0.0 if symbol in NO_AVERAGE_WEIGHT else round(element.mass, 6)
    return exact, average


def edge(z, shell):
    try:
        return xraylib.EdgeEnergy(z, shell)
    except ValueError:
        return 0.0


def line(z, kind):
    try:
        return xraylib.LineEnergy(z, kind)
    except ValueError:
        return 0.0


def m_line(z):
    energy = line(z, xraylib.MA1_LINE)
    if energy > 0:
        return energy
    if z <= 52:
        # In to Te have no 4f level; EDX tables list their M5-N3 line as the M line.
        return line(z, xraylib.M5N3_LINE)
    # Ba, La and Eu: the 4f (N7) level lies at the valence band, so M-alpha1 is the M5 edge.
    return edge(z, xraylib.M5_SHELL) - edge(z, xraylib.N7_SHELL)


def xray_record(z):
    if z in FIXED_XRAY:
        return FIXED_XRAY[z]
    k = round(line(z, xraylib.KA_LINE), 3) if z in K_RANGE else 0
    l = round(line(z, xraylib.LA_LINE), 3) if z in L_RANGE else 0
    m = round(m_line(z), 3) if z in M_ZS else 0
    for series, wanted, value in (("K", z in K_RANGE, k), ("L", z in L_RANGE, l), ("M", z in M_ZS, m)):
        if wanted and value <= 0:
            sys.exit(f"no {series} line for Z {z}")
    return k, l, m


def cpp_double(value):
    return repr(float(value))


HEADER = """\
// Generated by tools/gen_element_tables.py; edit the script, not this file.
"""


def write_element_table():
    assert [e[0] for e in ELEMENTS] == list(range(1, 104))
    rows = []
    for z, symbol, name, mass_number, config in ELEMENTS:
        exact, average = weights(z, symbol, mass_number)
        assert exact > 0
        rows.append(
            f'    {{"{symbol}", "{name}", {mass_number}, {cpp_double(exact)}, {cpp_double(average)}, '
            f'"{config}", {outer_electrons(z, config)}}},  // {z}'
        )
    radii = [VDW_RADII.get(z, 0) for z in range(1, VDW_LAST_Z + 1)]
    radius_lines = []
    for start in range(0, len(radii), 10):
        chunk = ", ".join(str(r) for r in radii[start:start + 10])
        radius_lines.append(f"    {chunk},  // Z {start + 1}-{min(start + 10, len(radii))}")
    text = (
        HEADER
        + '#include "element_table.h"\n\n'
        + "namespace vyl::cdata_detail {\n\n"
        + "// symbol, name, default mass number, exact mass, average weight, configuration, outer electrons\n"
        + "const std::array<ElementRecord, kElementCount> kElements = {{\n"
        + "\n".join(rows)
        + "\n}};\n\n"
        + "const std::array<int32_t, kVdwRadiusCount> kVdwRadii = {\n"
        + "\n".join(radius_lines)
        + "\n};\n\n}  // namespace vyl::cdata_detail\n"
    )
    (ROOT / "elements" / "element_table.cpp").write_text(text)


def write_xray_table():
    rows = []
    count = 0
    for z in range(XRAY_FIRST_Z, XRAY_LAST_Z + 1):
        k, l, m = xray_record(z)
        count += sum(1 for v in (k, l, m) if v > 0)
        rows.append(f"    {{{cpp_double(k)}, {cpp_double(l)}, {cpp_double(m)}}},  // {z} {ELEMENTS[z - 1][1]}")
    if count != XRAY_LINE_COUNT:
        sys.exit(f"{count} X-ray lines, expected {XRAY_LINE_COUNT}")
    text = (
        HEADER
        + '#include "xray_table.h"\n\n'
        + "namespace vyl::cdata_detail {\n\n"
        + "// K-alpha (weighted), L-alpha, M-alpha1 in keV; 0 = no line of that series\n"
        + "const std::array<EDXLineRecord, kEDXRecordCount> kEDXLines = {{\n"
        + "\n".join(rows)
        + "\n}};\n\n}  // namespace vyl::cdata_detail\n"
    )
    (ROOT / "elements" / "xray_table.cpp").write_text(text)


if __name__ == "__main__":
    write_element_table()
    write_xray_table()
