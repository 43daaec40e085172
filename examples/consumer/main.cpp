// A program built against the installed library, as an application would:
// element data, a picture drawn through Cairo, the exception the text reader
// raises, and the version of the headers and of the library it runs with.
#include <Vyl_cdata.h>
#include <Vyl_graphics.h>
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>
#include <Vyl_version.h>

#include <cstdio>

int main() {
  const int z = vyl::AtomicNumber("Fe");
  std::printf("%s %s %.3f\n", vyl::CElemSymb(z).c_str(), vyl::CElemName(z).c_str(),
              vyl::ChemAtWeight(z));

  vyl::TBitmap picture(60, 20);
  vyl::TCanvas& canvas = picture.Canvas();
  canvas.Brush().SetColor(vyl::clYellow);
  canvas.FillRect({0, 0, 60, 20});
  canvas.TextOut(2, 2, "Fe");
  std::printf("label %d px wide on %s\n", canvas.TextWidth("Fe"),
              picture.Pixels(59, 19) == vyl::clYellow ? "yellow" : "another colour");

  vyl::TTextFile numbers;
  numbers.OpenText("26 2x6", "numbers");
  try {
    const int32_t first = numbers.ReadInteger();
    const int32_t second = numbers.ReadInteger();
    std::printf("read %d and %d\n", first, second);
  } catch (const vyl::EInOutError& e) {
    std::printf("%s\n", e.what());
  }

  std::printf("vylchem %s, headers %s\n", vyl::VersionString(), VYL_VERSION_STRING);
  return 0;
}
