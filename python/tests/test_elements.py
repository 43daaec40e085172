"""Element data, CAS numbers, X-ray lines and name compression."""

import pytest

import vylchem


def test_element_by_symbol_and_number():
    fe = vylchem.element("Fe")
    assert (fe.z, fe.name, fe.mass_number, fe.configuration) == (26, "iron", 56, "[Ar] 3d6 4s2")
    assert fe.xray == {"K": 6.398, "L": 0.705}
    assert vylchem.element(26).symbol == "Fe"
    assert vylchem.element("Lr").xray == {}


@pytest.mark.parametrize("text, valid", [
    ("58-08-2", True), ("7732-18-5", True), (" 7732-18-5 ", True), ("7732-18-4", False), ("773218-5", False),
    ("", False), ("abc", False),
])
def test_cas_check(text, valid):
    assert vylchem.cas_check(text) is valid


def test_xray_lines_in_a_window():
    assert [(x.symbol, x.series) for x in vylchem.xray_lines(6.3, 6.5)] == [("Fe", "K"), ("Dy", "L")]
    assert vylchem.xray_lines(5, 4) == []


@pytest.mark.parametrize("name", ["methylbenzene", "2-chloro-4-nitrophenol", "Ethanol", "ethyl ester αβ"])
def test_name_compression_round_trip(name):
    packed = vylchem.compress_name(name)
    assert len(packed) < len(name)
    assert vylchem.expand_name(packed) == name.lower()
