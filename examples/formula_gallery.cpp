// Shows a few formulas as the formula control draws them, on one host
// window saved as PNG: water, 13C-labelled glucose, heavy water, a long
// formula, and one right-aligned and transparent over the coloured window.
//
//   formula_gallery [output.png]
#include <Vyl_cform.h>
#include <Vyl_forms.h>
#include <Vyl_graphics.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  using namespace vyl;
  const std::string FileName = argc > 1 ? argv[1] : "formula_gallery.png";

  TForm Form;
  Form.SetClientSize(560, 250);
  Form.SetColor(RGB(255, 226, 180));
  Form.Font().SetSize(16);

  struct Row {
    const char* Label;
    const char* Formula;
  };
  const Row Rows[] = {
      {"water (as created)", nullptr},
      {"13C-glucose", "13C6 H12 O6"},
      {"heavy water", "D2 O"},
      {"cyanocobalamin", "C63 H88 Co N14 O14 P"},
      {"caffeine, right-aligned, transparent", "C8 H10 N4 O2"},
  };
  int32_t Top = 12;
  for (const Row& R : Rows) {
    auto* M = new TMolForm(&Form);  // the form owns and frees it
    M->SetBounds(250, Top, 300, 28);
    M->SetParent(&Form);
    if (R.Formula != nullptr) {
      M->SetColorBkg(clWhite);
      M->SetMolFormula(R.Formula);
    }
    if (R.Formula != nullptr && std::string(R.Label).find("transparent") != std::string::npos) {
      M->SetAlignment(taRightJustify);
      M->SetColorTxt(clNavy);
      M->SetTransparent(true);
    }
    Top += 48;
  }
  Form.ProcessPaints();

  // Labels, drawn once the controls have taken their heights.
  TCanvas& C = Form.Canvas();
  C.Brush().SetStyle(bsClear);
  C.Font().SetSize(11);
  for (int32_t i = 0; i < Form.ControlCount(); ++i) {
    const TGraphicControl* M = Form.Controls(i);
    C.TextOut(12, M->Top() + (M->Height() - C.TextHeight("M")) / 2, Rows[i].Label);
  }

  if (!Form.SaveToPNG(FileName)) {
    std::fprintf(stderr, "formula_gallery: cannot write %s\n", FileName.c_str());
    return 1;
  }
  std::printf("wrote %s\n", FileName.c_str());
  return 0;
}
