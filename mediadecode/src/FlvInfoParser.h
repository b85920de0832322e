// The library's own reader of FLV tags and of the "onMetaData" script object.
#pragma once

#include "ByteSource.h"

struct FlvInfo {
    int width = 0;
    int height = 0;
    float frameRate = 0;
    int channels = 0;
    int sampleRate = 0;
    double seconds = 0;
};

// 0 when the source is an FLV file whose last video tag has a picture codec
// id of 2 or more, else -1; the outputs are filled either way.
int ParseFlvInfo(ByteSource& source, FlvInfo& info);
