// The argument vectors the whole-file decode and the encode hand to the
// converter library.
#pragma once

#include "ArgumentVector.h"

ArgumentVector BuildDecodeArguments(const char* source, const char* target, int channels, int sampleRate);
ArgumentVector BuildConvArguments(const char* source, const char* target, int width, int height, int videoBitrate,
                                  int mode, int channels, int sampleRate, int audioBitrate);
