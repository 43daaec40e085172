// Atom and bond lines of an SD file record, read as free-format items.
//
// Atom line:  x y z sss dd ccc ...   three reals, then exactly the next three
//             characters as the symbol (the blank column 31 and columns
//             32-33 of a standard line), then the mass difference and the
//             charge code as integers; the rest of the line is skipped.
// Bond line:  three integers (first atom, second atom, type); the rest of
//             the line is skipped.
//
// Numbers that touch without a blank between them read as one malformed
// item, which raises EInOutError as any malformed number does.
//
// Each kind of line has two readers that must give the same result: the
// item path (the text file's free-format reads, which may run over into the
// following lines and raise the error) and the in-place parser of the whole
// line in the file's buffer. Read*Line takes the second when the line holds
// every item well formed, the first otherwise.
#pragma once

#include <Vyl_textfile.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace vyl::sdlines {

struct AtomLine {
  std::array<double, 3> XYZ{};
  std::array<char, 3> Symbol{};
  int32_t MassDiff = 0;
  int32_t ChargeCode = 0;
};

struct BondLine {
  int32_t First = 0;
  int32_t Second = 0;
  int32_t Type = 0;
};

void ReadAtomLine(TTextFile& In, AtomLine& Atom);
void ReadBondLine(TTextFile& In, BondLine& Bond);

// The item path: reads item by item from the file's position, then skips
// the rest of the line the last item stood in.
void ReadAtomItems(TTextFile& In, AtomLine& Atom);
void ReadBondItems(TTextFile& In, BondLine& Bond);

// The in-place parsers of one line without its line end; false when the line
// lacks an item or holds a malformed or overlong one (the item path then
// decides, reading on or raising the error). Atom or Bond may be partly
// written then.
[[nodiscard]] bool ParseAtomLine(std::string_view Line, AtomLine& Atom);
[[nodiscard]] bool ParseBondLine(std::string_view Line, BondLine& Bond);

}  // namespace vyl::sdlines
