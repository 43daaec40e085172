// The CAS registry number of a structure: the CASNr text property over the
// integer FCASNr, in the text form and with the check-digit rule of the
// element data module.
#include "Vyl_cstruct.h"

#include <Vyl_cdata.h>
#include <Vyl_stringl.h>

namespace vyl {

std::string TCTab::GetCASNr() const { return FormatCASNr(FCASNr); }

void TCTab::SetCASNr(const std::string& Value) {
  // Only a fully valid number is stored; the old one stays otherwise.
  int32_t Number = 0;
  if (ConvertStrToCASNr(StripLTBlanks(Value), Number)) FCASNr = Number;
  Changed();
}

bool TCTab::CheckCASNr(int32_t CASNr) const { return vyl::CheckCASNr(CASNr); }

}  // namespace vyl
