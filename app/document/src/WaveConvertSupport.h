// The pieces every compressed-wave conversion shares: the target file with
// its "fmt ", "fact" and "data" chunks, the walk over the source's chunks and
// guarded writes.
#pragma once

#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

#include <cstdint>

namespace wavecvt {

inline constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
inline constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
// Bound on one read of source data, whatever a damaged header says.
inline constexpr DWORD kLargestBlock = 1u << 20;

// Closes whatever is still open when a conversion leaves early.
struct Files {
    HMMIO source = nullptr;
    HMMIO target = nullptr;
    MMCKINFO sourceForm{};
    MMCKINFO sourceData{};
    MMCKINFO targetForm{};
    MMCKINFO targetData{};
    ~Files();
    // Opens the source and descends into its "WAVE" form.
    bool OpenSource(LPCSTR path);
    // Creates the target with its RIFF "WAVE" form.
    bool CreateTarget(LPCSTR path);
    // Walks the source's chunks, copying "DISP" and "plst" into the target. A
    // chunk that runs past the form fails the walk unless tolerated and both
    // "fmt " and "data" were seen. Then descends to the source's "data".
    bool CopyExtrasAndFindData(bool tolerateOverrunAfterData);
    // Finds "data" without copying anything.
    bool FindData();
    // "fmt " of fmtBytes, "fact" with the frame count, then an open "data".
    bool BeginTargetData(const WAVEFORMATEX& format, DWORD fmtBytes, DWORD frames);
    // Ascends "data" and the form and closes both files.
    bool Finish();
};

// The whole buffer through the free-space guard.
bool WriteAllGuarded(HMMIO file, const unsigned char* bytes, DWORD count);

// Source bytes of one read: the bytes per second in whole units, within bounds.
DWORD BlockOfOneSecond(DWORD bytesPerSecond, DWORD unit);

} // namespace wavecvt
