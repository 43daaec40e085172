// Basic types shared across the library: growable arrays and the two
// enumerations that describe the frame of the structure view.
//
// No call declared here raises EInOutError.
#pragma once

#include <cstdint>
#include <vector>

namespace vyl {

using TIntArray = std::vector<int32_t>;
using TDoubleArray = std::vector<double>;

// Ordinal 0 draws frames in fixed colours, any other value in the
// platform's system colours (button face, shadow and highlight).
enum TColorScheme : uint8_t { csFixedColors, csSystemColors };

// Looks of a control's frame; ordinals 0 to 5 have a look of their own,
// any other ordinal is drawn as a plain outline.
enum TFrameStyle : uint8_t { fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved };

}  // namespace vyl
