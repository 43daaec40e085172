// Prints the element data of the elements named on the command line, by
// symbol or by atomic number:  element_info Fe 6 Cl
#include <Vyl_cdata.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SYMBOL|Z...\n", argv[0]);
    // Exit code 2 for misuse keeps it apart from 1, which means an unknown element.
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    int z = vyl::AtomicNumber(arg);
    // Only an all-digit argument that is not a symbol falls back to a number: "26" gives z 26,
    // while "2x" keeps z 0 and is reported below.
    if (z == 0 && !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
      z = std::atoi(arg.c_str());
    // An empty symbol is taken to mean no element, which covers z 0 from an unknown argument.
    if (vyl::CElemSymb(z).empty()) {
      std::fprintf(stderr, "%s: no such element\n", arg.c_str());
      // A bad argument sets exit status 1, but the remaining arguments are still printed.
      status = 1;
      continue;
    }
    int col = 0, row = 0;
    // Fills col and row through its reference parameters before they are printed.
    vyl::PerSysCoord(z, col, row);
    std::printf("%d %s %s\n", z, vyl::CElemSymb(z).c_str(), vyl::CElemName(z).c_str());
    std::printf("  mass number %d, exact mass %.6f u, atomic weight %.4f u\n",
                vyl::IntAtWeight(z), vyl::ExactAtWeight(z), vyl::ChemAtWeight(z));
    std::printf("  configuration %s (%s), %d outer electrons\n",
                vyl::ShortElectronConfig(z).c_str(), vyl::FullElectronConfig(z).c_str(),
                vyl::NumOuterElectrons(z));
    std::printf("  periodic table column %d, row %d; van der Waals radius %.2f A\n", col, row,
                vyl::VDWRadius(z));
  }
  return status;
}
