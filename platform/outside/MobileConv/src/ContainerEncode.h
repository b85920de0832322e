// Encodes a source into a 3GP-family or MP4 container: the audio with
// "-acodec" aac or mp3 (amr has no encoder here and fails), "-ac", "-ar",
// "-ab" per channel; with "-vcodec mpeg4" and a source that has pictures, the
// pictures at "-s", "-r" and "-b" too; "-f" 3gp, 3g2, mp4, docomo or kddi
// (both 3GP profiles).
#pragma once

#include "ConverterOptions.h"
#include "MobileConv/ConverterEntry.h"

// 0 when done or stopped by the progress callback, negative on failure.
int EncodeToContainer(const ConverterOptions& options, ConverterProgressFunc progress, void* context);
