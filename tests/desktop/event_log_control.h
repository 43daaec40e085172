// A control that writes every pointer event it is handed as a line of text,
// so that the events of two hosts can be compared.
#pragma once

#include <Vyl_controls.h>

#include <functional>
#include <string>

namespace wintest {

// Turns each pointer event delivered to the control into one text line and hands it to FOut, so
// two hosts can be compared line by line; the exact formats built below are what must match.
class TEventLogControl : public vyl::TGraphicControl {
public:
  using TOut = std::function<void(const std::string& Line)>;
  TEventLogControl(vyl::TComponent* Owner, TOut Out) : TGraphicControl(Owner), FOut(std::move(Out)) {}

protected:
  // Fills the whole client area in navy so the control shows on screen.
  void Paint() override {
    Canvas().Brush().SetColor(vyl::clNavy);
    Canvas().FillRect(ClientRect());
  }
  void MouseMove(vyl::TShiftState Shift, int32_t X, int32_t Y) override {
    // Example: a move to (60, 50) with Shift and Ctrl held gives "move 60 50 Shift Ctrl"; X and Y
    // are written as received.
    FOut("move " + std::to_string(X) + " " + std::to_string(Y) + Keys(Shift));
  }
  void MouseDown(vyl::TMouseButton Button, vyl::TShiftState Shift, int32_t X, int32_t Y) override {
    FOut("down " + Name(Button) + " " + std::to_string(X) + " " + std::to_string(Y) + Keys(Shift));
  }
  void MouseUp(vyl::TMouseButton Button, vyl::TShiftState Shift, int32_t X, int32_t Y) override {
    FOut("up " + Name(Button) + " " + std::to_string(X) + " " + std::to_string(Y) + Keys(Shift));
  }
  void Click() override { FOut("click"); }
  void DblClick() override { FOut("dblclick"); }

private:
  // Any button other than left and right is named "middle".
  static std::string Name(vyl::TMouseButton B) { return B == vyl::mbLeft ? "left" : B == vyl::mbRight ? "right" : "middle"; }
  // Each held item adds a space and its name, in the order of kItems. The result is "" when
  // nothing is held, and otherwise starts with a space, e.g. " Shift Right".
  static std::string Keys(vyl::TShiftState S) {
    std::string K;
    const struct {
      vyl::TShiftStateItem Item;
      const char* Name;
    } kItems[] = {{vyl::ssShift, "Shift"}, {vyl::ssAlt, "Alt"},       {vyl::ssCtrl, "Ctrl"},     {vyl::ssLeft, "Left"},
                  {vyl::ssRight, "Right"}, {vyl::ssMiddle, "Middle"}, {vyl::ssDouble, "Double"}};
    for (const auto& I : kItems)
      if (S.Contains(I.Item)) K += std::string(" ") + I.Name;
    return K;
  }

  // Called synchronously from every handler, once per event.
  TOut FOut;
};

}  // namespace wintest
