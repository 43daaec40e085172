// Draws structure diagrams with the structure view, as an application would:
// a view on a (headless) form, a molecule read from a molfile or built by
// calls into its Structure, and the form saved as PNG. Caffeine also goes
// into an SVG file through ShowMoleculeInABox.
//
//   draw_structures [output-directory [caffeine-molfile]]
//
// The molfile defaults to the bundled examples/data/caffeine.mol.
// Writes caffeine.png, caffeine.svg, charged.png, coloured.png and
// mode_skeleton.png, mode_hetero.png, mode_all.png, mode_numbers.png.
#include <Vyl_cdata.h>
#include <Vyl_chemgrph.h>
#include <Vyl_forms.h>
#include <Vyl_textfile.h>
#include <Vyl_vectorcanvas.h>

#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

using namespace vyl;

struct AtomSpec {
  const char* Symbol;
  float X, Y;  // drawing units, y downwards
  int Charge = 0;
};
struct BondSpec {
  int A, B, Type;
};

void Build(TCTab& T, std::initializer_list<AtomSpec> Atoms, std::initializer_list<BondSpec> Bonds,
           const std::string& Name) {
  T.Clear();
  for (const AtomSpec& A : Atoms) {
    CTElem E;
    E.AtNum = static_cast<uint8_t>(AtomicNumber(A.Symbol));
    E.AtWeight = static_cast<uint8_t>(IntAtWeight(E.AtNum));
    E.Charge = static_cast<int8_t>(A.Charge);
    E.Coords = {0, A.X, A.Y, 0};
    if (!T.AddAtom(E)) std::fprintf(stderr, "%s: more atoms than a table holds\n", Name.c_str());
  }
  for (const BondSpec& B : Bonds)
    if (!T.MakeConnection(B.A, B.B, static_cast<uint8_t>(B.Type)))
      std::fprintf(stderr, "%s: bond %d-%d not made\n", Name.c_str(), B.A, B.B);
  T.SetStrucName(Name);
}

// Glycine as its zwitterion: H3N+ -CH2- COO-.
void Glycine(TCTab& T) {
  Build(T, {{"N", 200, 250, 1}, {"C", 286.6f, 200}, {"C", 373.2f, 250}, {"O", 459.8f, 200, -1}, {"O", 373.2f, 350}},
        {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 2}}, "glycine zwitterion");
}

// Paracetamol: HO-C6H4-NH-CO-CH3.
void Paracetamol(TCTab& T) {
  Build(T,
        {{"C", 400, 300}, {"C", 486.6f, 350}, {"C", 486.6f, 450}, {"C", 400, 500}, {"C", 313.4f, 450},
         {"C", 313.4f, 350}, {"N", 400, 200}, {"C", 486.6f, 150}, {"O", 486.6f, 50}, {"C", 573.2f, 200},
         {"O", 400, 600}},
        {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}, {1, 7, 1}, {7, 8, 1},
         {8, 9, 2}, {8, 10, 1}, {4, 11, 1}},
        "paracetamol");
}

// 4-Aminobenzoate, the ring drawn aromatic.
void Aminobenzoate(TCTab& T) {
  Build(T,
        {{"C", 400, 200}, {"C", 486.6f, 250}, {"C", 486.6f, 350}, {"C", 400, 400}, {"C", 313.4f, 350},
         {"C", 313.4f, 250}, {"N", 400, 100}, {"C", 400, 500}, {"O", 313.4f, 550}, {"O", 486.6f, 550, -1}},
        {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7, 1}, {4, 8, 1},
         {8, 9, 2}, {8, 10, 1}},
        "4-aminobenzoate");
}

// A form holding one view of Width x Height, white behind the frame.
struct Picture {
  TForm Form;
  TChemGraph* View;
  Picture(int32_t Width, int32_t Height) {
    Form.SetClientSize(Width, Height);
    View = new TChemGraph(&Form);
    View->SetParent(&Form);
    View->SetBounds(0, 0, Width, Height);
    View->SetColorBakG(clWhite);
    View->Font().SetName("Arial");
  }
  bool Save(const std::string& Path) {
    Form.ProcessPaints();
    const bool Ok = Form.SaveToPNG(Path);
    std::printf("%s %s\n", Ok ? "wrote" : "could not write", Path.c_str());
    return Ok;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string Dir = argc > 1 ? std::string(argv[1]) + "/" : std::string();
  const std::string Molfile = argc > 2 ? argv[2] : VYL_EXAMPLE_DATA "/caffeine.mol";
  bool Ok = true;

  {
    Picture P(360, 260);
    P.View->SetMaxbondleng(45);
    P.View->SetDispMode(dmHeteroOnly);
    TTextFile In;
    if (!In.OpenRead(Molfile) || !P.View->Structure.ReadFromMDLMolFile(In)) {
      std::fprintf(stderr, "could not read %s\n", Molfile.c_str());
      return 1;
    }
    P.View->Structure.Changed();
    Ok &= P.Save(Dir + "caffeine.png");

    // The same drawing, for print.
    const std::string Svg = Dir + "caffeine.svg";
    TVectorCanvas C(Svg, vfSVG, 360, 260);
    C.Brush().SetColor(clWhite);
    C.FillRect({0, 0, 360, 260});
    P.View->ShowMoleculeInABox(C, dmHeteroOnly, 10, 10, 350, 250, 45);
    const bool SvgOk = C.Finish();
    std::printf("%s %s\n", SvgOk ? "wrote" : "could not write", Svg.c_str());
    Ok &= SvgOk;
  }
  {
    Picture P(300, 200);
    P.View->SetMaxbondleng(50);
    P.View->SetDispMode(dmHeteroOnly);
    Glycine(P.View->Structure);
    P.View->Structure.Changed();
    Ok &= P.Save(Dir + "charged.png");
  }
  {
    // Every atom labelled; oxygens red, nitrogen blue and bold, the
    // carbonyl carbon highlighted as an inverse label.
    Picture P(300, 300);
    P.View->SetSuppressPaint(true);
    P.View->SetDispMode(dmAllAtoms);
    P.View->SetMaxbondleng(40);
    Paracetamol(P.View->Structure);
    P.View->SetAtColor(9, clRed);
    P.View->SetAtColor(11, clRed);
    P.View->SetAtColor(7, clBlue);
    P.View->SetVisAttrib(7, 1);
    P.View->SetAtColor(8, RGB(0, 128, 0));
    P.View->SetVisAttrib(8, 2);
    P.View->SetSuppressPaint(false);
    Ok &= P.Save(Dir + "coloured.png");
  }
  const struct {
    TCGDispMode Mode;
    const char* File;
  } Modes[] = {{dmSkeleton, "mode_skeleton.png"},
               {dmHeteroOnly, "mode_hetero.png"},
               {dmAllAtoms, "mode_all.png"},
               {dmNumbers, "mode_numbers.png"}};
  for (const auto& M : Modes) {
    Picture P(240, 260);
    P.View->SetSuppressPaint(true);
    P.View->SetMaxbondleng(45);
    P.View->SetDispMode(M.Mode);
    Aminobenzoate(P.View->Structure);
    P.View->SetSuppressPaint(false);
    Ok &= P.Save(Dir + M.File);
  }
  return Ok ? 0 : 1;
}
