// Writing a peak file from one sequential pass over a source's samples.
// The file is written under a temporary name and renamed into place only
// when complete, so a build that dies half-way never leaves a file that
// validates.
#pragma once

#include "win32/files.h"
#include "win32/types.h"

#include <cstdint>
#include <functional>

// Hands the source's sample bytes in order; fewer than asked (or <= 0) at
// the end of the data or on a read error.
using PeakSampleRead = std::function<std::int64_t(void* buffer, std::int64_t bytes)>;

// Told one step per level and chunk of largest-block frames.
class PeakBuildProgress {
public:
    virtual ~PeakBuildProgress() = default;
    virtual void Begin(std::int64_t totalSteps) = 0;
    virtual void Step(std::int64_t done) = 0;
    virtual void End() = 0;
};

struct PeakSourceInfo {
    std::int64_t frames = 0;
    int channels = 0;
    int bits = 0;
    FILETIME lastWrite{};
};

// The temporary name a build of the peak file writes.
void MakePeakBuildTempPath(LPSTR out, DWORD size, LPCSTR peakPath);

// 1 when the peak file stands complete at peakPath; 0 for a source shorter
// than 256 frames or a file error (nothing is left behind then). A source
// whose data ends early keeps zero entries for the frames it lacks; formats
// the scan does not take get zero entries and the range -32768 / 32767.
int WritePeakFile(LPCSTR peakPath, const PeakSourceInfo& info, const PeakSampleRead& read,
                  PeakBuildProgress* progress);
