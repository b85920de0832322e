#pragma once

#include "VxFLAC/VxFLAC.h"

#include <FLAC/format.h>

namespace vxflac {

// Copies the comment block into the record (cleared first); false when
// memory ran out, the record then being empty.
bool FillComment(FLACVorbisComment& record, const FLAC__StreamMetadata_VorbisComment& block);

}  // namespace vxflac
