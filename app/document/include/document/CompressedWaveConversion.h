// Decoding of compressed WAVE files (MS-ADPCM, IMA ADPCM, A-law, mu-law,
// G.721, G.726) into 16-bit PCM WAVE files.
#pragma once

#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/msacm.h"
#include "win32/types.h"

#include <cstdint>
#include <vector>

// Where a conversion reports the source bytes it has consumed.
class ConvertProgress {
public:
    virtual ~ConvertProgress() = default;
    virtual void SetRange(std::int64_t low, std::int64_t high) = 0;
    virtual void OffsetPos(std::int64_t delta) = 0;
    // True once the user asked to stop; the conversion then fails.
    virtual bool Cancelled() const { return false; }
};

// Copies a chunk (header already read from source) into target: 1 or 0.
int CopyWaveChunk(HMMIO source, HMMIO target, const MMCKINFO* chunk);

// The driver with exactly this short name, or null; the last answer is kept
// process-wide (LastFoundAcmDriver).
HACMDRIVERID FindAcmDriver(LPCSTR shortName);
HACMDRIVERID LastFoundAcmDriver();
// The driver's first format of wantedTag with the source's channels and rate
// and the matching bits (16 for a 4-bit source, 4 for an ADPCM tag): 1 and
// the record in format, or 0.
int FindAcmFormat(HACMDRIVERID driver, WORD wantedTag, const WAVEFORMATEX* source,
                  std::vector<unsigned char>* format);

// Nonzero on success. tag is the source's format tag: 2, 17, 6, 7, 64 or 100.
// A failed conversion may leave a partly written target for the caller to
// delete; progress may be null, and a cancel through it fails the conversion.
int ConvertCompressedWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag);
int ConvertWaveToPcmFile(LPCSTR targetPath, LPCSTR sourcePath, WORD tag);
