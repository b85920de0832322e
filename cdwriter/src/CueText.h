// Cue text written from the track list: one TRACK line per included item,
// numbered consecutively, with INDEX 00 before every track after the first.
#pragma once

#include <string>

class CVxCDR_AudioTrackList;

namespace vxcdr {

// Frames of a pre-gap given in milliseconds.
int PreGapFrames(unsigned short milliseconds);
// Whether item index gets a pre-gap: an included item follows it earlier in the list.
bool HasPreGap(const CVxCDR_AudioTrackList& list, int index);

// False when an included file does not open, has no "data" chunk or is not
// 44.1 kHz 16-bit stereo PCM.
bool BuildCueText(const CVxCDR_AudioTrackList& list, std::string& text, int& totalFrames);

} // namespace vxcdr
