#include <Vyl_cdata.h>

#include <cstdio>

int main() {
  const int z = vyl::AtomicNumber("Fe");
  std::printf("%s %s %.3f\n", vyl::CElemSymb(z).c_str(), vyl::CElemName(z).c_str(),
              vyl::ChemAtWeight(z));
  return 0;
}
