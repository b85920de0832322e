// The built-in sample-rate converter's private state and its steps: kernel
// tables built at the first convert, then the convert loop of each form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "VxWaveCore/RateConverter.h"

namespace rateconv {

inline constexpr int kRingFrames = 1024;  // input frames kept per channel
inline constexpr int kPhases = 1024;      // kernel rows per input frame of distance
inline constexpr int kMaxPoints = 512;

// Output positions in whole numbers, for a float kernel whose rates have an
// exact and short cycle: output c of the cycle lies advance[c] frames before
// output c + 1 and takes kernel row phase[c], the row its fraction
// numerator[c] / base asks for. The outputs from each multiple of
// kGroupOutputs are computed as a group from their columns (see RateDot.h):
// group g has width[g] columns from columns[offset[g]] on.
struct Polyphase {
    int cycle = 0;  // outputs per cycle; 0: positions as fractions only
    int base = 0;   // denominator of the fractions; cycle is a multiple of it
    std::vector<int> advance;
    std::vector<int> phase;
    std::vector<int> numerator;
    std::vector<int> width;
    std::vector<std::size_t> offset;
    std::vector<float> columns;
};

struct ConverterState {
    // Given at create.
    std::uint16_t pointsMode = 0;
    std::uint16_t points = 0;

    // Built at the first convert, for that call's pair of formats.
    bool tablesBuilt = false;
    bool floatForm = false;
    int taps = 0;    // interpolation points N
    int half = 0;    // h = N / 2, frames behind the read position
    int stride = 0;  // N rounded up so each kernel row is whole vectors

    // Row F holds the N coefficients for a read position with fraction
    // F / 1024, ordered like the frames they weigh, zero padded to stride.
    std::vector<std::int16_t> kernelInt;  // Q14
    std::vector<float> kernelFloat;
    Polyphase polyphase;

    // The rings are written twice (index and index + 1024), so the frames
    // under the kernel always lie one after the other.
    std::vector<std::int16_t> ring16[2];  // samples at 24-bit scale shifted right by 8
    std::vector<std::int32_t> ring24[2];  // samples at 24-bit scale, read when the rates are equal
    std::vector<float> ringFloat[2];

    // Absolute frame counts: frame k sits at ring index k mod 1024.
    std::int64_t written = 0;   // frames in the rings, drain zeros included
    std::int64_t readFrame = 0; // integer part of the read position
    double readFraction = 0.0;  // 0 <= fraction < 1
    int cyclePosition = 0;      // of the read position in the polyphase cycle; -1 after a fractional step
    std::int64_t inputFrames = 0;
    std::int64_t outputFrames = 0;
    // The drain's zeros are in the rings: nothing beyond the owed frames
    // may come out any more.
    bool drained = false;
};

// Builds the kernel and rings for this pair of formats.
// Returns false when memory runs out.
bool BuildTables(ConverterState& state, const WAVEFORMATEX& source, const WAVEFORMATEX& destination);

// The polyphase tables for these rates when their cycle is short enough,
// else none (state.polyphase.cycle 0). Needs the float kernel.
void BuildPolyphase(ConverterState& state, int sourceRate, int destinationRate);

// Buffers and counts of one convert, checked by the caller.
struct ConvertJob {
    const unsigned char* inFirst;
    const unsigned char* inSecond;  // null: interleaved input
    int inChannels;
    int inBytes;  // per sample
    std::int64_t inFrames;
    unsigned char* outFirst;
    unsigned char* outSecond;  // null: interleaved output
    int outChannels;
    int outBytes;
    std::int64_t outFrames;  // room
    int sourceRate;
    int destinationRate;
    double ratio;
    double step;  // source frames per output frame
    bool drain;
};

struct ConvertResult {
    std::int64_t framesOut;
    bool inputDropped;  // the output room ran out and input was left over
};

ConvertResult ConvertIntForm(ConverterState& state, const ConvertJob& job);
ConvertResult ConvertFloatForm(ConverterState& state, const ConvertJob& job);

// The built-in converter's commands; 1, or 0 for a record it cannot serve.
int BuiltInCommand(FFC_CALLBACKINFO& info);

}  // namespace rateconv
