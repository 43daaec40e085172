// TCTab lifetime, whole-table operations, queries and property accessors.
#include "Vyl_cstruct.h"

#include <algorithm>
#include <cstring>

namespace vyl {

namespace {

// Connection slots are numbered 1 to MaxConn, so every slot accessor rejects 0 and anything past
// MaxConn.
bool ValidSlot(int32_t ConnIx) { return ConnIx >= 1 && ConnIx <= MaxConn; }
bool ValidDim(int32_t DimIx) { return DimIx >= 1 && DimIx <= 3; }

}  // namespace

void ClearCTElem(CTElem& AE) { AE = CTElem{}; }

TCTab::TCTab(TComponent* AOwner) : TComponent(AOwner) { ResetTable(); }

// Clears every entry, the display word included, and does not notify; Clear adds the notification,
// and the constructor gets none.
void TCTab::ResetTable() {
  FNumValidAtoms = 0;
  FStrucName.clear();
  FCoordUnit = cuUnknown;
  FCASNr = 0;
  for (CTElem& AE : FAtomEntries) ClearCTElem(AE);
}

void TCTab::Clear() {
  ResetTable();
  Changed();
}

void TCTab::CopyFrom(const TCTab& CTabSource) {
  FNumValidAtoms = CTabSource.FNumValidAtoms;
  FStrucName = CTabSource.FStrucName;
  FCoordUnit = CTabSource.FCoordUnit;
  FCASNr = CTabSource.FCASNr;
  // All entries, not only the valid ones; the display word stays with this table.
  for (int i = 1; i <= MaxAtoms; ++i) {
    const int32_t KeepDisp = FAtomEntries[i].AtDispAtb;
    FAtomEntries[i] = CTabSource.FAtomEntries[i];
    FAtomEntries[i].AtDispAtb = KeepDisp;
  }
  Changed();
}

void TCTab::Changed() {
  // Every setter below that changes something ends here, so each successful call fires the handler
  // once; rejected arguments return before it.
  if (FOnChange) FOnChange(this);
}

// Only the count moves: -5 becomes 0 and anything above MaxAtoms becomes MaxAtoms, while the
// entries themselves are left as they are.
void TCTab::SetNAtoms(int32_t Value) { FNumValidAtoms = std::clamp(Value, 0, MaxAtoms); }

int32_t TCTab::GetNBonds(int32_t AtIx) const {
  if (!ValidAtom(AtIx)) return 0;
  const BondListType& Conn = FAtomEntries[AtIx].ConnTo;
  // Slots 1 to 8 in one word: the top bit of each byte that is not 0, the
  // bits summed by one multiplication. Perception asks this of every atom.
  static_assert(MaxConn == 10);
  constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
  constexpr uint64_t Ones = 0x0101010101010101;
  uint64_t x;
  std::memcpy(&x, &Conn[1], sizeof x);
  // Adding 0x7F to each byte's low seven bits sets its top bit when those bits are not 0, and OR
  // with x covers a byte of exactly 0x80. The largest byte sum is 0xFE, so no carry crosses bytes.
  // For slot bytes 5, 0, 128 the flags are 1, 0, 1.
  const uint64_t NonZero = ((((x & Low7) + Low7) | x) >> 7) & Ones;
  // Multiplying by Ones sums the eight flags into the top byte. Filled slots are counted wherever
  // they sit, gaps included.
  return static_cast<int32_t>((NonZero * Ones) >> 56) + (Conn[9] != 0) + (Conn[10] != 0);
}

// Ties keep the lower index because the comparison is strict. When no atom has a bond, AtIx is
// left unchanged and 0 is returned.
int32_t TCTab::MaxNBonds(int32_t& AtIx) const {
  int32_t Best = 0;
  for (int i = 1; i <= FNumValidAtoms; ++i) {
    const int32_t nb = GetNBonds(i);
    if (nb > Best) {
      Best = nb;
      AtIx = i;
    }
  }
  return Best;
}

// At2 is checked only for being at least 1. If At2 appears in several slots, the type of the last
// one wins, and 0 means no bond.
uint8_t TCTab::CheckConnect(int32_t At1, int32_t At2) const {
  if (!ValidAtom(At1) || At2 < 1) return 0;
  const CTElem& AE = FAtomEntries[At1];
  uint8_t Typ = 0;
  // The filled slots are taken to be 1 to GetNBonds(At1).
  for (int s = 1, nb = GetNBonds(At1); s <= nb; ++s)
    if (AE.ConnTo[s] == At2) Typ = AE.TypConn[s];
  return Typ;
}

bool TCTab::ContainsUnconnectedAtom() const {
  for (int i = 1; i <= FNumValidAtoms; ++i)
    if (GetNBonds(i) == 0) return true;
  return false;
}

bool TCTab::GetCoordsPresent() const {
  for (int i = 1; i <= FNumValidAtoms; ++i)
    for (int d = 1; d <= 3; ++d)
      if (FAtomEntries[i].Coords[d] != 0.0f) return true;  // NaN counts as present
  return false;
}

void TCTab::SetCoordsPresent(bool Value) {
  // Passing true changes nothing and does not notify. Passing false zeroes the coordinates of the
  // valid atoms only.
  if (Value) return;
  for (int i = 1; i <= FNumValidAtoms; ++i)
    for (int d = 1; d <= 3; ++d) FAtomEntries[i].Coords[d] = 0.0f;
  Changed();
}

uint8_t TCTab::GetAtNum(int32_t AtIx) const {
  return ValidAtom(AtIx) ? FAtomEntries[AtIx].AtNum : 0;
}

void TCTab::SetAtNum(int32_t AtIx, int32_t AtNum) {
  // Element numbers outside 1 to 103 are ignored without a notification.
  if (!ValidAtom(AtIx) || AtNum < 1 || AtNum > 103) return;
  FAtomEntries[AtIx].AtNum = static_cast<uint8_t>(AtNum);
  Changed();
}

uint8_t TCTab::GetAtWeight(int32_t AtIx) const {
  return ValidAtom(AtIx) ? FAtomEntries[AtIx].AtWeight : 0;
}

void TCTab::SetAtWeight(int32_t AtIx, int32_t AtWeight) {
  if (!ValidAtom(AtIx)) return;
  // Only the low byte is kept, so 300 is stored as 44.
  FAtomEntries[AtIx].AtWeight = static_cast<uint8_t>(AtWeight);
  Changed();
}

uint8_t TCTab::GetAtFlag(int32_t AtIx) const {
  return ValidAtom(AtIx) ? FAtomEntries[AtIx].AtFlag : 0;
}

void TCTab::SetAtFlag(int32_t AtIx, int32_t AtFlag) {
  if (!ValidAtom(AtIx)) return;
  FAtomEntries[AtIx].AtFlag = static_cast<uint8_t>(AtFlag);
  Changed();
}

uint8_t TCTab::GetAttrib(int32_t AtIx) const {
  return ValidAtom(AtIx) ? FAtomEntries[AtIx].Attrib : 0;
}

void TCTab::SetAttrib(int32_t AtIx, int32_t Attrib) {
  if (!ValidAtom(AtIx)) return;
  FAtomEntries[AtIx].Attrib = static_cast<uint8_t>(Attrib);
  Changed();
}

int8_t TCTab::GetCharge(int32_t AtIx) const {
  return ValidAtom(AtIx) ? FAtomEntries[AtIx].Charge : 0;
}

void TCTab::SetCharge(int32_t AtIx, int32_t Charge) {
  if (!ValidAtom(AtIx)) return;
  // Narrowed to a signed byte, so 200 is stored as -56.
  FAtomEntries[AtIx].Charge = static_cast<int8_t>(Charge);
  Changed();
}

uint8_t TCTab::GetConnTo(int32_t AtIx, int32_t ConnIx) const {
  // Out-of-range atoms or slots read as 0, the same as an empty slot.
  return ValidAtom(AtIx) && ValidSlot(ConnIx) ? FAtomEntries[AtIx].ConnTo[ConnIx] : 0;
}

void TCTab::SetConnTo(int32_t AtIx, int32_t ConnIx, int32_t ConnTo) {
  if (!ValidAtom(AtIx) || !ValidSlot(ConnIx)) return;
  FAtomEntries[AtIx].ConnTo[ConnIx] = static_cast<uint8_t>(ConnTo);
  Changed();
}

uint8_t TCTab::GetTypConn(int32_t AtIx, int32_t ConnIx) const {
  return ValidAtom(AtIx) && ValidSlot(ConnIx) ? FAtomEntries[AtIx].TypConn[ConnIx] : 0;
}

void TCTab::SetTypConn(int32_t AtIx, int32_t ConnIx, int32_t Typ) {
  if (!ValidAtom(AtIx) || !ValidSlot(ConnIx)) return;
  FAtomEntries[AtIx].TypConn[ConnIx] = static_cast<uint8_t>(Typ);
  Changed();
}

float TCTab::GetCoords(int32_t AtIx, int32_t DimIx) const {
  return ValidAtom(AtIx) && ValidDim(DimIx) ? FAtomEntries[AtIx].Coords[DimIx] : 0.0f;
}

void TCTab::SetCoords(int32_t AtIx, int32_t DimIx, float Coord) {
  if (!ValidAtom(AtIx) || !ValidDim(DimIx)) return;
  FAtomEntries[AtIx].Coords[DimIx] = Coord;
  Changed();
}

CTElem TCTab::GetAtomEntries(int32_t AtIx) const {
  // Returns a copy; an invalid index yields a cleared entry.
  return ValidAtom(AtIx) ? FAtomEntries[AtIx] : CTElem{};
}

void TCTab::SetAtomEntries(int32_t AtIx, const CTElem& AE) {
  if (!ValidAtom(AtIx)) return;
  // Unlike CopyFrom, this replaces the display word too.
  FAtomEntries[AtIx] = AE;
  Changed();
}

}  // namespace vyl
