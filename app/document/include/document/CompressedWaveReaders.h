// Streaming readers of compressed WAVE files for the playback engine's file
// source: Open reports the PCM format and the largest block a Read gives;
// Read returns the bytes it wrote (0 at the end of the data).
#pragma once

#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/msacm.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <vector>

class G72xBlockDecoder;

// G.721 and G.726 (tags 64 and 100), 8000 Hz mono, with a decoder state of
// its own.
class G72xWaveReader {
public:
    G72xWaveReader();
    ~G72xWaveReader();
    G72xWaveReader(const G72xWaveReader&) = delete;
    G72xWaveReader& operator=(const G72xWaveReader&) = delete;

    int Open(LPCSTR path, WAVEFORMATEX* pcmFormat, DWORD* blockSize);
    // Up to 4096 bytes.
    DWORD Read(void* buffer);
    void Close();

private:
    WAVEFORMATEX sourceFormat_{};
    DWORD frames_ = 0;
    DWORD dataSize_ = 0;
    DWORD bytesRead_ = 0;
    HMMIO file_ = nullptr;
    std::unique_ptr<G72xBlockDecoder> decoder_;
    std::vector<unsigned char> codes_;
    std::vector<std::int16_t> pcm_;
};

// A-law, mu-law and the ADPCM formats through the ACM. A file that cannot be
// opened or decoded fails the open (after its message).
class AcmWaveReader {
public:
    AcmWaveReader();
    ~AcmWaveReader();
    AcmWaveReader(const AcmWaveReader&) = delete;
    AcmWaveReader& operator=(const AcmWaveReader&) = delete;

    int Open(LPCSTR path, WAVEFORMATEX* pcmFormat, DWORD* blockSize);
    // Up to the block size Open reported.
    DWORD Read(void* buffer);
    void Close();

private:
    int Fail(unsigned textId);

    HACMSTREAM stream_ = nullptr;
    ACMSTREAMHEADER header_{};
    bool prepared_ = false;
    std::vector<unsigned char> format_;
    HMMIO file_ = nullptr;
    DWORD dataSize_ = 0;
    DWORD bytesRead_ = 0;
    std::vector<unsigned char> source_;
    std::vector<unsigned char> dest_;
};
