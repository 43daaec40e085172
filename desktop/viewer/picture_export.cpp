/*
 * Writes the structure view to a picture file: the format is taken from the path's extension, the
 * view is painted into a memory stream, and the bytes are then saved to the path.
 */
#include "picture_export.h"

#include <Vyl_bytestreams.h>

namespace vylview {

bool ExportPicture(vyl::TChemGraph& View, const std::string& Path, std::string& Error) {
  const vyl::TPictureFormat Format = vyl::PictureFormatOf(Path);
  if (Format == vyl::pfNone) {
    Error = Path + ": the picture must end in .png, .svg or .pdf";
    return false;
  }
  vyl::TMemoryStream Bytes;
  if (!vyl::PaintPicture(View, Format, Bytes) || !Bytes.SaveToFile(Path)) {
    Error = Path + ": cannot write the picture";
    return false;
  }
  return true;
}

}  // namespace vylview
