// What must hold for every table a reader accepted.
#pragma once

#include "fuzz_input.h"

#include <Vyl_cstruct.h>
#include <Vyl_sysutils.h>
#include <Vyl_textfile.h>

#include <algorithm>
#include <array>
#include <cstdio>

// The atom count is within the table and every listed neighbour is an atom of it.
inline void CheckTableShape(const vyl::TCTab& T) {
  VYL_FUZZ_CHECK(T.NAtoms() >= 0 && T.NAtoms() <= vyl::MaxAtoms);
  for (int i = 1; i <= T.NAtoms(); ++i)
    for (int k = 1; k <= vyl::MaxConn; ++k) {
      const int n = T.GetConnTo(i, k);
      VYL_FUZZ_CHECK(n >= 0 && n <= T.NAtoms());
    }
}

// The plain-text table carries every field but the display word: writing it
// and reading it back gives the same table.
inline void CheckContabRoundTrip(const vyl::TCTab& T) {
  if (T.NAtoms() < 1) return;
  vyl::TTextFile out;
  out.OpenWriteText();
  T.WriteToClearTextFile(out);
  vyl::TTextFile in;
  in.OpenText(out.WrittenText());
  vyl::TCTab back;
  VYL_FUZZ_CHECK(back.ReadFromClearTextFile(in));
  // The name line, AtFlag and the CAS number are not carried.
  const unsigned diff = back.CompareWith(T) & ~(2u | 8u | 64u);
  if (diff != 0) std::fprintf(stderr, "CONTAB round trip differs: %u\n", diff);
  VYL_FUZZ_CHECK(diff == 0);
}

// True when every bond is listed on both sides with the same type 1 to 4.
inline bool IsSymmetric(const vyl::TCTab& T) {
  for (int i = 1; i <= T.NAtoms(); ++i)
    for (int k = 1; k <= T.GetNBonds(i); ++k) {
      const int n = T.GetConnTo(i, k), type = T.GetTypConn(i, k);
      if (n < 1 || type < 1 || type > 4 || T.CheckConnect(n, i) != type) return false;
    }
  return true;
}

// Each atom lists the same neighbours with the same bond types, in any order.
inline bool SameBonds(const vyl::TCTab& A, const vyl::TCTab& B) {
  if (A.NAtoms() != B.NAtoms()) return false;
  for (int i = 1; i <= A.NAtoms(); ++i) {
    std::array<int, vyl::MaxConn> a{}, b{};
    for (int k = 1; k <= vyl::MaxConn; ++k) {
      a[k - 1] = A.GetConnTo(i, k) * 256 + A.GetTypConn(i, k);
      b[k - 1] = B.GetConnTo(i, k) * 256 + B.GetTypConn(i, k);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return false;
  }
  return true;
}

// A molfile keeps atoms, elements and bonds of a table whose bonds are listed
// on both sides (what the MDL readers produce when the bond block is complete).
// The writer keeps the order of the bond lists where one line per bond can
// give it; a table whose lists came from a bond listed twice cannot always
// get it back, so the lists are compared as sets.
inline void CheckMolfileRoundTrip(const vyl::TCTab& T) {
  if (T.NAtoms() < 1 || !IsSymmetric(T)) return;
  vyl::TTextFile out;
  out.OpenWriteText();
  T.WriteToMDLMolFile(out, "FZ", "fuzz", 0, "");
  vyl::TTextFile in;
  in.OpenText(out.WrittenText());
  vyl::TCTab back;
  (void)back.ReadFromMDLMolFile(in);  // what counts is the table it gives
  const unsigned diff = back.CompareWith(T) & (1u | 16u);
  if (diff != 0) std::fprintf(stderr, "molfile round trip differs: %u\n", diff);
  VYL_FUZZ_CHECK(diff == 0);
  VYL_FUZZ_CHECK(SameBonds(back, T));
}

// Runs a plain-text reader (a member of TCTab taking the text file) over the
// input: the table stays in shape whatever happens, and an accepted table
// survives writing and reading back.
template <class Reader>
void FuzzPlainTextReader(const uint8_t* Data, size_t Size, Reader Read) {
  vyl::TTextFile f;
  f.OpenText(FuzzText(Data, Size));
  vyl::TCTab t;
  bool ok = false;
  try {
    ok = (t.*Read)(f);
  } catch (const vyl::EInOutError&) {
  }
  CheckTableShape(t);
  if (ok) CheckContabRoundTrip(t);
}
