// Named molecules built by calls, for the chemistry tests and benchmarks.
// Each builder appends to the table and returns the index of its first atom,
// so several molecules can share one table. The molecules are fixed and fit
// a table, so the builders do not look at what AddAtom and MakeConnection
// return.
#pragma once

#include <Vyl_cdata.h>
#include <Vyl_cstruct.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace moltest {

struct Bond {
  int a, b, type;  // atom numbers relative to the first atom of the molecule, from 1
};

// An atom of element z with the mass number of its default isotope.
inline vyl::CTElem El(int z, int charge = 0) {
  vyl::CTElem e{};
  e.AtNum = static_cast<uint8_t>(z);
  e.AtWeight = static_cast<uint8_t>(vyl::IntAtWeight(z));
  e.Charge = static_cast<int8_t>(charge);
  return e;
}

// Appends the atoms, then enters each bond on both sides.
inline int Add(vyl::TCTab& t, std::initializer_list<vyl::CTElem> atoms,
               std::initializer_list<Bond> bonds = {}) {
  const int first = t.NAtoms() + 1;
  for (const auto& a : atoms) (void)t.AddAtom(a);
  for (const auto& b : bonds)
    (void)t.MakeConnection(first + b.a - 1, first + b.b - 1, static_cast<uint8_t>(b.type));
  return first;
}

// n atoms of element z in a ring, bonded 1-2, 2-3, ..., n-1.
inline int Ring(vyl::TCTab& t, int n, int type = 1, int z = 6) {
  const int first = t.NAtoms() + 1;
  for (int i = 0; i < n; ++i) (void)t.AddAtom(El(z));
  for (int i = 0; i < n; ++i) (void)t.MakeConnection(first + i, first + (i + 1) % n, static_cast<uint8_t>(type));
  return first;
}

// n atoms of element z in a chain.
inline int Chain(vyl::TCTab& t, int n, int z = 6) {
  const int first = t.NAtoms() + 1;
  for (int i = 0; i < n; ++i) (void)t.AddAtom(El(z));
  for (int i = 1; i < n; ++i) (void)t.MakeConnection(first + i - 1, first + i, 1);
  return first;
}

inline int Benzene(vyl::TCTab& t) { return Ring(t, 6, 4); }

// Ring 1-6 and ring 5-6-7-8-9-10; fusion atoms 5 and 6.
inline int Naphthalene(vyl::TCTab& t) {
  const vyl::CTElem c = El(6);
  return Add(t, {c, c, c, c, c, c, c, c, c, c},
             {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {5, 7, 4},
              {7, 8, 4}, {8, 9, 4}, {9, 10, 4}, {10, 6, 4}});
}

// Methyl carbon 7 on ring carbon 1.
inline int Toluene(vyl::TCTab& t) {
  const int first = Benzene(t);
  Add(t, {El(6)});
  (void)t.MakeConnection(first, first + 6, 1);
  return first;
}

// Bridgeheads 1 and 2, bridges 3-4, 5-6 and 7-8.
inline int Bicyclooctane(vyl::TCTab& t) {
  const vyl::CTElem c = El(6);
  return Add(t, {c, c, c, c, c, c, c, c},
             {{1, 3, 1}, {3, 4, 1}, {4, 2, 1}, {1, 5, 1}, {5, 6, 1}, {6, 2, 1}, {1, 7, 1},
              {7, 8, 1}, {8, 2, 1}});
}

struct Point {
  double x, y, z;
};

// One atom per point, bonded to the points at the shortest distance found.
inline int NearestNeighbourNet(vyl::TCTab& t, const std::vector<Point>& pts, int type, int z = 6) {
  const int first = t.NAtoms() + 1;
  const auto dist = [&](size_t i, size_t j) {
    return std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y, pts[i].z - pts[j].z);
  };
  double shortest = 1e300;
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j) shortest = std::min(shortest, dist(i, j));
  for (const Point& p : pts) {
    vyl::CTElem e = El(z);
    e.Coords = {0, float(p.x), float(p.y), float(p.z)};
    (void)t.AddAtom(e);
  }
  for (size_t i = 0; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j)
      if (dist(i, j) < shortest * 1.01) {
        (void)t.MakeConnection(first + int(i), first + int(j), static_cast<uint8_t>(type));
      }
  return first;
}

// Points (a, b, c) with every sign combination of the non-zero ones, in all
// three cyclic orders.
inline void AddCyclicSigned(std::vector<Point>& pts, double a, double b, double c) {
  for (int s = 0; s < 8; ++s) {
    const double x = (s & 1) ? -a : a, y = (s & 2) ? -b : b, z = (s & 4) ? -c : c;
    if (((s & 1) && a == 0) || ((s & 2) && b == 0) || ((s & 4) && c == 0)) continue;
    pts.push_back({x, y, z});
    pts.push_back({y, z, x});
    pts.push_back({z, x, y});
  }
}

inline constexpr double Phi = 1.6180339887498949;

// C8H8: a cube.
inline int Cubane(vyl::TCTab& t) {
  std::vector<Point> pts;
  for (int s = 0; s < 8; ++s) pts.push_back({(s & 1) ? -1. : 1., (s & 2) ? -1. : 1., (s & 4) ? -1. : 1.});
  return NearestNeighbourNet(t, pts, 1);
}

// C20H20: a regular dodecahedron of twelve five-membered rings.
inline int Dodecahedrane(vyl::TCTab& t) {
  std::vector<Point> pts;
  for (int s = 0; s < 8; ++s) pts.push_back({(s & 1) ? -1. : 1., (s & 2) ? -1. : 1., (s & 4) ? -1. : 1.});
  for (int s = 0; s < 4; ++s) {
    const double a = (s & 1) ? -1 / Phi : 1 / Phi, b = (s & 2) ? -Phi : Phi;
    pts.push_back({0, a, b});
    pts.push_back({a, b, 0});
    pts.push_back({b, 0, a});
  }
  return NearestNeighbourNet(t, pts, 1);
}

// C60: a truncated icosahedron of twelve pentagons and twenty hexagons,
// aromatic bonds throughout.
inline int Fullerene60(vyl::TCTab& t) {
  std::vector<Point> pts;
  AddCyclicSigned(pts, 0, 1, 3 * Phi);
  AddCyclicSigned(pts, 1, 2 + Phi, 2 * Phi);
  AddCyclicSigned(pts, Phi, 2, 2 * Phi + 1);
  return NearestNeighbourNet(t, pts, 4);
}

// C54H18: nineteen fused hexagons in a hexagonal sheet, aromatic bonds.
inline int Circumcoronene(vyl::TCTab& t) {
  std::vector<Point> pts;
  const double pi = std::acos(-1.0);
  for (int q = -2; q <= 2; ++q)
    for (int r = -2; r <= 2; ++r) {
      if (std::abs(q + r) > 2) continue;
      const double cx = std::sqrt(3.0) * (q + r / 2.0), cy = 1.5 * r;
      for (int k = 0; k < 6; ++k) {
        const Point p{cx + std::cos(pi / 6 + k * pi / 3), cy + std::sin(pi / 6 + k * pi / 3), 0};
        bool seen = false;
        for (const Point& o : pts) seen = seen || std::hypot(o.x - p.x, o.y - p.y) < 1e-6;
        if (!seen) pts.push_back(p);
      }
    }
  return NearestNeighbourNet(t, pts, 4);
}

}  // namespace moltest
