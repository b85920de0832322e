// PCM through the library's PCM to DSD and DSD to PCM buffer conversions,
// and the interpolation filter's response from its taps.
#pragma once

#include "FilterResponse.h"
#include "InterpolationPlan.h"
#include "PcmSamples.h"
#include "VxDSD/VxDSD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

inline double InterpolationResponse(const vxdsd::InterpolationPlan& p, double frequency)
{
    std::complex<double> sum;
    const double w = 2 * M_PI * frequency / (static_cast<double>(p.pcmRate) * p.l);
    for (std::size_t n = 0; n < p.prototype.size(); ++n)
        sum += static_cast<double>(p.prototype[n]) * std::polar(1.0, -w * static_cast<double>(n));
    return std::abs(sum) * p.phaseGain / p.l;
}

// Stereo 16-bit PCM to DSD (byte-interleaved, MSB first); checks that nothing
// beyond the expected length is written.
inline std::vector<unsigned char> EncodeStereo(const std::vector<std::vector<double>>& pcm, int pcmRate, int dsdRate,
                                               int bits = 16)
{
    const std::vector<unsigned char> bytes = EncodeSamples(pcm, bits / 8, false);
    const std::size_t frames = pcm[0].size();
    const std::size_t perChannel = vxdsd::DsdBytesPerChannel(frames, dsdRate, pcmRate);
    std::vector<unsigned char> dsd(2 * perChannel + 64, 0xAB);
    RTBufPCMtoDSD(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), pcmRate, bits,
                  reinterpret_cast<char*>(dsd.data()), dsdRate, static_cast<int>(frames), 0);
    EXPECT_TRUE(std::all_of(dsd.end() - 64, dsd.end(), [](unsigned char b) { return b == 0xAB; }))
        << "wrote past " << 2 * perChannel << " bytes";
    dsd.resize(2 * perChannel);
    return dsd;
}

// Byte-interleaved stereo DSD back to PCM through the library's own decoder.
inline std::vector<std::vector<double>> DecodeStereo(const std::vector<unsigned char>& dsd, int dsdRate, int pcmRate)
{
    const std::size_t perChannel = dsd.size() / 2;
    std::vector<unsigned char> halves(dsd.size());
    for (std::size_t i = 0; i < perChannel; ++i) {
        halves[i] = dsd[2 * i];
        halves[perChannel + i] = dsd[2 * i + 1];
    }
    const std::size_t frames = static_cast<std::size_t>(static_cast<double>(pcmRate) * 8 * perChannel / dsdRate);
    std::vector<unsigned char> pcm(frames * 2 * 4);
    RTBufDSDtoPCM(reinterpret_cast<const char*>(halves.data()), static_cast<int>(perChannel), dsdRate,
                  reinterpret_cast<char*>(pcm.data()), pcmRate, 32);
    return DecodeSamples(pcm, 2, 4, false);
}
