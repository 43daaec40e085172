// The picture of the structure view written as a PNG, SVG or PDF file.
#pragma once

#include <Vyl_chemgrph.h>

#include <string>

namespace vylview {

// The format comes from Path's extension (.png, .svg, .pdf). False with
// Error set when the extension is none of them or the file cannot be written.
bool ExportPicture(vyl::TChemGraph& View, const std::string& Path, std::string& Error);

}  // namespace vylview
