#include "eqreverb_dsp/NativeBase.h"

#include "eqreverb_dsp/LaneRuns.h"

#include <ctime>

int RateMultiple(double fs)
{
    const int m = static_cast<int>(static_cast<float>(static_cast<int>(fs)) / 48000.0f + 0.5f);
    return m <= 0 ? 1 : m;
}

CTorvelNativeBase::CTorvelNativeBase()
{
    // Engines made at the same moment start their dither noise at different places.
    const auto seed = static_cast<uint32_t>(std::clock()) ^ static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    for (uint32_t i = 0, n = seed & 1023u; i < n; ++i)
        dither::NextNoise(dither_);
}

void CTorvelNativeBase::BypassStereoSample(double inL, double inR, double* outL, double* outR)
{
    *outL = inL;
    *outR = inR;
}

void CTorvelNativeBase::BypassMonoSample(double in, double* out)
{
    *out = in;
}

void CTorvelNativeBase::SetSampleRate(float fs)
{
    sampleRate = fs;
    smoothingCoefficient = 1.0 / (RateMultiple(fs) * smoothingLength);
}

void CTorvelNativeBase::ProcessBlockMono(const double* in, double* out, int n, bool replace, bool bypass)
{
    for (int i = 0; i < n; ++i) {
        if (bypass) {
            double y = 0.0;
            BypassMonoSample(in[i], &y);
            out[i] = static_cast<float>(y);
            continue;
        }
        lastInputL = in[i];
        ProcessMonoSample(in[i], &sampleOutL);
        denormalOffset = -denormalOffset;
        AfterMonoSample();
        out[i] = replace ? sampleOutL : out[i] + sampleOutL;
    }
}

void CTorvelNativeBase::ProcessBlockMonoFloat(const float* in, float* out, int n, bool replace, bool bypass)
{
    for (int i = 0; i < n; ++i) {
        double y = 0.0;
        if (bypass) {
            BypassMonoSample(in[i], &y);
        } else {
            lastInputL = in[i];
            ProcessMonoSample(in[i], &sampleOutL);
            denormalOffset = -denormalOffset;
            AfterMonoSample();
            y = sampleOutL;
        }
        out[i] = replace ? static_cast<float>(y) : static_cast<float>(out[i] + y);
    }
}

void CTorvelNativeBase::ProcessBlockStereo(const double* inL, const double* inR, double* outL, double* outR,
                                           int n, bool replace, bool bypass)
{
    for (int i = 0; i < n; ++i) {
        if (bypass) {
            double l = 0.0, r = 0.0;
            BypassStereoSample(inL[i], inR[i], &l, &r);
            outL[i] = static_cast<float>(l);
            outR[i] = static_cast<float>(r);
            continue;
        }
        lastInputL = inL[i];
        lastInputR = inR[i];
        ProcessStereoSample(inL[i], inR[i], &sampleOutL, &sampleOutR);
        denormalOffset = -denormalOffset;
        AfterStereoSample();
        outL[i] = replace ? sampleOutL : outL[i] + sampleOutL;
        outR[i] = replace ? sampleOutR : outR[i] + sampleOutR;
    }
}

void CTorvelNativeBase::ProcessBlockStereoFloat(const float* inL, const float* inR, float* outL, float* outR,
                                                int n, bool replace, bool bypass)
{
    for (int i = 0; i < n; ++i) {
        double l = 0.0, r = 0.0;
        if (bypass) {
            BypassStereoSample(inL[i], inR[i], &l, &r);
        } else {
            lastInputL = inL[i];
            lastInputR = inR[i];
            ProcessStereoSample(inL[i], inR[i], &sampleOutL, &sampleOutR);
            denormalOffset = -denormalOffset;
            AfterStereoSample();
            l = sampleOutL;
            r = sampleOutR;
        }
        outL[i] = replace ? static_cast<float>(l) : static_cast<float>(outL[i] + l);
        outR[i] = replace ? static_cast<float>(r) : static_cast<float>(outR[i] + r);
    }
}

void CTorvelNativeBase::QuantiseStereoRun(double* l, double* r, int n, const laneruns::Set& runs)
{
    runs.ditherStereo(dither_, ditherOff, l, r, n);
}

void CTorvelNativeBase::SetDitherWordLength(int bits)
{
    if (bits != 0) {
        dither_.shift = 17;
        dither_.rounding = 8192;
        dither_.mask = -16384;
    } else {
        dither_.shift = 25;
        dither_.rounding = 32;
        dither_.mask = -64;
    }
}
