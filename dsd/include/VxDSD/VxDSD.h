// The DSD codec library: DSF, DSDIFF and WSD information and tags, and
// conversions between DSD and integer PCM. Results are 0 for success, a
// system error code for a failed open or write, -1 for a cancelled
// conversion or a file without a tag.
#pragma once

#include "VxDSD/DsdInfo.h"
#include "VxDSD/DsdTagRecord.h"

#include <cstdint>

struct WAVEFORMATEX;

VXDSD_API int DSDTag(const char* path, DSD_TAG* tag);

// Converts pcmBytes of PCM read from sourceFile (a winbase HANDLE) into a new
// file of the given kind. The tag is written into DSF output only.
VXDSD_API int PCMtoDSD(int kind, void* sourceFile, const char* outputPath, int dsdRate, DsdProgressFunc progress,
                       void* user, const DSD_TAG* tag, const WAVEFORMATEX* format, std::int64_t pcmBytes, int unused);
// Stereo; the DSD output is byte-interleaved, MSB first.
VXDSD_API void RTBufPCMtoDSD(const char* pcm, int pcmBytes, int pcmRate, int pcmBits, char* dsd, int dsdRate,
                             int frames, int secondOrder);

// The input copy that the block converter keeps per channel: an aligned DSD
// buffer it owns and the PCM destination it does not.
class VXDSD_API CDSDToPCMBufMem {
public:
    CDSDToPCMBufMem(int dsdBytes, int pcmBytes);
    ~CDSDToPCMBufMem();
    // Owns its buffer: a copy would free it twice.
    CDSDToPCMBufMem(const CDSDToPCMBufMem&) = delete;
    CDSDToPCMBufMem& operator=(const CDSDToPCMBufMem&) = delete;

    char* GetDSDBuffer() const { return m_dsd; }
    int GetDSDSize() const { return m_dsdBytes; }
    char* GetPCMBuffer() const { return m_pcm; }
    int GetPCMSize() const { return m_pcmBytes; }
    // Copies GetDSDSize() bytes in.
    void SetDSDBuf(const char* dsd);
    void SetPCMBuf(char* pcm) { m_pcm = pcm; }

private:
    char* m_dsd;
    char* m_pcm;
    int m_dsdBytes;
    int m_pcmBytes;
};

// Real-time DSD to PCM, one fixed-size block per ToPCM call, on threads of its
// own (one per channel). At most two channels.
class VXDSD_API CDSDtoPCMBuf {
public:
    // blockBytes: DSD bytes of both channels per call (each channel's share is
    // half). lsbFirst: the earliest sample in bit 0. interleaved: the channels'
    // bytes alternate, else two halves. The last two arguments have no effect.
    CDSDtoPCMBuf(int channels, int blockBytes, int dsdRate, int pcmRate, bool lsbFirst, int bits, bool interleaved,
                 unsigned char option = 1, unsigned long reserved = 0);
    ~CDSDtoPCMBuf();
    // Shares threads and buffers: not copyable.
    CDSDtoPCMBuf(const CDSDtoPCMBuf&) = delete;
    CDSDtoPCMBuf& operator=(const CDSDtoPCMBuf&) = delete;

    // Starts converting one block and returns the PCM frames per block at
    // once; events[j] (manual-reset, the caller's) is set when channel j's
    // samples stand in pcm as interleaved frames. Not again before both are set.
    int ToPCM(const char* dsd, char* pcm, void** events);
    // Frames of the filter's delay: output frame j stands for the input at
    // frame j - DelayFrames(). A reader wanting aligned PCM drops that many
    // frames at the start and feeds as many more at the end.
    int DelayFrames() const;

    struct Impl;

private:
    Impl* m_impl;
};
