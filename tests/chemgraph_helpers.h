// Helpers for the structure view tests: a view on a headless form, with the
// drawing operations that the view keeps for derived views opened up.
#pragma once

#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>

#include <gtest/gtest.h>

#include <initializer_list>

#include "ctab_helpers.h"
#include "pixel_probe.h"

namespace cgtest {

class TOpenView : public vyl::TChemGraph {
public:
  using TChemGraph::TChemGraph;
  using TChemGraph::ConstructElemSymb;
  using TChemGraph::DispElemSymb;
  using TChemGraph::DrawConnections;
  using TChemGraph::DrawMolRaw;
  int PaintCalls = 0;  // every call of Paint, suppressed or not

protected:
  void Paint() override {
    ++PaintCalls;
    TChemGraph::Paint();
  }
};

inline vyl::CTElem Charged(vyl::CTElem E, int Charge) {
  E.Charge = static_cast<int8_t>(Charge);
  return E;
}

// Replaces the view's molecule and paints once.
inline void Load(vyl::TChemGraph& V, std::initializer_list<vyl::CTElem> Atoms,
                 std::initializer_list<ctabtest::Bond> Bonds = {}) {
  V.SetSuppressPaint(true);
  V.Structure.Clear();
  ctabtest::Build(V.Structure, Atoms, Bonds);
  V.SetSuppressPaint(false);
}

// A 300 x 200 view at the top left of a white 320 x 220 form.
struct ViewOnForm : ::testing::Test {
  ViewOnForm() {
    Form.SetClientSize(320, 220);
    Form.SetColor(vyl::clWhite);
    View = new TOpenView(&Form);
    View->SetParent(&Form);
  }
  vyl::TColor Px(int32_t X, int32_t Y) const { return Form.Pixels(X, Y); }
  vyl::TForm Form;
  TOpenView* View;  // owned by the form
};

inline constexpr vyl::TColor kFace = vyl::RGB(240, 240, 240);     // button face as drawn
inline constexpr vyl::TColor kMaroon = vyl::RGB(128, 0, 0);       // default structure colour

}  // namespace cgtest
