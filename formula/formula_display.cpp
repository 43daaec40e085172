// The formula as a control: symbols in the control's font, counts as
// subscripts and mass numbers as superscripts in a smaller size.
#include "Vyl_cform.h"

#include <Vyl_cdata.h>

#include <cmath>
#include <string>
#include <typeinfo>

namespace vyl {

namespace {

void Fill(TBitmap& Bitmap, TColor Color) {
  TCanvas& c = Bitmap.Canvas();
  c.Brush().SetColor(Color);
  c.Pen().SetColor(Color);
  c.Rectangle(0, 0, Bitmap.Width(), Bitmap.Height());
}

}  // namespace

void TMolForm::ShowIt() {
  if (FTransparent) Invalidate();
  else Paint();
}

void TMolForm::SetColorBkg(TColor Value) {
  if (Value == FColorBkg) return;
  FColorBkg = Value;
  Paint();
}

void TMolForm::SetColorTxt(TColor Value) {
  if (Value == FColorTxt) return;
  FColorTxt = Value;
  Paint();
}

void TMolForm::SetIsotVis(TIsotVisib Value) {
  if (Value == FIsotVis) return;
  FIsotVis = Value;
  ShowIt();
}

void TMolForm::SetShowAsText(bool Value) {
  if (Value == FShowAsText) return;
  FShowAsText = Value;
  ShowIt();
}

void TMolForm::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  // Only the host can bring back the parent's pixels under an opaque paint.
  if (FTransparent) Invalidate();
  else Paint();
}

void TMolForm::SetUseDeuter(bool Value) {
  if (Value == FUseDeuterium) return;
  FUseDeuterium = Value;
  ShowIt();
}

void TMolForm::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  ShowIt();
}

bool TMolForm::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TMolForm*>(Source);
  if (other == nullptr) return TGraphicControl::Assign(Source);
  FAlignment = other->FAlignment;
  FColorBkg = other->FColorBkg;
  FColorTxt = other->FColorTxt;
  FBFLeng = other->FBFLeng;
  FPermutCnt = other->FPermutCnt;
  FMassBForm = other->FMassBForm;
  FTolBForm = other->FTolBForm;
  FUseDeuterium = other->FUseDeuterium;
  FShowAsText = other->FShowAsText;
  FTransparent = other->FTransparent;
  FFormulStr = other->FFormulStr;
  FAtNum = other->FAtNum;
  FAtWgt = other->FAtWgt;
  FAtCnt = other->FAtCnt;
  FIsotVis = other->FIsotVis;
  FLowBForm = other->FLowBForm;
  FHighBForm = other->FHighBForm;
  ShowIt();
  return true;
}

bool TMolForm::AssignTo(TPersistent* Dest) const {
  // A target of this class, or of the very class of this component, can
  // take it over; the framework has no test for classes between the two.
  if (Dest != nullptr && (typeid(*Dest) == typeid(TMolForm) || typeid(*Dest) == typeid(*this)))
    return Dest->Assign(this);
  return TGraphicControl::AssignTo(Dest);
}

void TMolForm::Paint() {
  // A control on no host shows nowhere: the finder may step through
  // thousands of solutions without a display.
  if (Parent() == nullptr) return;
  if (!Visible() && !Designing()) return;
  TCanvas& canvas = Canvas();
  const int32_t full = Font().Size();
  // nearbyint rounds halves to the even neighbour in the default mode.
  const auto small = static_cast<int32_t>(std::nearbyint(full * 0.8)) + 1;
  // Room for a superscript above and a subscript below the symbols.
  canvas.SetFont(Font());
  canvas.Font().SetSize(small);
  SetHeight(2 * canvas.TextHeight("M"));
  canvas.Font().SetSize(full);
  const int32_t W = Width();
  const int32_t H = Height();

  // The formula is drawn twice into strips twice as wide as the control:
  // in its colours, and as a black-on-white mask of the glyphs.
  TBitmap main(W, H);
  TBitmap text(2 * W, H);
  TBitmap mask(2 * W, H);
  const TColor bg = FTransparent ? clBlack : FColorBkg;
  Fill(main, bg);
  Fill(text, bg);
  Fill(mask, clWhite);
  for (TBitmap* b : {&main, &text, &mask}) b->Canvas().SetFont(Font());
  text.Canvas().Font().SetColor(FColorTxt);
  mask.Canvas().Font().SetColor(clBlack);

  int32_t x = 1;
  const auto draw = [&](const std::string& piece, int32_t y, int32_t size) {
    text.Canvas().Font().SetSize(size);
    mask.Canvas().Font().SetSize(size);
    text.Canvas().TextOut(x, y, piece);
    mask.Canvas().TextOut(x, y, piece);
    x += text.Canvas().TextWidth(piece);
    text.Canvas().Font().SetSize(full);
    mask.Canvas().Font().SetSize(full);
  };
  if (FShowAsText) {
    draw(FFormulStr, H / 5, full);
  } else {
    for (size_t i = 1; i <= static_cast<size_t>(FBFLeng); ++i) {
      if (FAtCnt[i] == 0) continue;
      const bool deuterium = FUseDeuterium && FAtWgt[i] == 2 && FAtNum[i] == 1;
      const bool massShown =
          FIsotVis == ivAlways || (FIsotVis == ivSpecial && IntAtWeight(FAtNum[i]) != FAtWgt[i]);
      if (!deuterium && massShown) draw(std::to_string(FAtWgt[i]), 0, small);
      draw(deuterium ? "D" : CElemSymb(FAtNum[i]), H / 5, full);
      if (FAtCnt[i] > 1) draw(std::to_string(FAtCnt[i]), H / 4 + small, small);
    }
  }

  // The used strip, cut to the control's width by the alignment.
  TRect S{1, 1, x, H};
  TRect D{1, 1, x, H};
  if (FAlignment == taRightJustify) {
    if (x > W) {
      S.Left = x - W;
      x = W;
    }
    D = {W - x, 1, W, H};
  } else if (FAlignment == taCenter) {
    if (x > W) {
      S.Left = (x - W) / 2;
      S.Right = W + S.Left;
      x = W;
    }
    D.Left = (W - x) / 2;
    D = {D.Left, 1, D.Left + x, H};
  }
  main.Canvas().CopyRect(D, text.Canvas(), S);

  if (!FTransparent) {
    canvas.SetCopyMode(cmSrcCopy);
    canvas.Draw(0, 0, main);
  } else {
    // AND blackens the glyph pixels of the parent and keeps the rest; OR
    // then adds the coloured glyphs on their black background.
    canvas.SetCopyMode(cmSrcAnd);
    canvas.CopyRect(D, mask.Canvas(), S);
    canvas.SetCopyMode(cmSrcPaint);
    canvas.Draw(0, 0, main);
    canvas.SetCopyMode(cmSrcCopy);
  }
}

}  // namespace vyl
