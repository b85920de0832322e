// Headers of RIFF wave files: the format, the frame count, the size of the
// "data" chunk and the file offset of its first byte. Both give 1 or 0.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

// Through the system mmio functions (classic RIFF). The whole "fmt " chunk
// is copied, up to capacity bytes (at least 18).
int ReadWaveHeader(LPCSTR path, WAVEFORMATEX* format, DWORD capacity, DWORD* frames, DWORD* dataSize,
                   DWORD* dataOffset);
// A damaged file's question is asked once and its answer kept for the path
// until this is called (by each open of a file).
void ForgetWaveHeaderAnswers();
// True when the question was asked for this path and answered "go on": the
// file is then read through this header reader, not in place.
bool WaveHeaderDamageTaken(LPCSTR path);
// True when it was answered "stop": the open ends without another message.
bool WaveHeaderDamageDeclined(LPCSTR path);

// While one lives on a thread, the readers ask nothing there: a damaged
// chunk is read as far as it goes, the answer the size check before an open
// needs, so that the open itself asks the one question.
class WaveHeaderQuestionsDeferred {
public:
    WaveHeaderQuestionsDeferred();
    ~WaveHeaderQuestionsDeferred();
    WaveHeaderQuestionsDeferred(const WaveHeaderQuestionsDeferred&) = delete;
    WaveHeaderQuestionsDeferred& operator=(const WaveHeaderQuestionsDeferred&) = delete;
};

// Through the engine's chunk layer: RIFF, RF64 and QRIF. Only the 18-byte
// record is filled.
int ReadWaveHeader64(LPCSTR path, WAVEFORMATEX* format, std::uint64_t* frames, std::uint64_t* dataSize,
                     std::uint64_t* dataOffset);

// The frames the file's data really holds from dataOffset on, at most the
// claimed count: a streaming writer's or a cut file's header may claim more.
std::int64_t WaveFramesHeld(LPCSTR path, std::int64_t claimed, std::int64_t dataOffset, int blockAlign);

// The fixed extra-size value both readers report: 16 for PCM, 18 otherwise.
inline WORD ReportedExtraSize(WORD tag)
{
    return tag == WAVE_FORMAT_PCM ? 16 : 18;
}
