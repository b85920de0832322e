// The outside rate converter module: loaded by name by the engine library,
// which hands it every command of its converter record. Built on libsoxr.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/mmreg.h"

// The record the engine fills; its 96-byte layout is fixed on both sides.
struct FFC_CALLBACKINFO {
    std::int32_t nCommand;  // 0 convert, 1 convert and drain, 2 create, 3 destroy
    std::uint32_t bDone;
    WAVEFORMATEX* lpSrcFormat;
    void* lpSrc;
    void* lpSrc2;  // second channel, or null for interleaved input
    std::int32_t nSrcBytes;
    std::int32_t nReserved1;
    WAVEFORMATEX* lpDstFormat;
    void* lpDst;
    void* lpDst2;  // second channel, or null for interleaved output
    std::int32_t nDstBytes;
    std::int32_t nDstProduced;
    double dRatio;
    std::uint16_t wPointsMode;
    std::uint16_t wPoints;
    std::uint32_t nReserved2;
    void* lpState;
};

static_assert(sizeof(FFC_CALLBACKINFO) == 96);
static_assert(offsetof(FFC_CALLBACKINFO, nSrcBytes) == 32);
static_assert(offsetof(FFC_CALLBACKINFO, lpDstFormat) == 40);
static_assert(offsetof(FFC_CALLBACKINFO, nDstBytes) == 64);
static_assert(offsetof(FFC_CALLBACKINFO, dRatio) == 72);
static_assert(offsetof(FFC_CALLBACKINFO, wPointsMode) == 80);
static_assert(offsetof(FFC_CALLBACKINFO, lpState) == 88);

extern "C" {
// Create (2), convert (0), convert and drain (1), destroy (3). Input is
// always taken whole; output that does not fit is kept for the next call.
// Integer PCM of 8, 16, 24 or 32 bits or 32-bit floats (tag 3), 1 or 2
// channels, interleaved or two channel buffers. Returns 1, or 0 for a
// record it cannot serve.
int wvFormatConverterCallbackFunc(FFC_CALLBACKINFO* info);

// Points the caller should allow for: the look-ahead, doubled.
int wvGetIPPoints(int rate);
}
