// The PCM format record that crosses every boundary of the engine library.
#pragma once

#include <type_traits>

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"

// A WAVEFORMATEX with setters and validity tests. It adds no data and no
// virtual functions, so a pointer to it is a WAVEFORMATEX* and copies are
// plain 18-byte copies.
class VXWAVECORE_API CQVTWAVEFORMATEX : public WAVEFORMATEX {
public:
    static constexpr int kSamplesPerSecCount = 11;
    // Ascending: GetNearestSamplesPerSec relies on the order.
    static constexpr DWORD m_dwSamplesPerSec[kSamplesPerSecCount] = {
        4000, 8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000, 96000, 192000};

    // Leaves every field as it is, like the plain record.
    CQVTWAVEFORMATEX() = default;
    CQVTWAVEFORMATEX(WORD channels, DWORD samplesPerSec, WORD bitsPerSample, int isFloat);

    // Fills the whole record; no field is checked.
    void Set(WORD channels, DWORD samplesPerSec, WORD bitsPerSample, int isFloat);

    int IsValidFormatTag() const;
    int IsValidChannel() const;
    int IsValidSamplesPerSec() const;
    int IsValidBitsPerSample() const;

    // The first supported rate at or above nSamplesPerSec; 44100 above the table.
    int GetNearestSamplesPerSec() const;

    // Rewrites the record as the nearest supported integer PCM format.
    void Adjust();
};

static_assert(sizeof(CQVTWAVEFORMATEX) == sizeof(WAVEFORMATEX));
static_assert(alignof(CQVTWAVEFORMATEX) == 1);
static_assert(std::is_standard_layout_v<CQVTWAVEFORMATEX>);
static_assert(std::is_trivially_copyable_v<CQVTWAVEFORMATEX>);
static_assert(std::is_trivially_default_constructible_v<CQVTWAVEFORMATEX>);
