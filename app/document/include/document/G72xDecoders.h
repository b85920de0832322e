// The built-in G.721 and G.726 ADPCM decoders: fixed-point renditions of the
// Recommendations' decoders, bit for bit. Each decoding owns its state record,
// so two decodings at the same time never disturb each other.
#pragma once

#include <cstddef>
#include <cstdint>

// The decoder state of either Recommendation: scale factors, speed control,
// predictor coefficients and delays (A and B scaled by 2^14; DQ and SR in the
// 11-bit floating format, newest first).
struct G72xState {
    std::int32_t yl;
    std::int16_t yu;
    std::int16_t dms;
    std::int16_t dml;
    std::int16_t ap;
    std::int16_t a[2];
    std::int16_t b[6];
    std::int16_t pk[2];
    std::int16_t dq[6];
    std::int16_t sr[2];
    std::int8_t td;
};

// The Recommendation's reset values.
void InitG72xState(G72xState* state);

// G.721: one 4-bit code to a 16-bit linear sample (the reconstructed signal x 4).
int G721Decode(int code, G72xState* state);
// Two codes per byte, high nibble first; the bytes written (count x 4).
std::size_t G721DecodeBuffer(const std::uint8_t* codes, std::int16_t* samples, std::size_t count,
                             G72xState* state);

// G.726 with log-PCM output: `count` codes (one per value) of `rate` bits
// (only 4, 32 kbit/s, is offered) to samples in line format, including the
// synchronous coding adjustment. lawChar '1' is A-law (the only law offered).
// With reset the state takes the reset values before the first code. The
// samples decoded; 0 for an unsupported law or rate.
std::size_t G726Decode(const std::int16_t* codes, std::int16_t* logSamples, std::size_t count, char lawChar,
                       int rate, bool reset, G72xState* state);
// A-law at 32 kbit/s, expanded to 16-bit linear samples.
std::size_t G726DecodeBuffer(const std::int16_t* codes, std::int16_t* samples, std::size_t count, bool reset,
                             G72xState* state);
