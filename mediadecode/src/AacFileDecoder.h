// Decodes a raw ADTS file frame by frame with FAAD2 into a WAV output.
#pragma once

#include "MediaDecode/MediaDecode.h"
#include "WavOutput.h"

// The output is the target path, or the sink when one is given. 0 when the
// loop ran (to the end, a cancel or a stopped stream); 1 when the source, the
// decoder or the output could not be opened.
int DecodeAacFile(const char* source, const char* target, const WavStreamSink* sink, MediaProgressFunc progress,
                  void* context);
