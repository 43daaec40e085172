// Writer of the plain-text "CONTAB" connection table, the layout that
// ReadFromClearTextFile reads back:
//   /CONTAB L A          L = 2A + 1 lines follow the keyword line
//    name                one name line, its first column a blank
//   per atom, two lines:
//   nr z mass attrib charge x y z
//   m n1 ... nm t1 ... tm
// Coordinates are written in the shortest form that reads back exactly.
#include "Vyl_cstruct.h"
#include "text_out.h"

namespace vyl {

void TCTab::WriteToClearTextFile(TTextFile& OutFile) const {
  const int N = FNumValidAtoms;
  std::string Out = "/CONTAB ";
  textout::PutInt(Out, 2 * N + 1, 0);
  Out += ' ';
  textout::PutInt(Out, N, 0);
  Out += "\n ";
  // The reader joins name lines without separator, so a line end in the
  // name cannot travel; it is written as a blank.
  Out += textout::OneLine(FStrucName, FStrucName.size());
  Out += '\n';
  for (int i = 1; i <= N; ++i) {
    const CTElem& AE = FAtomEntries[i];
    for (const int v : {i, int{AE.AtNum}, int{AE.AtWeight}, int{AE.Attrib}, int{AE.Charge}}) {
      textout::PutInt(Out, v, 0);
      Out += ' ';
    }
    for (int d = 1; d <= 3; ++d) {
      textout::PutSingle(Out, AE.Coords[d]);
      Out += d < 3 ? ' ' : '\n';
    }
    int m = 0;
    for (int s = 1; s <= MaxConn; ++s) m += AE.ConnTo[s] != 0;
    textout::PutInt(Out, m, 0);
    for (const BondListType* List : {&AE.ConnTo, &AE.TypConn})
      for (int s = 1; s <= MaxConn; ++s)
        if (AE.ConnTo[s] != 0) {
          Out += ' ';
          textout::PutInt(Out, (*List)[s], 0);
        }
    Out += '\n';
  }
  OutFile.Write(Out);
}

}  // namespace vyl
