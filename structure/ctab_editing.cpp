// TCTab editing: adding and deleting atoms, entering and removing bonds.
// None of these notifies OnChange.
#include "Vyl_cstruct.h"
#include "bondlist.h"

namespace vyl {

bool TCTab::AddAtom(const CTElem& AtomRec) {
  if (FNumValidAtoms >= MaxAtoms) return false;
  const int Ix = ++FNumValidAtoms;
  // The entry is cleared already (entries above NAtoms are), and its display
  // word stays with the index.
  CTElem& AE = FAtomEntries[Ix];
  AE.AtNum = AtomRec.AtNum;
  AE.AtWeight = AtomRec.AtWeight;
  AE.AtFlag = AtomRec.AtFlag;
  AE.Attrib = AtomRec.Attrib;
  AE.Charge = AtomRec.Charge;
  AE.Coords = AtomRec.Coords;
  for (int s = 1; s <= MaxConn; ++s)
    if (AtomRec.ConnTo[s] != 0) EnterConn(Ix, AtomRec.ConnTo[s], AtomRec.TypConn[s]);
  return true;
}

void TCTab::EnterConn(int32_t AtIx, int32_t Connto, int32_t TypConn) {
  // An entry above NAtoms accepts bonds too. A neighbour above 255 does not
  // fit the byte; its low bits would name another atom.
  if (AtIx < 1 || AtIx > MaxAtoms || Connto < 1 || Connto > UINT8_MAX) return;
  CTElem& AE = FAtomEntries[AtIx];
  int s = 1;
  while (s < MaxConn && AE.ConnTo[s] != 0 && AE.ConnTo[s] != Connto) ++s;
  if (AE.ConnTo[s] == Connto) {
    AE.TypConn[s] = static_cast<uint8_t>(TypConn);
  } else if (AE.ConnTo[s] == 0) {
    AE.ConnTo[s] = static_cast<uint8_t>(Connto);
    AE.TypConn[s] = static_cast<uint8_t>(TypConn);
  }
}

bool TCTab::MakeConnection(int32_t At1, int32_t At2, uint8_t CType) {
  if (!ValidAtom(At1) || !ValidAtom(At2)) return false;
  if (CType != 0) {
    EnterConn(At1, At2, CType);
    EnterConn(At2, At1, CType);
    return true;
  }
  const bool Removed1 = bondlist::RemoveNeighbour(FAtomEntries[At1], At2);
  const bool Removed2 = bondlist::RemoveNeighbour(FAtomEntries[At2], At1);
  return Removed1 || Removed2;
}

void TCTab::MakeSymmetricConnections() {
  // Only neighbours that are atoms of the molecule get the reverse side, so
  // entries above NAtoms stay cleared for AddAtom.
  for (int i = 1; i <= FNumValidAtoms; ++i)
    for (int s = 1; s <= MaxConn; ++s) {
      const int n = FAtomEntries[i].ConnTo[s];
      if (ValidAtom(n)) EnterConn(n, i, FAtomEntries[i].TypConn[s]);
    }
}

void TCTab::DeleteAtom(int32_t AtomNr) {
  const int N = FNumValidAtoms;
  const int D = AtomNr;
  if (D < 1 || D > N) return;

  // Bond every former neighbour of D to every other one. Neighbour indices
  // that name no atom, or D itself, are not carried over.
  const CTElem Gone = FAtomEntries[D];
  for (int i = 1; i <= N; ++i) {
    if (i == D) continue;  // D's own entry is overwritten or cleared below
    CTElem& AE = FAtomEntries[i];
    for (int s = 1; s <= MaxConn; ++s) {
      if (AE.ConnTo[s] != D) continue;
      AE.ConnTo[s] = 0;
      AE.TypConn[s] = 0;
      for (int k = 1; k <= MaxConn; ++k) {
        const int n = Gone.ConnTo[k];
        if (n == i || n == D || !ValidAtom(n)) continue;
        const int Free = bondlist::FirstEmptySlot(AE);
        if (Free == 0) break;  // list full: the remaining neighbours are dropped
        AE.ConnTo[Free] = Gone.ConnTo[k];
        AE.TypConn[Free] = Gone.TypConn[k];
      }
    }
  }

  // The last atom moves into D's entry; the display word stays with the index.
  if (D != N) {
    const int32_t KeepDisp = FAtomEntries[D].AtDispAtb;
    FAtomEntries[D] = FAtomEntries[N];
    FAtomEntries[D].AtDispAtb = KeepDisp;
  }
  FNumValidAtoms = N - 1;
  for (int i = 1; i < N; ++i)
    for (int s = 1; s <= MaxConn; ++s)
      if (FAtomEntries[i].ConnTo[s] == N) FAtomEntries[i].ConnTo[s] = static_cast<uint8_t>(D);
  ClearCTElem(FAtomEntries[N]);
  // Transfers can duplicate a bond (three-membered rings) and leave gaps.
  for (int i = 1; i < N; ++i) bondlist::Tidy(FAtomEntries[i]);
}

void TCTab::RemoveHydrogen() {
  int i = 1;
  while (i <= FNumValidAtoms) {
    if (FAtomEntries[i].AtNum == 1)
      DeleteAtom(i);  // index i now holds the former last atom
    else
      ++i;
  }
}

}  // namespace vyl
