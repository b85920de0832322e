// The header some encoders put into the first frame of a stream in place of
// audio: "Xing" marks a variable bit rate, "Info" a constant one.
#pragma once

namespace vxmp3 {

// True when the first layer III frame, past an ID3v2 tag, is an "Info" header.
bool FirstFrameIsInfoHeader(const char* path);

}  // namespace vxmp3
