// What the audio open dialog learns of the selected file: its kind, format
// and length, and the one-line description it shows.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <string>

struct AudioProbe {
    int kind = -1; // editor file kind, -1 when the file cannot be used
    DWORD rate = 44100;
    WORD channels = 2;
    WORD bits = 16;
    std::uint64_t frames = 0;
};

// MS ADPCM, G.726, G.721, IMA ADPCM, mu-law and A-law.
bool IsAdpcmFamily(int kind);
// The wave format tag of an ADPCM-family kind.
WORD AdpcmFormatTag(int kind);

// Reads what the kind's own reader gives; the compressed kinds keep the
// defaults and are read by DescribeAudioFile. With convert, an ADPCM-family
// file becomes PCM in workFile and its format is that file's.
AudioProbe ProbeAudioFile(const std::string& path, bool convert, const std::string& workFile);

struct AudioDescription {
    std::string text;
    bool previewable = false; // false: the buttons go off
};

// The description of a probed file of a usable kind (the probe's format is
// updated where the kind's reader tells more); its steps go to the file
// information log.
AudioDescription DescribeAudioFile(const std::string& path, AudioProbe& probe, bool wmaAvailable);
