// The movie side of the FLV converter: description, audio and pictures.
#pragma once

#include "ConverterOptions.h"
#include "MediaReader.h"

#include "MobileConv/ConverterEntry.h"

void DescribeMovie(const MediaReader& reader, ConverterInfo& info);
// Raw interleaved 16-bit PCM at the source's channels and rate, in pieces of
// at most 8192 bytes. 0 when done or stopped, negative on failure.
int StreamAudio(MediaReader& reader, const ConverterOptions& options, ConverterWriteFunc write, void* context);
// One picture per call, bottom-up rows as a bitmap holds them.
int StreamPictures(MediaReader& reader, const ConverterOptions& options, ConverterWriteFunc write, void* context);
