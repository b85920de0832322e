// A track cut from a longer wave file: between its division markers ('D')
// or one of its marked regions ('E').
#pragma once

#include "cdmodel/CdTrackList.h"
#include "document/Markers.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The frames [from, to) of every non-empty part, in order; none for a flag
// other than 'D' or 'E'. 'D' always gives at least the whole file.
std::vector<std::pair<std::int64_t, std::int64_t>> CdTrackParts(const MarkInfoAry& markers, std::int64_t frames,
                                                                 char flag);
// Frames [from, to) of part `number` (from 1) of a file of `frames` frames;
// false when the markers give no such part.
bool FindCdTrackPart(const MarkInfoAry& markers, std::int64_t frames, char flag, int number, std::int64_t* from,
                     std::int64_t* to);

// Copies the node's part of its PCM wave source into a new file of the work
// folder, named after the source with a two-digit number; its path, or
// empty when the source has no such part or the part's length is 1000 ms or
// more away from the node's stored length.
std::string CutCdTrackPart(const CdTrackNode& node, const std::string& workFolder);
// Frames [from, to) of a PCM wave file copied into a new file of the work
// folder named after it; empty on failure.
std::string CopyCdTrackRange(const std::string& source, std::int64_t from, std::int64_t to,
                             const std::string& workFolder);
