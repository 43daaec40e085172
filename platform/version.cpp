/*
 * Gives the library's version text, which the Python module reports as __version__.
 */
#include <Vyl_version.h>

namespace vyl {

const char* VersionString() { return VYL_VERSION_STRING; }

}  // namespace vyl
