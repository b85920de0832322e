// What a track's source file is: its kind, its format and its length.
#pragma once

#include "cdmodel/CdTrackList.h"

#include <string>

struct CdSourceInfo {
    CdSourceKind kind = CdSourceKind::Other;
    int rate = 0;
    int channels = 0;
    int bits = 0;
    int lengthMs = 0;
    bool IsCdFormat() const { return rate == 44100 && channels == 2 && bits == 16; }
};

// The kind a file's name and header say it is.
CdSourceKind DetectCdSourceKind(const std::string& path);
// Integer PCM WAVE and AIFF are measured through the engine; false for a
// file that cannot be opened or measured.
bool GetCdSourceInfo(const std::string& path, CdSourceInfo* info);
