// Decodes the audio of a source into a WAV byte stream, as the decoding
// converters do for "-i source [-ac n] [-ar rate] target".
#pragma once

#include "ConverterOptions.h"
#include "MobileConv/ConverterEntry.h"

// 0 when done or stopped by the progress callback, negative on failure.
// With a write callback the bytes go through it instead of into the target.
int DecodeAudioToWave(const ConverterOptions& options, ConverterProgressFunc progress, void* progressContext,
                      ConverterWriteFunc write, void* writeContext);
