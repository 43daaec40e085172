#include "picture_export.h"

#include <Vyl_forms.h>
#include <Vyl_vectorcanvas.h>

#include <algorithm>
#include <cctype>

namespace vylview {

bool ExportPicture(vyl::TChemGraph& View, const std::string& Path, std::string& Error) {
  std::string Ext = Path.substr(Path.find_last_of('.') == std::string::npos ? Path.size() : Path.find_last_of('.') + 1);
  for (char& c : Ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (Ext != "png" && Ext != "svg" && Ext != "pdf") {
    Error = Path + ": the picture must end in .png, .svg or .pdf";
    return false;
  }
  const int32_t W = std::max(View.Width(), 1), H = std::max(View.Height(), 1);
  bool Saved = false;
  if (Ext == "png") {
    vyl::TForm Host;
    Host.SetClientSize(W, H);
    auto* Copy = new vyl::TChemGraph(&Host);
    Copy->SetSuppressPaint(true);
    Copy->SetParent(&Host);
    Copy->SetBounds(0, 0, W, H);
    Copy->SetDispMode(View.DisplayMode());
    Copy->SetMolColor(View.ColorStructure());
    Copy->SetColorBakG(View.ColorBkg());
    Copy->SetFrameStyle(View.FrameStyle());
    Copy->SetMaxbondleng(View.MaxBondLeng());
    Copy->Structure.CopyFrom(View.Structure);
    Copy->SetSuppressPaint(false);
    Host.ProcessPaints();
    Saved = Host.SaveToPNG(Path);
  } else {
    vyl::TVectorCanvas Canvas(Path, Ext == "svg" ? vyl::vfSVG : vyl::vfPDF, W, H);
    if (Canvas.Ok()) {
      Canvas.Brush().SetColor(View.ColorBkg());
      Canvas.FillRect(vyl::TRect{0, 0, W, H});
      const int32_t Margin = std::min(W, H) / 20;
      View.ShowMoleculeInABox(Canvas, View.DisplayMode(), Margin, Margin, W - Margin, H - Margin, View.MaxBondLeng());
      Saved = Canvas.Finish();
    }
  }
  if (!Saved) Error = Path + ": cannot write the picture";
  return Saved;
}

}  // namespace vylview
