/*
 * Translates between a word of key and mouse-button flags and a TShiftState through one table, so
 * both directions use the same pairs; flag bits outside the table are dropped.
 */
#include <Vyl_controls.h>

namespace vyl {

namespace {
struct TKeyFlag {
  uint32_t Key;
  TShiftStateItem Item;
};
constexpr TKeyFlag kKeyFlags[] = {{mkShift, ssShift}, {mkControl, ssCtrl},    {mkAlt, ssAlt},
                                  {mkLButton, ssLeft}, {mkRButton, ssRight}, {mkMButton, ssMiddle}};
}  // namespace

TShiftState KeysToShiftState(uint32_t Keys) {
  TShiftState S;
  for (const TKeyFlag& F : kKeyFlags)
    if (Keys & F.Key) S.Include(F.Item);
  return S;
}

uint32_t ShiftStateToKeys(TShiftState Shift) {
  uint32_t Keys = 0;
  for (const TKeyFlag& F : kKeyFlags)
    if (Shift.Contains(F.Item)) Keys |= F.Key;
  return Keys;
}

}  // namespace vyl
