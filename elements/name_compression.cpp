// Dictionary compression of chemical names: frequent fragments become single
// characters of codes 128 to 255.
#include <Vyl_cdata.h>

#include <array>
#include <string_view>

#include "utf8_text.h"

namespace vyl {

namespace {

using cdata_detail::DecodeUtf8;
using cdata_detail::EncodeUtf8;

constexpr char32_t kFirstCode = 128;

// Fragment i is written as code 128 + i. Longest first, and within one length
// in this order: the order decides which fragment wins where two overlap.
// The German parts ("saeure", "chinon", "aldehyd") are deliberate.
constexpr std::array<std::u32string_view, 128> kFragments = {
    U"benzoyl", U"deutero", U"methoxy", U"hydroxy", U"bicyclo", U"aldehyd", U"phospho", U"carboxy",
    U"mercapt", U"salicyl", U"benzyl",  U"methyl",  U"propyl",  U"naphth",  U"ethoxy",  U"sulfid",
    U"phenyl",  U"acetyl",  U"formyl",  U"anthra",  U"chinon",  U"pentyl",  U"heptyl",  U"saeure",
    U"nitril",  U"nitrid",  U"phosph",  U"sulfon",  U"pyrrol",  U"phthal",  U"styrol",  U"erythr",
    U"butyl",   U"ethyl",   U"indol",   U"nitro",   U"amino",   U"chlor",   U"ether",   U"fluor",
    U"allyl",   U"tetra",   U"penta",   U"hepta",   U"furan",   U"hydro",   U"cyano",   U"hexyl",
    U"octyl",   U"epoxy",   U"cyclo",   U"ester",   U"inden",   U"pyren",   U"lacto",   U"menth",
    U"silic",   U"quino",   U"piper",   U"malon",   U"stear",   U"xanth",   U"xylol",   U"vinyl",
    U"ortho",   U"ammon",   U"thren",   U"alpha",   U"gamma",   U"gluc",    U"brom",    U"imid",
    U"mono",    U"hexa",    U"octa",    U"nona",    U"deca",    U"glyc",    U"thio",    U"carb",
    U"oxim",    U"dien",    U"semi",    U"acid",    U"tolu",    U"tert",    U"anil",    U"para",
    U"meta",    U"acet",    U"pyri",    U"oxid",    U"amid",    U"amin",    U"phen",    U"benz",
    U"oxal",    U"keto",    U"prop",    U"tere",    U"prog",    U"terp",    U"quin",    U"meth",
    U"imin",    U"fruc",    U"ilid",    U"hydr",    U"beta",    U"oxy",     U"per",     U"ose",
    U"oyl",     U"iod",     U"lin",     U"sil",     U"tri",     U"iso",     U"oxo",     U"bis",
    U"azo",     U"yl",      U"on",      U"en",      U"an",      U"ol",      U"di",      U"in",
};

}  // namespace

std::string CompressChemName(const std::string& Name) {
  std::u32string text = DecodeUtf8(Name);
  for (char32_t& c : text)
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  for (size_t i = 0; i < kFragments.size(); ++i) {
    const std::u32string_view fragment = kFragments[i];
    // A code character matches no fragment, so nothing before the last
    // replacement can match any more and the search may go on from there.
    for (size_t pos = text.find(fragment); pos != std::u32string::npos;
         pos = text.find(fragment, pos + 1))
      text.replace(pos, fragment.size(), 1, static_cast<char32_t>(kFirstCode + i));
  }
  return EncodeUtf8(text);
}

std::string DeCompressChemName(const std::string& Text) {
  std::u32string result;
  for (char32_t c : DecodeUtf8(Text)) {
    if (c >= kFirstCode && c < kFirstCode + kFragments.size())
      result.append(kFragments[c - kFirstCode]);
    else
      result.push_back(c);
  }
  return EncodeUtf8(result);
}

}  // namespace vyl
