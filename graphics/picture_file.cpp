// Picture files of the view: PNG, SVG and PDF.
#include <Vyl_chemgrph.h>
#include <Vyl_vectorcanvas.h>

#include <cctype>

namespace vyl {

// Takes the text after the last dot and compares it case-insensitively, so "a.tar.PNG" gives
// pfPNG; a name with no dot or any other extension gives pfNone.
TPictureFormat PictureFormatOf(const std::string& FileName) {
  const auto Dot = FileName.rfind('.');
  if (Dot == std::string::npos) return pfNone;
  std::string Ext = FileName.substr(Dot + 1);
  for (char& C : Ext) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  if (Ext == "png") return pfPNG;
  if (Ext == "svg") return pfSVG;
  if (Ext == "pdf") return pfPDF;
  return pfNone;
}

// PNG paints into a bitmap of the view's size, then saves it; SVG and PDF share one vector canvas,
// whose Finish reports the result; pfNone writes nothing and returns false.
bool PaintPicture(TChemGraph& View, TPictureFormat Format, TStream& Bytes) {
  switch (Format) {
    case pfPNG: {
      TBitmap Bitmap(View.Width(), View.Height());
      View.PaintTo(Bitmap.Canvas());
      return Bitmap.SaveToPNG(Bytes);
    }
    case pfSVG:
    case pfPDF: {
      TVectorCanvas Canvas(Bytes, Format == pfSVG ? vfSVG : vfPDF, View.Width(), View.Height());
      View.PaintTo(Canvas);
      return Canvas.Finish();
    }
    case pfNone:
      break;
  }
  return false;
}

}  // namespace vyl
