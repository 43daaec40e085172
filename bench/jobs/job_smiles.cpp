// SMILES jobs over a file of SMILES (one a line, a name may follow a blank),
// held in memory and run PASSES times over, for bench/smiles_compare.sh:
//   load    the file only (the baseline the other modes are taken less)
//   read    ReadSmiles of every line
//   write   the same, and WriteSmiles of every molecule read
//   coords  the same as read, and Compute2DCoords of every molecule read
// Usage: vylchem_job_smiles FILE.smi load|read|write|coords [PASSES]
#include <Vyl_coords2d.h>
#include <Vyl_smiles.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE.smi load|read|write|coords [PASSES]\n", argv[0]);
    return 2;
  }
  const std::string Mode = argv[2];
  const int Passes = argc > 3 ? std::atoi(argv[3]) : 1;
  std::ifstream In(argv[1]);
  if (!In) return 1;
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(In, Line);)
    if (!Line.empty()) Lines.push_back(Line);
  if (Mode == "load") {
    std::fprintf(stderr, "load: %zu lines\n", Lines.size());
    return 0;
  }
  const bool Write = Mode == "write", Coords = Mode == "coords";
  if (!Write && !Coords && Mode != "read") return 2;

  long Read = 0, Failed = 0, Chars = 0;
  double Spread = 0.0;
  vyl::TCTab Tab;
  vyl::TSmilesError Error;
  vyl::TCoords2D Xy;
  for (int p = 0; p < Passes; ++p)
    for (const std::string& Line : Lines) {
      if (!vyl::ReadSmiles(Line, Tab, Error)) {
        ++Failed;
        continue;
      }
      ++Read;
      if (Write) Chars += static_cast<long>(vyl::WriteSmiles(Tab).size());
      if (Coords) {
        vyl::Compute2DCoords(Tab, Xy);
        Spread += Xy[Tab.NAtoms()].x - Xy[1].x;
      }
    }
  std::fprintf(stderr, "%s: %ld read, %ld failed, %ld characters written, spread %.1f\n", Mode.c_str(), Read,
               Failed, Chars, Spread);
  return 0;
}
