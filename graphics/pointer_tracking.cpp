// Pointer tracking: the nearest atom under the pointer, and the ring and the
// unbranched chain next to a world point.
#include <Vyl_chemgrph.h>
#include <Vyl_math1.h>
#include <Vyl_univconst.h>

#include <array>
#include <cmath>
#include <utility>

namespace vyl {

namespace {

// How many of the atoms nearest the point are kept as starting atoms for the ring search.
constexpr int kNearPlaces = 6;
// Starting distance of every empty slot, so the first atoms measured fill the slots.
constexpr double kFarSentinel = 2000000000.0;

}  // namespace

void TChemGraph::WMMouseMove(TWMMouseMove& Message) { WMMoveOverStruct(Message); }

// The base runs first, then the pixel position becomes world coordinates through the current
// transform, so the closest-atom search and the event both work in world units.
void TChemGraph::WMMoveOverStruct(TWMMouseMove& Message) {
  TGraphicControl::WMMouseMove(Message);
  const double X = FTransForm.WorldX(Message.XPos), Y = FTransForm.WorldY(Message.YPos);
  int32_t ClosestAtom = 0;
  double Dist = 0;
  Structure.FindClosestAtom(X, Y, 0, ClosestAtom, Dist);
  MoveOverStruct(ClosestAtom, Dist, KeysToShiftState(Message.Keys), X, Y);
}

// Does nothing while no handler is assigned.
void TChemGraph::MoveOverStruct(int32_t ClosestAtom, double Dist, TShiftState Shift, double X, double Y) {
  if (FOnMMvInChart) FOnMMvInChart(this, ClosestAtom, Dist, Shift, X, Y);
}

void TChemGraph::FindRingNextToCursor(float x, float y, RingType& Ring) {
  Ring = RingType{};
  std::array<double, kNearPlaces> Dists;
  Dists.fill(kFarSentinel);
  std::array<int32_t, kNearPlaces> Near{};
  for (int32_t a = 1; a <= Structure.NAtoms(); ++a) {
    const double dx = double(Structure.GetCoords(a, 1)) - x, dy = double(Structure.GetCoords(a, 2)) - y;
    // Squared distances keep the order without a square root; SortIntoArray gives the slot the
    // distance went into, and Near is shifted the same way, or left alone on -1.
    const int Pos = SortIntoArray(Dists, dx * dx + dy * dy, true, true);
    if (Pos != -1) InsertIntoArray(Near, a, Pos);
  }
  // No atoms: Ring stays empty.
  if (Near[0] == 0) return;

  RingListType Rings;
  const int32_t n = Structure.FindShortestRings(static_cast<uint16_t>(Near[0]), Rings);
  // When the nearest atom lies in at most one smallest ring, that ring, or none, is the answer and
  // the other nearby atoms are not searched.
  if (n <= 1) {
    if (n == 1) Ring = Rings.RList[1];
    return;
  }

  // Distinct smallest rings through the six nearest atoms; the list holds
  // MaxRings and drops any beyond.
  RingListType Candidates;
  for (int32_t a : Near) {
    if (a == 0) continue;
    const int32_t Found = Structure.FindShortestRings(static_cast<uint16_t>(a), Rings);
    // Stops at MaxRings, so RList is never read past its capacity.
    for (int32_t r = 1; r <= Found && r <= MaxRings; ++r) {
      if (Candidates.NrOfRings >= MaxRings) break;
      if (RingInRingList(Rings.RList[r], Candidates)) continue;
      Candidates.RList[++Candidates.NrOfRings] = Rings.RList[r];
    }
  }

  // Summed distances, not divided by the ring size.
  double Best = kFarSentinel;
  // Distance is taken as |dx| + |dy| per atom; the strict comparison keeps the earlier candidate
  // on a tie.
  for (int32_t r = 1; r <= Candidates.NrOfRings; ++r) {
    const RingType& Cand = Candidates.RList[r];
    double Sum = 0;
    // The second bound keeps k inside AtList even when RingSize is larger.
    for (int k = 1; k <= Cand.RingSize && k < int(Cand.AtList.size()); ++k) {
      const int32_t At = Cand.AtList[k];
      Sum += std::fabs(double(Structure.GetCoords(At, 1)) - x) + std::fabs(double(Structure.GetCoords(At, 2)) - y);
    }
    if (Sum < Best) {
      Best = Sum;
      Ring = Cand;
    }
  }
}

// Starts at the nearest atom with at most two bonds, walks out along both of its neighbours, and
// returns the chain's atom count.
int32_t TChemGraph::FindChainNexttoCursor(float x, float y, AtListType& ChainAtoms) {
  const TCTab& S = Structure;
  int32_t Start = 0;
  double Best = uc_MaxDouble;
  for (int32_t a = 1; a <= S.NAtoms(); ++a) {
    if (S.GetNBonds(a) > 2) continue;
    const double dx = double(S.GetCoords(a, 1)) - x, dy = double(S.GetCoords(a, 2)) - y;
    if (dx * dx + dy * dy < Best) {
      Best = dx * dx + dy * dy;
      Start = a;
    }
  }

  // Walks from Start into First, recording atoms while they have exactly
  // two bonds. Stops on coming back to Start (a ring with nothing attached)
  // or when Room atoms are recorded; true when it came back.
  using TWalk = std::array<int32_t, MaxAtoms>;
  auto Walk = [&S, Start](int32_t First, TWalk& Atoms, int& Count, int Room) {
    Count = 0;
    int32_t Previous = Start, Current = First;
    while (Count < Room) {
      if (Current == Start) return true;
      Atoms[Count++] = Current;
      if (S.GetNBonds(Current) != 2) break;
      const int32_t Next = S.GetConnTo(Current, 1) != Previous ? S.GetConnTo(Current, 1) : S.GetConnTo(Current, 2);
      Previous = Current;
      Current = Next;
    }
    return false;
  };

  TWalk Walk1{}, Walk2{};
  int N1 = 0, N2 = 0;
  const int32_t First = S.GetConnTo(Start, 1), Second = S.GetConnTo(Start, 2);
  bool Closed = false;
  // MaxAtoms - 1 leaves room for Start, and the second walk gets only what the first left, so the
  // list holds at most MaxAtoms atoms; after a closed ring the first walk already went all the way
  // round.
  if (First != 0) Closed = Walk(First, Walk1, N1, MaxAtoms - 1);
  if (Second != 0 && !Closed) Walk(Second, Walk2, N2, MaxAtoms - 1 - N1);
  // Chain ends; Start when a walk recorded nothing.
  const int32_t E1 = N1 > 0 ? Walk1[N1 - 1] : Start;
  const int32_t E2 = N2 > 0 ? Walk2[N2 - 1] : Start;

  ChainAtoms = AtListType{};
  int32_t& Nr = ChainAtoms.NrAtoms;
  // AtList is filled from index 1: the first walk reversed, then Start, then the second walk.
  for (int k = N1 - 1; k >= 0; --k) ChainAtoms.AtList[++Nr] = Walk1[k];
  ChainAtoms.AtList[++Nr] = Start;
  for (int k = 0; k < N2; ++k) ChainAtoms.AtList[++Nr] = Walk2[k];
  // Reverses the list so it starts at the end with the smaller x; with E1 at x 5 and E2 at x 2 the
  // list is turned round to begin at E2.
  if (S.GetCoords(E1, 1) > S.GetCoords(E2, 1))
    for (int32_t Lo = 1, Hi = Nr; Lo < Hi; ++Lo, --Hi) std::swap(ChainAtoms.AtList[Lo], ChainAtoms.AtList[Hi]);
  return Nr;
}

}  // namespace vyl
