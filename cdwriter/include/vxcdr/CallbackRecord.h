// The progress record the caller owns and hands over with its callback.
#pragma once

#include "vxcdr/AudioTrack.h"

struct VXCDR_API VxCDR_CBFuncParam {
    int reserved;
    int trackOrdinal;   // 1-based track being ripped; -1 in final notifications
    int trackCount;     // selected audio tracks being ripped; -1 in final notifications
    char message[1024]; // the text just logged
    char speedText[128]; // "Max" or "x%d"
    int cancelled;      // set by the caller when its user cancels
    void* userData;
};

// percent: 0..100 while working, -1 for a message-only notification; a 0
// result asks the library to stop.
typedef int (*VxCDR_ProgressFunc)(int percent, VxCDR_CBFuncParam* record);
