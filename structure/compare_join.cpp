// Operations between two tables: CompareWith, JoinFragment, LinkFragment.
// None of them notifies OnChange or moves coordinates.
#include "Vyl_cstruct.h"
#include "bondlist.h"

namespace vyl {

namespace {

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  auto Upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

uint16_t TCTab::CompareWith(const TCTab& CTabSource) const {
  unsigned Diff = 0;
  if (FNumValidAtoms != CTabSource.FNumValidAtoms) Diff |= 1;
  if (!SameIgnoringAsciiCase(FStrucName, CTabSource.FStrucName)) Diff |= 2;
  if (FCoordUnit != CTabSource.FCoordUnit) Diff |= 4;
  if (FCASNr != CTabSource.FCASNr) Diff |= 8;
  // By index over all entries; above NAtoms the cleared record takes part.
  for (int i = 1; i <= MaxAtoms; ++i) {
    const CTElem a = GetAtomEntries(i);
    const CTElem b = CTabSource.GetAtomEntries(i);
    if (a.AtNum != b.AtNum) Diff |= 16;
    if (a.AtWeight != b.AtWeight) Diff |= 32;
    if (a.AtFlag != b.AtFlag) Diff |= 64;
    if (a.Attrib != b.Attrib) Diff |= 128;
    if (a.Charge != b.Charge) Diff |= 256;
    for (int d = 1; d <= 3; ++d)
      if (a.Coords[d] != b.Coords[d]) Diff |= 512u << (d - 1);  // NaN differs from all
    for (int s = 1; s <= MaxConn; ++s) {
      if (a.ConnTo[s] != b.ConnTo[s]) Diff |= 4096;
      if (a.TypConn[s] != b.TypConn[s]) Diff |= 8192;
    }
  }
  return static_cast<uint16_t>(Diff);
}

void TCTab::JoinFragment(const TCTab& CTabSource) {
  const int N0 = FNumValidAtoms;
  TCTab T;  // a copy, so joining a table with itself works
  T.CopyFrom(CTabSource);
  const int M = T.FNumValidAtoms;

  // Target index of every fragment atom: a new index for an unlabelled atom,
  // the highest atom of this table with the same label otherwise, 0 for none.
  std::array<int, MaxAtoms + 1> Target{};
  int NewAtoms = 0;
  for (int s = 1; s <= M; ++s) {
    const uint8_t Label = T.FAtomEntries[s].AtFlag;
    if (Label == 0) {
      Target[s] = N0 + ++NewAtoms;
      continue;
    }
    for (int t = N0; t >= 1 && Target[s] == 0; --t)
      if (FAtomEntries[t].AtFlag == Label) Target[s] = t;
  }
  // A partial join would leave bonds to atoms that were never added.
  if (N0 + NewAtoms > MaxAtoms) return;

  // Renumber the fragment's bonds; bonds to atoms without target, to indices
  // that name no fragment atom, and bonds that merging turns into a bond of an
  // atom to itself are dropped.
  for (int s = 1; s <= M; ++s) {
    CTElem& AE = T.FAtomEntries[s];
    for (int k = 1; k <= MaxConn; ++k) {
      const int n = AE.ConnTo[k];
      if (n == 0) continue;
      const int To = n <= M ? Target[n] : 0;
      const bool Keep = To != 0 && To != Target[s];
      AE.ConnTo[k] = Keep ? static_cast<uint8_t>(To) : 0;
      if (!Keep) AE.TypConn[k] = 0;
    }
  }

  for (int s = 1; s <= M; ++s) {
    const int t = Target[s];
    const CTElem& AE = T.FAtomEntries[s];
    if (t == 0) continue;
    if (t > FNumValidAtoms) {
      (void)AddAtom(AE);  // room for every new atom was checked above
      continue;
    }
    CTElem& Merged = FAtomEntries[t];
    Merged.AtNum = AE.AtNum;
    Merged.AtWeight = AE.AtWeight;
    Merged.Charge = AE.Charge;
    for (int k = 1; k <= MaxConn; ++k)
      if (AE.ConnTo[k] != 0) EnterConn(t, AE.ConnTo[k], AE.TypConn[k]);
  }
}

void TCTab::LinkFragment(const TCTab& CtabSource) {
  const int N0 = FNumValidAtoms;
  const int M = CtabSource.FNumValidAtoms;
  if (N0 + M > MaxAtoms) return;

  // Entries 1 to M of the source lie below N0 + 1, so linking a table to
  // itself reads each source entry before anything overwrites it.
  for (int s = 1; s <= M; ++s) {
    CTElem& AE = FAtomEntries[N0 + s];
    AE = CtabSource.FAtomEntries[s];
    // A neighbour index naming no fragment atom would, shifted, name the
    // wrong atom or wrap around the byte: drop it.
    for (int k = 1; k <= MaxConn;) {
      const int n = AE.ConnTo[k];
      if (n > M) {
        bondlist::RemoveSlot(AE, k);
        continue;
      }
      if (n != 0) AE.ConnTo[k] = static_cast<uint8_t>(n + N0);
      ++k;
    }
  }
  FNumValidAtoms = N0 + M;

  for (int i = 1; i <= N0; ++i) {
    const uint8_t Label = FAtomEntries[i].AtFlag;
    if (Label == 0) continue;
    for (int j = N0 + 1; j <= N0 + M; ++j)
      if (FAtomEntries[j].AtFlag == Label) {
        EnterConn(i, j, 1);
        EnterConn(j, i, 1);
      }
  }
}

}  // namespace vyl
