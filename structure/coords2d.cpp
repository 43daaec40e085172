// 2-D coordinate generator: each connected part is built outwards from its
// largest ring system (or from a chain end), ring systems placed whole by
// ring_layout.cpp, chain atoms in zig-zag and substituents spread over the
// widest free angle; clashes are relieved, and the parts are set side by
// side.
#include "Vyl_coords2d.h"
#include "bond_view.h"
#include "layout2d.h"
#include "mdl_ctab.h"
#include "ring_bonds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace vyl {

namespace layout {

double Length(TVec a) { return std::hypot(a.x, a.y); }

TVec Unit(TVec a) {
  const double l = Length(a);
  return l < 1e-12 ? TVec{1.0, 0.0} : a * (1.0 / l);
}

TVec Rotated(TVec a, double Angle) {
  const double c = std::cos(Angle), s = std::sin(Angle);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

bool SegmentsCross(TVec a, TVec b, TVec c, TVec d) {
  const auto Side = [](TVec p, TVec q, TVec r) {
    const double v = Cross(q - p, r - p);
    return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0;
  };
  return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

double Crowding(const TGraph& G, const TPositions& Pos, const TFlags& Placed, TVec p) {
  double s = 0.0;
  for (int i = 0; i < G.N; ++i)
    if (Placed[i]) {
      const TVec d = Pos[i] - p;
      s += 1.0 / std::max(0.05, Dot(d, d));
    }
  return s;
}

bool TGraph::Bonded(int a, int b) const {
  for (int k = 0; k < Degree[a]; ++k)
    if (Nbr[a][k] == b) return true;
  return false;
}

}  // namespace layout

namespace {

using namespace layout;

constexpr double kPi = std::numbers::pi;
constexpr double kFragmentGap = 1.5;  // between the boxes of two parts

void BuildGraph(const TCTab& Tab, TGraph& G) {
  G.N = Tab.NAtoms();
  bondview::ForEachBond(Tab, [&G](int i, int n, uint8_t Typ) {
    const int a = i - 1, b = n - 1;
    if (G.Degree[a] == MaxConn || G.Degree[b] == MaxConn) return;
    const int e = G.NBonds++;
    G.Bond[e] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
    G.Order[e] = Typ;
    G.Nbr[a][G.Degree[a]] = static_cast<uint8_t>(b);
    G.BondOf[a][G.Degree[a]++] = static_cast<uint16_t>(e);
    G.Nbr[b][G.Degree[b]] = static_cast<uint8_t>(a);
    G.BondOf[b][G.Degree[b]++] = static_cast<uint16_t>(e);
  });
  const auto Degree = [&G](int v) { return static_cast<int>(G.Degree[v]); };
  const auto Edge = [&G](int v, int k) { return std::pair<int, int>{G.Nbr[v][k], G.BondOf[v][k]}; };
  graph::MarkRingBonds(G.N, G.NBonds, Degree, Edge, G.InRing);

  // Ring systems: atoms joined by ring bonds.
  std::fill(G.System.begin(), G.System.end(), int8_t{-1});
  int NSystems = 0;
  std::array<int, MaxAtoms> Stack{};
  for (int Root = 0; Root < G.N; ++Root) {
    if (G.System[Root] >= 0) continue;
    bool InRing = false;
    for (int k = 0; k < G.Degree[Root]; ++k) InRing |= G.InRing[G.BondOf[Root][k]];
    if (!InRing) continue;
    int Top = 0;
    Stack[Top++] = Root;
    G.System[Root] = static_cast<int8_t>(NSystems);
    while (Top > 0) {
      const int v = Stack[--Top];
      for (int k = 0; k < G.Degree[v]; ++k) {
        const int w = G.Nbr[v][k];
        if (G.InRing[G.BondOf[v][k]] && G.System[w] < 0) {
          G.System[w] = static_cast<int8_t>(NSystems);
          Stack[Top++] = w;
        }
      }
    }
    ++NSystems;
  }
}

// A linear atom: a triple bond, or two double bonds (allene, CO2).
bool IsLinear(const TGraph& G, int v) {
  int Doubles = 0;
  for (int k = 0; k < G.Degree[v]; ++k) {
    const uint8_t o = G.Order[G.BondOf[v][k]];
    if (o == 3) return true;
    Doubles += o == 2;
  }
  return Doubles >= 2;
}

class TBuilder {
public:
  TBuilder(const TGraph& Graph, TPositions& Positions) : G(Graph), Pos(Positions) {}
  // Lays out the part of the molecule that holds atom Seed; In flags it.
  void LayoutPart(int Seed, TFlags& In);

private:
  void PlaceNeighbours(int v);
  void AssignBySize(int v, std::array<int, MaxConn>& Free, int NFree, const std::array<double, MaxConn>& Angle);
  int BranchSize(int v, int u) const;
  void PlaceSystemFrom(int v, int u, TVec Dir);
  void Push(int v) { Queue[Tail++] = v; }

  const TGraph& G;
  TPositions& Pos;
  TFlags Placed{};
  std::array<int, MaxAtoms> Turn{};  // side of the last zig-zag turn
  std::array<int, MaxAtoms> Queue{};
  int Head = 0, Tail = 0;
};

void TBuilder::LayoutPart(int Seed, TFlags& In) {
  // The part's atoms, its largest ring system and its first chain end.
  std::array<int, MaxAtoms> Stack{};
  int Top = 0;
  Stack[Top++] = Seed;
  In[Seed] = true;
  std::array<int, MaxAtoms> SystemSize{};
  int End = -1;
  while (Top > 0) {
    const int v = Stack[--Top];
    if (G.System[v] >= 0) ++SystemSize[static_cast<size_t>(G.System[v])];
    if (End < 0 || G.Degree[v] < G.Degree[End] || (G.Degree[v] == G.Degree[End] && v < End)) End = v;
    for (int k = 0; k < G.Degree[v]; ++k)
      if (!In[G.Nbr[v][k]]) {
        In[G.Nbr[v][k]] = true;
        Stack[Top++] = G.Nbr[v][k];
      }
  }
  const auto Largest = std::max_element(SystemSize.begin(), SystemSize.end());
  if (*Largest > 0) {
    LayoutRingSystem(G, static_cast<int>(Largest - SystemSize.begin()), Pos, Placed);
    for (int v = 0; v < G.N; ++v)
      if (Placed[v]) Push(v);
  } else {
    Pos[End] = TVec{};
    Placed[End] = true;
    Push(End);
  }
  while (Head < Tail) PlaceNeighbours(Queue[Head++]);
  RelieveClashes(G, In, Pos);
}

// Places the free neighbours of the placed atom v.
void TBuilder::PlaceNeighbours(int v) {
  std::array<int, MaxConn> Free{};
  std::array<double, MaxConn> Taken{};
  int NFree = 0, NTaken = 0;
  for (int k = 0; k < G.Degree[v]; ++k) {
    const int w = G.Nbr[v][k];
    if (Placed[w]) {
      const TVec d = Pos[w] - Pos[v];
      Taken[NTaken++] = std::atan2(d.y, d.x);
    } else {
      Free[NFree++] = w;
    }
  }
  if (NFree == 0) return;

  std::array<double, MaxConn> Angle{};
  std::array<int, MaxConn> TurnOf{};
  if (NTaken == 0) {
    // A chain end to start from: its bonds go out from 30 degrees on.
    for (int i = 0; i < NFree; ++i) {
      Angle[i] = kPi / 6 + 2 * kPi * i / NFree;
      TurnOf[i] = 1;
    }
  } else if (NTaken == 1 && NFree == 1) {
    // Zig-zag: turn 60 degrees off the straight line, the other way than
    // last time unless that side is more crowded; straight on at a linear
    // atom.
    const double Straight = Taken[0] + kPi;
    int t = Turn[v] > 0 ? -1 : 1;
    const auto Spot = [&](int Side) {
      const double a = Straight + Side * kPi / 3;
      return Crowding(G, Pos, Placed, Pos[v] + TVec{std::cos(a), std::sin(a)});
    };
    if (Spot(-t) < Spot(t) * 0.9) t = -t;
    Angle[0] = IsLinear(G, v) ? Straight : Straight + t * kPi / 3;
    TurnOf[0] = t;
  } else {
    // Spread the free bonds evenly over the widest gap between the others.
    std::sort(Taken.begin(), Taken.begin() + NTaken);
    double GapStart = Taken[NTaken - 1], Gap = Taken[0] + 2 * kPi - Taken[NTaken - 1];
    for (int i = 1; i < NTaken; ++i)
      if (Taken[i] - Taken[i - 1] > Gap) {
        Gap = Taken[i] - Taken[i - 1];
        GapStart = Taken[i - 1];
      }
    for (int i = 0; i < NFree; ++i) {
      Angle[i] = GapStart + Gap * (i + 1) / (NFree + 1);
      TurnOf[i] = i % 2 == 0 ? 1 : -1;
    }
    if (NFree > 1) AssignBySize(v, Free, NFree, Angle);
  }
  for (int i = 0; i < NFree; ++i) {
    const int u = Free[i];
    if (Placed[u]) continue;  // placed with a ring system meanwhile
    const TVec Dir{std::cos(Angle[i]), std::sin(Angle[i])};
    if (G.System[u] >= 0) {
      PlaceSystemFrom(v, u, Dir);
      continue;
    }
    Pos[u] = Pos[v] + Dir;
    Placed[u] = true;
    Turn[u] = TurnOf[i];
    Push(u);
  }
}

// Atoms reached from u without passing v or a placed atom.
int TBuilder::BranchSize(int v, int u) const {
  TFlags Seen = Placed;
  Seen[v] = Seen[u] = true;
  std::array<int, MaxAtoms> Stack{};
  int Top = 0, Count = 1;
  Stack[Top++] = u;
  while (Top > 0) {
    const int w = Stack[--Top];
    for (int k = 0; k < G.Degree[w]; ++k)
      if (!Seen[G.Nbr[w][k]]) {
        Seen[G.Nbr[w][k]] = true;
        Stack[Top++] = G.Nbr[w][k];
        ++Count;
      }
  }
  return Count;
}

// Orders the free neighbours of v so that the larger branches take the
// less crowded directions.
void TBuilder::AssignBySize(int v, std::array<int, MaxConn>& Free, int NFree, const std::array<double, MaxConn>& Angle) {
  std::array<int, MaxConn> Size{}, Slot{};
  std::array<double, MaxConn> Crowd{};
  for (int i = 0; i < NFree; ++i) {
    Size[i] = Placed[Free[i]] ? 0 : BranchSize(v, Free[i]);
    Crowd[i] = Crowding(G, Pos, Placed, Pos[v] + TVec{std::cos(Angle[i]), std::sin(Angle[i])});
    Slot[i] = i;
  }
  std::array<int, MaxConn> BySize = Slot;
  std::stable_sort(BySize.begin(), BySize.begin() + NFree, [&](int a, int b) { return Size[a] > Size[b]; });
  std::stable_sort(Slot.begin(), Slot.begin() + NFree, [&](int a, int b) { return Crowd[a] < Crowd[b]; });
  std::array<int, MaxConn> Ordered{};
  for (int i = 0; i < NFree; ++i) Ordered[Slot[i]] = Free[BySize[i]];
  Free = Ordered;
}

// Lays out the ring system of u on its own, then sets it down with u one
// bond from v in direction Dir and the ring turned away from v.
void TBuilder::PlaceSystemFrom(int v, int u, TVec Dir) {
  TPositions Local{};
  TFlags InSystem{};
  LayoutRingSystem(G, G.System[u], Local, InSystem);
  TVec Inward{};
  for (int k = 0; k < G.Degree[u]; ++k)
    if (InSystem[G.Nbr[u][k]]) Inward = Inward + Unit(Local[G.Nbr[u][k]] - Local[u]);
  const TVec In = Unit(Inward);
  const double Turn = std::atan2(Dir.y, Dir.x) - std::atan2(In.y, In.x);
  const TVec Target = Pos[v] + Dir;
  Push(u);
  for (int w = 0; w < G.N; ++w) {
    if (!InSystem[w]) continue;
    Pos[w] = Target + Rotated(Local[w] - Local[u], Turn);
    Placed[w] = true;
    if (w != u) Push(w);
  }
}

}  // namespace

void Compute2DCoords(const TCTab& Table, TCoords2D& Coords) {
  Coords.fill(TPoint2D{});
  TGraph G;
  BuildGraph(Table, G);
  TPositions Pos{};
  TFlags Done{};
  double Cursor = 0.0;
  for (int Seed = 0; Seed < G.N; ++Seed) {
    if (Done[Seed]) continue;
    TFlags In{};
    TBuilder Builder(G, Pos);
    Builder.LayoutPart(Seed, In);
    // Side by side: each part to the right of the one before, centred on y 0.
    double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
    for (int v = 0; v < G.N; ++v)
      if (In[v]) {
        MinX = std::min(MinX, Pos[v].x);
        MaxX = std::max(MaxX, Pos[v].x);
        MinY = std::min(MinY, Pos[v].y);
        MaxY = std::max(MaxY, Pos[v].y);
      }
    const TVec Shift{Cursor - MinX, -(MinY + MaxY) / 2};
    for (int v = 0; v < G.N; ++v)
      if (In[v]) {
        Pos[v] = Pos[v] + Shift;
        Done[v] = true;
      }
    Cursor += MaxX - MinX + kFragmentGap;
  }
  for (int v = 0; v < G.N; ++v)
    Coords[static_cast<size_t>(v + 1)] = {Pos[v].x * Coords2DBondLength, Pos[v].y * Coords2DBondLength};
}

void Set2DCoords(TCTab& Table) {
  TCoords2D Coords;
  Compute2DCoords(Table, Coords);
  const int N = Table.NAtoms();
  mdl::RawCoords Raw{};
  mdl::AtomEntries Entries{};
  for (int i = 1; i <= N; ++i) Raw[i] = {Coords[i].x, Coords[i].y, 0.0};
  mdl::RescaleCoords(Entries, Raw, N);
  // Stored through a copy, so that the table notifies once.
  TCTab Work;
  Work.CopyFrom(Table);
  for (int i = 1; i <= N; ++i)
    for (int d = 1; d <= 3; ++d) Work.SetCoords(i, d, Entries[i].Coords[d]);
  Table.CopyFrom(Work);
}

}  // namespace vyl
