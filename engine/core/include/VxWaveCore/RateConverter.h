// Sample-rate conversion: one command entry point driven by FFC_CALLBACKINFO,
// the interpolation points a caller must allow for, and sample-count
// conversions between rates.
//
// The record is also handed unchanged to the optional outside converter
// module (libVxFormatConv5.so, looked up beside libVxWaveCore.so on the first
// call in the process). Setting QA_NO_FORMATCONV5=1 in the environment before
// that first call keeps the built-in converter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"

enum : std::int32_t {
    FFC_CONVERT = 0,
    FFC_CONVERT_AND_DRAIN = 1,
    FFC_CREATE = 2,
    FFC_DESTROY = 3,
};

enum : std::uint16_t {
    // Points mode: the converter takes wvGetBaseIPPoints of the destination rate.
    FFC_POINTS_BASE = 1,
};

// Fixed little-endian layout of 96 bytes, shared with the outside module.
struct FFC_CALLBACKINFO {
    std::int32_t nCommand;            // FFC_CONVERT ... FFC_DESTROY
    std::uint32_t bDone;              // set to 1 by every convert
    WAVEFORMATEX* lpSrcFormat;        // rate, channels, bits and tag of the input
    void* lpSrc;                      // interleaved input, or the first channel
    void* lpSrc2;                     // second channel, or null for interleaved input
    std::int32_t nSrcBytes;           // input bytes, both channel buffers together
    std::int32_t nReserved1;
    WAVEFORMATEX* lpDstFormat;        // rate, channels and bits of the output
    void* lpDst;                      // interleaved output, or the first channel
    void* lpDst2;                     // second channel, or null for interleaved output
    std::int32_t nDstBytes;           // room at the output, in bytes
    std::int32_t nDstProduced;        // bytes written by the last convert
    double dRatio;                    // extra speed factor on source rate / destination rate
    std::uint16_t wPointsMode;        // FFC_POINTS_BASE, or wPoints is used
    std::uint16_t wPoints;            // interpolation points (at most 512 are used)
    std::uint32_t nReserved2;
    void* lpState;                    // set by FFC_CREATE, freed by FFC_DESTROY
};

static_assert(sizeof(FFC_CALLBACKINFO) == 96);
static_assert(offsetof(FFC_CALLBACKINFO, nCommand) == 0);
static_assert(offsetof(FFC_CALLBACKINFO, bDone) == 4);
static_assert(offsetof(FFC_CALLBACKINFO, lpSrcFormat) == 8);
static_assert(offsetof(FFC_CALLBACKINFO, lpSrc) == 16);
static_assert(offsetof(FFC_CALLBACKINFO, lpSrc2) == 24);
static_assert(offsetof(FFC_CALLBACKINFO, nSrcBytes) == 32);
static_assert(offsetof(FFC_CALLBACKINFO, lpDstFormat) == 40);
static_assert(offsetof(FFC_CALLBACKINFO, lpDst) == 48);
static_assert(offsetof(FFC_CALLBACKINFO, lpDst2) == 56);
static_assert(offsetof(FFC_CALLBACKINFO, nDstBytes) == 64);
static_assert(offsetof(FFC_CALLBACKINFO, nDstProduced) == 68);
static_assert(offsetof(FFC_CALLBACKINFO, dRatio) == 72);
static_assert(offsetof(FFC_CALLBACKINFO, wPointsMode) == 80);
static_assert(offsetof(FFC_CALLBACKINFO, wPoints) == 82);
static_assert(offsetof(FFC_CALLBACKINFO, lpState) == 88);

// Executes the record's command; the module's result when it serves.
// The built-in converter takes 8/16/24/32-bit PCM in and out (integer form)
// or 32-bit floats in and out (float form, chosen by tag 3 at the source),
// 1 or 2 channels on each side; with two channel buffers the byte counts
// cover both. The output must have room for the input converted to the
// destination rate (rounded up) plus the look-ahead; a drain writes up to
// half the points of input frames more and can go on in a further drain.
// Returns 1; 0 for a record it cannot serve (no state, formats or buffers it
// cannot take, nothing written) and when the room ran out before the input,
// whose rest is then lost.
VXWAVECORE_API int wvFormatConverterCallbackFunc(FFC_CALLBACKINFO* info);

// Points the converter uses for a destination rate: the module's answer when
// it serves, else 4 x wvGetBaseIPPoints(rate).
VXWAVECORE_API int wvGetIPPoints(int rate);

// Base points by destination rate: 160 at 4000, 8000 and 11025; 80 at 22050;
// 54 at 32000; 40 at 44100, 96000 and 192000; 42 otherwise.
VXWAVECORE_API int wvGetBaseIPPoints(int rate);

// ceil(count x toRate / fromRate).
VXWAVECORE_API double ConvertSamplingRate(double count, double fromRate, double toRate);
// The double form, truncated.
VXWAVECORE_API int ConvertSamplingRate(std::uint32_t count, std::uint32_t fromRate, std::uint32_t toRate);
// count x multiplier / divisor in 64-bit integers, truncated. Note the order:
// this form multiplies by its second argument, the others by their third.
VXWAVECORE_API std::int64_t ConvertSamplingRate(std::int64_t count, std::uint32_t multiplier, std::uint32_t divisor);
