#include "eqreverb_dsp/ReverbNative.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace TorvelReverb {

namespace {

constexpr double kMetre = 0.0028873361436738466; // seconds per metre at 346.3 m/s

constexpr double kRoom[4][5] = {
    {1.99989744, 3.805953688, 6.77068838, 6.817287932, 8.82964428},
    {2.0, 2.82, 4.46, 6.321, 7.21},
    {1.99614, 2.350254, 3.177756, 4.215378, 6.489},
    {2.0, 2.23575, 2.8285, 3.605, 6.325},
};

constexpr double kLateShort[8] = {496.057061, 612.295891, 663.817967, 720.366587,
                                  727.906403, 775.030253, 831.578873, 977.976967};
constexpr double kLateLong[8] = {1579, 1949, 2113, 2293, 2317, 2467, 2647, 3113};

// A late region holds 4096 x m floats. The pad of one cache line between
// regions keeps the 32 lines' writes, all at the same position in their
// regions, from falling into one cache set.
constexpr int LateRegionStride(int m) { return 4096 * m + 16; }

enum EarlyLine { E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10 };

// sin(pi x) for x in [-1, 1] within 1e-6: the library's sine cost a fifth
// of the reverb, and the modulation is quantised to whole samples anyway.
double SinPi(double x)
{
    const double folded = x > 0.5 ? 1.0 - x : x < -0.5 ? -1.0 - x : x;
    const double y = folded * 3.141592653589793;
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 - y2 / 39916800)))));
}

typedef double Quad __attribute__((vector_size(32)));
typedef long long QuadBits __attribute__((vector_size(32)));
typedef float Floats __attribute__((vector_size(16)));
typedef double Pair __attribute__((vector_size(16)));

// SinPi on four values at once, lane by lane the same operations; by
// reference, which keeps the vectors out of the baseline calling convention.
void SinPi(const Quad& x, Quad& sine)
{
    const Quad above = 1.0 - x, below = -1.0 - x;
    const auto up = (QuadBits)(x > 0.5), down = (QuadBits)(x < -0.5);
    const Quad folded = (Quad)((up & (QuadBits)above) | (down & (QuadBits)below) | (~(up | down) & (QuadBits)x));
    const Quad y = folded * 3.141592653589793;
    const Quad y2 = y * y;
    sine = y * (1.0 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 - y2 / 39916800)))));
}

// std::max(peak, |v[i]|) over the n values, four lanes at a time: the
// largest wins in any order, and std::max never takes a NaN in.
double PeakOf(const double* v, int n, double peak)
{
    Quad lanes = {peak, peak, peak, peak};
    const QuadBits magnitude = {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Quad a;
        std::memcpy(&a, v + i, sizeof a);
        a = (Quad)((QuadBits)a & magnitude);
        const auto less = (QuadBits)(lanes < a);
        lanes = (Quad)((less & (QuadBits)a) | (~less & (QuadBits)lanes));
    }
    for (int j = 0; j < 4; ++j)
        peak = std::max(peak, lanes[j]);
    for (; i < n; ++i)
        peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

// The late units' outputs into the three sums, in unit order: H takes the
// left bank, SR the right, D the left's even units and the right's odd ones
// but the last.
template <typename T>
inline void SumLateOutputs(const T* y, T& H, T& SR, T& D)
{
    H = SR = D = T{};
    for (int u = 0; u < 8; ++u) {
        H += y[u];
        SR += y[8 + u];
        if (u % 2 == 0)
            D += y[u];
        else if (u != 7)
            D += y[8 + u];
    }
}

} // namespace

CTorvelReverbNative::CTorvelReverbNative()
{
    SetSampleRateReverb(48000.0);
    smoothingLength = 44100.0;
    if (!allocFailed_)
        DefaultSetUp();
    // Twice the construction rate: 200 ms of pre-delay fits up to 480 kHz.
    preDelayL_.data.assign(96000, 0.0);
    preDelayR_.data.assign(96000, 0.0);
}

void CTorvelReverbNative::DefaultSetUp()
{
    directFollowsSize_ = true;
    shape_ = 1.0;
    inputGain_ = std::pow(10.0, 0.05);
    inputSpread_ = 0.25;
    SetInputHighPass(5e-4);
    roomType_ = 0;
    inputScale_ = 0.109375;
    size_ = 5.3;
    directScale_ = 1.4;
    RecomputeEarly();
    const double cross[4] = {0.01, 0.005, 0.017, 0.006};
    const double taps[4] = {0.284793, 0.267867, 0.259467, 0.256989};
    std::copy(cross, cross + 4, erCrossGain_);
    std::copy(taps, taps + 4, erTapGain_);
    erCoef_ = 0.47;
    erSign_ = -1.0;
    erCoefSigned_ = -0.47;
    erCentreTap_ = 0.303;
    erInputGain_ = 1.0;
    erDamping_ = 0.34 / rateMultiple_;
    erFeed_ = erFeedSetting_ = 0.54;
    erDirectMix_ = 0.9856;
    erDiffuseMix_ = 0.2256;
    erOutMix_ = 1.0;
    erInMix_ = 0.0;
    decayTime_ = 1.5;
    lateSize_ = 0.54;
    RecomputeLate();
    allpassL1_ = 0.37;
    allpassL2_ = -0.37;
    allpassR1_ = 0.3589;
    allpassR2_ = -0.3589;
    modSwing_ = 1.9e-6;
    modOffset_ = 1.9e-6;
    modDepth_ = 0.68;
    modRate_ = 1.0;
    crossWeight_ = 0.04;
    mainWeight_ = 0.98;
    lateDamping_ = 0.56 / rateMultiple_;
    wetGain_ = 1.0;
    dryGain_ = 0.0;
    lateGain_ = 0.7191;
    earlyGain_ = 0.7791;
    earlyLateBalance_ = 0.47;
    ClearMeters();
    wetDry_ = 0.18;
    wetDryLocked_ = true;
}

// The lines need what the rate needs: at 384 kHz the early spans reach
// 1,041,988 floats and the 32 late regions 4096 x 8 each. Sizing them by
// the rate keeps an instance at 48 kHz to 1.5 MB instead of 12 MB.
bool CTorvelReverbNative::SizeBuffers(double fs)
{
    const int early = std::min(kBufferFloats, static_cast<int>(fs * 2.72) + 4096);
    const int late = 32 * LateRegionStride(RateMultiple(fs));
    if (early == earlyFloats_ && late == lateFloats_ && !allocFailed_)
        return false;
    auto obtain = [](int floats) { return Buffer(static_cast<float*>(std::calloc(static_cast<size_t>(floats), sizeof(float)))); };
    earlyA_ = obtain(early);
    earlyB_ = obtain(early);
    late_ = obtain(late);
    allocFailed_ = !earlyA_ || !earlyB_ || !late_;
    earlyFloats_ = allocFailed_ ? 0 : early;
    lateFloats_ = allocFailed_ ? 0 : late;
    written_ = false;
    return true;
}

bool CTorvelReverbNative::SetSampleRateReverb(double fs)
{
    // Above 384 kHz the late regions and the early spans outgrow their buffers.
    if (!(fs > 0.0) || fs > kMaxSampleRate)
        return false;
    sampleRate = static_cast<float>(fs);
    const bool resized = SizeBuffers(fs);
    const int m = RateMultiple(fs);
    rateMultiple_ = m;
    smoothingCoefficient = 1.0 / (m * smoothingLength);
    lfoStep_ = 1.0 / (fs * 4.1666666);
    lateMask_ = 4095 * m;
    hpCoefficient_ = hpBase_ / m;
    for (int i = 0; i < 16; ++i) {
        lateBaseL_[i] = i * LateRegionStride(m);
        lateBaseR_[i] = (16 + i) * LateRegionStride(m);
    }
    LayOutLate();
    for (CFilterSection& s : eqSections) {
        s.SetSampleRate(fs);
        s.Design();
    }
    // New buffers: the lines are laid out again in them, at this rate.
    if (resized && !allocFailed_ && early_[0].buffer) {
        RecomputeEarly();
        RecomputeLate();
    }
    return true;
}

void CTorvelReverbNative::ResetReverb()
{
    if (written_ && !allocFailed_) {
        std::memset(earlyA_.get(), 0, static_cast<size_t>(earlyFloats_) * sizeof(float));
        std::memset(earlyB_.get(), 0, static_cast<size_t>(earlyFloats_) * sizeof(float));
        std::memset(late_.get(), 0, static_cast<size_t>(lateFloats_) * sizeof(float));
        written_ = false;
    }
    std::fill(std::begin(lateStateL_), std::end(lateStateL_), 0.0);
    std::fill(std::begin(lateStateR_), std::end(lateStateR_), 0.0);
    std::fill(std::begin(erState_), std::end(erState_), 0.0);
    hpStateL_ = hpStateR_ = 0.0;
    position_ = 0;
    for (CFilterSection& s : eqSections)
        s.Reset();
    ClearMeters();
}

void CTorvelReverbNative::ClearMeters()
{
    inPeakL_ = inPeakR_ = outPeakL_ = outPeakR_ = 0.0;
    metersRead_ = false;
}

CTorvelReverbNative::Meters CTorvelReverbNative::ReadMeters()
{
    if (metersRead_)
        inPeakL_ = inPeakR_ = outPeakL_ = outPeakR_ = 0.0;
    metersRead_ = true;
    return {inPeakL_, inPeakR_, outPeakL_, outPeakR_};
}

void CTorvelReverbNative::RecomputeEarly()
{
    erFade_ = 0.0;
    if (allocFailed_)
        return;
    const double fs = sampleRate;
    const double x = size_ * kMetre * fs;
    const double* p = kRoom[std::clamp(roomType_, 0, 3)];
    auto len = [](double v) { return std::max(1, static_cast<int>(v)); };
    const int direct = len((directFollowsSize_ ? x : kMetre * fs) * directScale_);
    const int d = len(x * shape_ * p[0]);
    const int e = len(x * p[1]);
    const int g = len(x * p[2]);
    const int l = len(x * p[3]);
    const int r = len(x * p[4]);
    const int half[4] = {std::max(1, static_cast<int>(e * 0.5)), std::max(1, g / 2), std::max(1, l / 2),
                         std::max(1, r / 2)};
    int lengths[11] = {d, e, half[0], half[1], g, l, half[2], half[3], r, direct, direct};
    auto place = [&](Buffer& buffer, std::initializer_list<int> lines) {
        int at = 0;
        for (int i : lines) {
            Line& line = early_[i];
            line.buffer = buffer.get();
            line.start = line.cursor = at;
            at += lengths[i];
            line.end = at;
        }
    };
    place(earlyA_, {E0, E2, E4, E6, E7, E8, E9, E10});
    place(earlyB_, {E1, E3, E5});
}

void CTorvelReverbNative::LayOutLate()
{
    if (!late_) {
        std::fill(std::begin(unitA_), std::end(unitA_), nullptr);
        std::fill(std::begin(unitB_), std::end(unitB_), nullptr);
        return;
    }
    for (int k = 0; k < 8; ++k) {
        for (int bank = 0; bank < 2; ++bank) {
            const int u = 8 * bank + k;
            const int* bases = bank == 0 ? lateBaseL_ : lateBaseR_;
            const int* lengths = bank == 0 ? lateLengthL_ : lateLengthR_;
            unitA_[u] = late_.get() + bases[2 * k];
            unitB_[u] = late_.get() + bases[2 * k + 1];
            unitShort_[u] = lengths[2 * k];
            unitLong_[u] = lengths[2 * k + 1];
        }
    }
}

void CTorvelReverbNative::RecomputeLate()
{
    const double fs = sampleRate;
    const int m = rateMultiple_;
    for (int k = 0; k < 8; ++k) {
        lateLengthL_[2 * k] = lateLengthR_[2 * k] = static_cast<int>(kLateShort[k] * m * lateSize_);
        lateLengthL_[2 * k + 1] = lateLengthR_[2 * k + 1] = static_cast<int>(kLateLong[k] * m * lateSize_);
        const double gain = std::pow(10.0, -3.0 * lateLengthL_[2 * k + 1] / (fs * decayTime_));
        rtCalcL_[k] = rtCalcR_[k] = gain;
        // Reported once here, where the gain is made, not once per sample.
        if (gain == 0.0)
            std::printf("CTorvelReverbNative::doNewDelayL m_rtCalcL[%d] = %lf\n", k, gain);
    }
    lateInputGain_ = 1.0 - std::pow(10.0, -3.0 * 2647.0 * lateSize_ / (4800.0 * decayTime_));
    LayOutLate();
}

void CTorvelReverbNative::ApplyWetDry()
{
    if (wetDryLocked_) {
        wetGain_ = 1.0;
        dryGain_ = 0.0;
        return;
    }
    wetGain_ = 1.0 - (1.0 - wetDry_) * (1.0 - wetDry_);
    dryGain_ = 1.0 - wetDry_ * wetDry_;
}

void CTorvelReverbNative::SetInputGainDb(double db) { inputGain_ = std::pow(10.0, db / 20.0); }

void CTorvelReverbNative::SetInputSpread(double a)
{
    inputSpread_ = a;
    inputScale_ = ((1.0 - a) * 0.5 + 0.5) * inputScaleBase_;
}

void CTorvelReverbNative::SetInputHighPass(double c)
{
    hpBase_ = c;
    hpCoefficient_ = c / rateMultiple_;
}

void CTorvelReverbNative::SetRoomType(int type)
{
    roomType_ = std::clamp(type, 0, 3);
    RecomputeEarly();
}

void CTorvelReverbNative::SetShape(double v)
{
    shape_ = v;
    RecomputeEarly();
}

void CTorvelReverbNative::SetSize(double metres)
{
    size_ = metres;
    RecomputeEarly();
}

void CTorvelReverbNative::SetDirectScale(double v)
{
    directScale_ = v;
    RecomputeEarly();
}

void CTorvelReverbNative::SetCrossFeed(double c)
{
    const double f[4] = {0.5, 0.25, 0.85, 0.3};
    for (int i = 0; i < 4; ++i)
        erCrossGain_[i] = f[i] * c;
}

void CTorvelReverbNative::SetTapBalance(double x)
{
    erCentreTap_ = 0.303;
    const double r = 1.0 - x;
    const double f[4] = {0.2163, 0.1357, 0.0957, 0.0839};
    for (int i = 0; i < 4; ++i)
        erTapGain_[i] = f[i] * r + 0.303 * x;
}

void CTorvelReverbNative::SetErFeed(double x)
{
    erFeedSetting_ = x;
    erFeed_ = std::min(x, 1.28 - erCoef_);
}

void CTorvelReverbNative::SetErDiffusion(double x)
{
    erCoef_ = x;
    erCoefSigned_ = erSign_ * x;
    erInputGain_ = std::min(0.6 / x, 1.0);
    erFeed_ = std::min(erFeedSetting_, 1.28 - x);
}

void CTorvelReverbNative::SetErSign(double sign)
{
    erSign_ = sign;
    erCoefSigned_ = sign * erCoef_;
}

void CTorvelReverbNative::SetErDamping(double x) { erDamping_ = x / rateMultiple_; }

void CTorvelReverbNative::SetDecayTime(double seconds)
{
    decayTime_ = seconds;
    RecomputeLate();
}

void CTorvelReverbNative::SetLateSize(double s)
{
    lateSize_ = s;
    RecomputeLate();
}

void CTorvelReverbNative::SetLateDiffusion(double x)
{
    allpassR1_ = 0.97 * x;
    allpassL1_ = std::fabs(x);
    allpassL2_ = -std::fabs(x);
    allpassR2_ = -0.97 * x;
}

void CTorvelReverbNative::SetRateParameter(double x)
{
    modRate_ = x;
    modSwing_ = x > 0.0 ? 1.9e-6 : -1.9e-6;
    modOffset_ = x * 1.9e-6;
}

void CTorvelReverbNative::SetLateDamping(double x) { lateDamping_ = x / rateMultiple_; }

void CTorvelReverbNative::SetOutputWidth(double a)
{
    crossWeight_ = a;
    mainWeight_ = (1.0 - a) * 0.5 + 0.5;
}

void CTorvelReverbNative::SetEarlyLateBalance(double x)
{
    earlyLateBalance_ = x;
    earlyGain_ = 1.0 - x * x;
    lateGain_ = 1.0 - (1.0 - x) * (1.0 - x);
}

void CTorvelReverbNative::SetErDirectBalance(double x)
{
    erDirectMix_ = 1.0 - x * x;
    erDiffuseMix_ = 1.0 - (1.0 - x) * (1.0 - x);
}

void CTorvelReverbNative::SetErInputBalance(double x)
{
    erInMix_ = 1.0 - x * x;
    erOutMix_ = 1.0 - (1.0 - x) * (1.0 - x);
}

void CTorvelReverbNative::SetWetDry(double x)
{
    wetDry_ = x;
    ApplyWetDry();
}

void CTorvelReverbNative::UnlockWetDry()
{
    wetDryLocked_ = false;
    ApplyWetDry();
}

void CTorvelReverbNative::SetPreDelayMs(int ms)
{
    const int n = static_cast<int>(static_cast<double>(ms) * sampleRate / 1000.0);
    if (n != preDelayLength_) {
        preDelayTarget_ = n;
        preDelayPending_ = true;
    }
}

void CTorvelReverbNative::SetOutputTrimDb(double db) { outputTrim_ = std::pow(10.0, db / 20.0); }

inline void CTorvelReverbNative::Early(double iL, double iR, double& eL, double& eR, double& fL, double& fR)
{
    const double gL = iL * erInputGain_, gR = iR * erInputGain_;
    const double k = erCoef_, ks = erCoefSigned_, fb = erFeed_, dp = erDamping_;
    const double* s = erState_;
    double oL = erCentreTap_ * s[0];
    double oR = oL;
    double read[9];
    read[0] = early_[E0].Exchange(static_cast<float>(ks * s[0] + gR + gL));
    read[1] = early_[E1].Exchange(static_cast<float>(k * s[2] + fb * s[0] + gR));
    read[2] = early_[E2].Exchange(static_cast<float>(ks * s[1] + fb * s[0] + gL));
    read[3] = early_[E3].Exchange(static_cast<float>(k * s[4] + fb * s[1] + gR));
    read[4] = early_[E4].Exchange(static_cast<float>(ks * s[3] + fb * s[2] + gL));
    read[5] = early_[E5].Exchange(static_cast<float>(k * s[6] + fb * s[3] + gR));
    read[6] = early_[E6].Exchange(static_cast<float>(ks * s[5] + fb * s[4] + gL));
    read[7] = early_[E7].Exchange(static_cast<float>(k * s[8] + fb * s[5] + gR));
    read[8] = early_[E8].Exchange(static_cast<float>(ks * s[7] + fb * s[6] + gL));
    const double dirL = early_[E9].Exchange(static_cast<float>(iL));
    const double dirR = early_[E10].Exchange(static_cast<float>(iR));

    const double* c = erCrossGain_;
    const double* g = erTapGain_;
    oL += g[0] * s[1] + c[0] * g[0] * s[2] + g[1] * s[3] + c[1] * g[1] * s[4] + g[2] * s[5] + c[2] * g[2] * s[6]
        + g[3] * s[7] + c[3] * g[3] * s[8];
    oR += g[0] * s[2] + c[0] * g[0] * s[1] + g[1] * s[4] + c[1] * g[1] * s[3] + g[2] * s[6] + c[2] * g[2] * s[5]
        + g[3] * s[8] + c[3] * g[3] * s[7];
    for (int i = 0; i < 9; ++i)
        erState_[i] += (read[i] - erState_[i]) * dp;

    const double f = erFade_;
    eL = f * oL + (1.0 - f) * iL;
    eR = f * oR + (1.0 - f) * iR;
    fL = (erDiffuseMix_ * (erOutMix_ * oL + erInMix_ * gL) + erDirectMix_ * dirL) * f + (1.0 - f) * iL;
    fR = (erDiffuseMix_ * (erOutMix_ * oR + erInMix_ * gR) + erDirectMix_ * dirR) * f + (1.0 - f) * iR;
}

// Both banks of late units for one sample. No unit touches another's
// lines, so units run four by four, each group reading its lines before
// writing them; the outputs are summed in unit order.
inline void CTorvelReverbNative::LateBanks(double FL, double FR, int n, double& H, double& SR, double& D)
{
    // Unsigned wrap of the falling position; the mask keeps every index in its region.
    const auto p = static_cast<uint32_t>(position_);
    const auto mask = static_cast<uint32_t>(lateMask_);
    const uint32_t w = p & mask;
    const double damping = lateDamping_;
    // Left even and right odd units run n samples later, the others n earlier.
    const uint32_t later = p + static_cast<uint32_t>(n), earlier = p - static_cast<uint32_t>(n);
    double out[16];
    auto bank = [&](int o, double* state, const double* gain, double k1, double k2, double input, uint32_t even,
                    uint32_t odd) {
        for (int k = 0; k < 8; k += 4) {
            const int u = o + k;
            const Quad tA = {unitA_[u][(even + static_cast<uint32_t>(unitShort_[u])) & mask],
                             unitA_[u + 1][(odd + static_cast<uint32_t>(unitShort_[u + 1])) & mask],
                             unitA_[u + 2][(even + static_cast<uint32_t>(unitShort_[u + 2])) & mask],
                             unitA_[u + 3][(odd + static_cast<uint32_t>(unitShort_[u + 3])) & mask]};
            Quad tB;
            for (int j = 0; j < 4; ++j)
                tB[j] = unitB_[u + j][(p + static_cast<uint32_t>(unitLong_[u + j])) & mask];
            Quad c, old;
            for (int j = 0; j < 4; ++j) {
                c[j] = gain[k + j];
                old[j] = state[k + j];
            }
            const Quad hv = tB + k1 * tA;
            const Quad v = k2 * hv + tA - old;
            const Quad next = old + damping * v;
            const Quad fb = (v * c + old) * c + input;
            const Quad y = old * 0.1666666;
            for (int j = 0; j < 4; ++j) {
                state[k + j] = next[j];
                unitA_[u + j][w] = static_cast<float>(hv[j]);
                unitB_[u + j][w] = static_cast<float>(fb[j]);
                out[u + j] = y[j];
            }
        }
    };
    bank(0, lateStateL_, rtCalcL_, allpassL1_, allpassL2_, FL, later, earlier);
    bank(8, lateStateR_, rtCalcR_, allpassR1_, allpassR2_, FR, earlier, later);
    SumLateOutputs(out, H, SR, D);
}

// Visits the slots of x, x - 1, ..., x - (k - 1) through a late line's
// mask; with the mask of 4095 they run down in at most two stretches.
template <class Visit>
inline void ForEachSlotDown(uint32_t x, uint32_t mask, int k, Visit&& visit)
{
    if (mask != 4095u) {
        for (int j = 0; j < k; ++j)
            visit(j, static_cast<int>((x - static_cast<uint32_t>(j)) & mask));
        return;
    }
    const auto top = static_cast<int>(x & mask);
    const int first = std::min(k, top + 1);
    for (int j = 0; j < first; ++j)
        visit(j, top - j);
    for (int j = first; j < k; ++j)
        visit(j, 4095 + first - j);
}

// The late units may take a chunk stage by stage when no read in it can
// meet a slot the chunk wrote before that read: with a rate multiple m of
// a power of two a slot is (index / m) mod 4096, so every distance between
// a read and an earlier write of the chunk must lie in [m, 4095 m].
inline bool CTorvelReverbNative::LateFitsChunk(const int* mod, int k) const
{
    const int m = rateMultiple_;
    if ((m & (m - 1)) != 0 || static_cast<int64_t>(position_) - (k - 1) < INT32_MIN)
        return false;
    int64_t swing = 0;
    for (int j = 0; j < k; ++j)
        swing = std::max(swing, std::abs(static_cast<int64_t>(mod[j])));
    auto fits = [&](int64_t shortest, int64_t longest) {
        return shortest - (k - 1) >= m && longest - 1 <= 4095 * static_cast<int64_t>(m);
    };
    for (int u = 0; u < 16; ++u)
        if (!fits(unitShort_[u] - swing, unitShort_[u] + swing) || !fits(unitLong_[u], unitLong_[u]))
            return false;
    return true;
}

// The longest chunk the late units can take stage by stage whatever the
// modulation does; shorter than a few samples, they run sample by sample.
int CTorvelReverbNative::LateChunkLimit() const
{
    const double swing = (std::fabs(modSwing_ * modDepth_) + std::fabs(modOffset_)) * (2147483646.0 / 256.0) + 2.0;
    if (!(swing < 1e6))
        return kChunk;
    int limit = kChunk;
    for (int u = 0; u < 16; ++u)
        limit = std::min({limit, unitShort_[u] - static_cast<int>(swing) - rateMultiple_ + 1,
                          unitLong_[u] - rateMultiple_ + 1});
    return std::max(limit, 16);
}

// Both banks over a chunk: each unit's reads and its first line's writes,
// which need no state; then the units' states four by four with the second
// lines' writes, each sample's outputs summed in unit order.
inline void CTorvelReverbNative::LateChunk(int k)
{
    Scratch& w = *scratch_;
    const auto p = static_cast<uint32_t>(position_);
    const auto mask = static_cast<uint32_t>(lateMask_);
    // The modulation moves by a whole sample only now and then.
    int runStart[kChunk + 1];
    int runs = 0;
    for (int j = 0; j < k; ++j)
        if (j == 0 || w.mod[j] != w.mod[j - 1])
            runStart[runs++] = j;
    runStart[runs] = k;
    for (int u = 0; u < 16; ++u) {
        // Left even and right odd units read n samples later, the others n earlier.
        // All ones negates n as (n ^ flip) - flip, cheaper than a multiplication.
        const uint32_t flip = (u < 8) == (u % 2 == 0) ? 0u : ~0u;
        const double k1 = u < 8 ? allpassL1_ : allpassR1_, k2 = u < 8 ? allpassL2_ : allpassR2_;
        float* a = unitA_[u];
        const float* b = unitB_[u];
        // The second line's slots of this chunk, written once every unit
        // has read: fetched for writing now, so the stores do not wait.
        for (int j = 0; j < k; j += 16)
            __builtin_prefetch(unitB_[u] + ((p - static_cast<uint32_t>(j)) & mask), 1);
        __builtin_prefetch(unitB_[u] + ((p - static_cast<uint32_t>(k - 1)) & mask), 1);
        const uint32_t from = p + static_cast<uint32_t>(unitShort_[u]);
        double* in = w.lateIn[u];
        if (mask == 4095u) {
            // While the modulation holds, the unit's two reads and its first
            // line's write each run down their slots: one pass per stretch
            // in which none of them wraps. No read can meet a slot the chunk
            // has written, so the write need not wait for the reads.
            const uint32_t fromLong = p + static_cast<uint32_t>(unitLong_[u]);
            for (int r = 0; r < runs; ++r) {
                const uint32_t shift = (static_cast<uint32_t>(w.mod[runStart[r]]) ^ flip) - flip;
                for (int j = runStart[r]; j < runStart[r + 1];) {
                    const auto jj = static_cast<uint32_t>(j);
                    const auto readA = static_cast<int>((from + shift - jj) & mask);
                    const auto readB = static_cast<int>((fromLong - jj) & mask);
                    const auto write = static_cast<int>((p - jj) & mask);
                    const int n = std::min({runStart[r + 1] - j, readA + 1, readB + 1, write + 1});
                    const float* ra = a + readA;
                    const float* rb = b + readB;
                    float* wa = a + write;
                    double* out = in + j;
                    for (int i = 0; i < n; ++i) {
                        const double tA = ra[-i];
                        const double hv = rb[-i] + k1 * tA;
                        out[i] = k2 * hv + tA;
                        wa[-i] = static_cast<float>(hv);
                    }
                    j += n;
                }
            }
            continue;
        }
        ForEachSlotDown(p + static_cast<uint32_t>(unitLong_[u]), mask, k,
                        [&](int j, int slot) { w.tB[j] = b[slot]; });
        for (int j = 0; j < k; ++j) {
            const uint32_t shift = (static_cast<uint32_t>(w.mod[j]) ^ flip) - flip;
            const double tA = a[(from - static_cast<uint32_t>(j) + shift) & mask];
            const double hv = w.tB[j] + k1 * tA;
            w.hv[j] = hv;
            in[j] = k2 * hv + tA;
        }
        ForEachSlotDown(p, mask, k, [&](int j, int slot) { a[slot] = static_cast<float>(w.hv[j]); });
    }

    Quad state[4], gain[4];
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 4; ++i) {
            state[g][i] = (g < 2 ? lateStateL_ : lateStateR_)[4 * (g % 2) + i];
            gain[g][i] = (g < 2 ? rtCalcL_ : rtCalcR_)[4 * (g % 2) + i];
        }
    const double damping = lateDamping_;
    float* second[16];
    std::copy(std::begin(unitB_), std::end(unitB_), second);
    // One sample's four groups: the states step, the second lines take
    // their writes, and out gets the units' outputs.
    auto step = [&](int j, Quad (&out)[4]) {
        // Every read of the second lines is done: their writes come here.
        const uint32_t slot = (p - static_cast<uint32_t>(j)) & mask;
        for (int g = 0; g < 4; ++g) {
            const double* in = w.lateIn[4 * g];
            const Quad x = {in[j], in[kChunk + j], in[2 * kChunk + j], in[3 * kChunk + j]};
            const Quad old = state[g];
            const Quad v = x - old;
            state[g] = old + damping * v;
            const Quad fb = (v * gain[g] + old) * gain[g] + (g < 2 ? w.FL[j] : w.FR[j]);
            // One conversion of the four, each lane rounded as its own cast would.
            const Floats narrow = __builtin_convertvector(fb, Floats);
            for (int i = 0; i < 4; ++i)
                second[4 * g + i][slot] = narrow[i];
            out[g] = old * 0.1666666;
        }
    };
    int j = 0;
    for (; j + 2 <= k; j += 2) {
        Quad now[4], next[4];
        step(j, now);
        step(j + 1, next);
        // Two samples' sums side by side: y[u] holds unit u's output at j and j + 1.
        Pair y[16];
        for (int g = 0; g < 4; ++g) {
            const Quad even = __builtin_shufflevector(now[g], next[g], 0, 4, 2, 6);
            const Quad odd = __builtin_shufflevector(now[g], next[g], 1, 5, 3, 7);
            y[4 * g] = __builtin_shufflevector(even, even, 0, 1);
            y[4 * g + 1] = __builtin_shufflevector(odd, odd, 0, 1);
            y[4 * g + 2] = __builtin_shufflevector(even, even, 2, 3);
            y[4 * g + 3] = __builtin_shufflevector(odd, odd, 2, 3);
        }
        Pair H, SR, D;
        SumLateOutputs(y, H, SR, D);
        std::memcpy(w.H + j, &H, sizeof H);
        std::memcpy(w.SR + j, &SR, sizeof SR);
        std::memcpy(w.D + j, &D, sizeof D);
    }
    for (; j < k; ++j) {
        Quad out[4];
        step(j, out);
        double y[16];
        std::memcpy(y, out, sizeof y);
        double H, SR, D;
        SumLateOutputs(y, H, SR, D);
        w.H[j] = H;
        w.SR[j] = SR;
        w.D[j] = D;
    }
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 4; ++i)
            (g < 2 ? lateStateL_ : lateStateR_)[4 * (g % 2) + i] = state[g][i];

}

// One pre-delay step of both sides: while the length glides to its target a
// sample is pushed or popped, then the lines pass the sample through.
inline void CTorvelReverbNative::StepPreDelay(double* pL, double* pR)
{
    if (preDelayPending_) {
        if (preDelayLength_ < preDelayTarget_) {
            preDelayL_.Push(*pL);
            preDelayR_.Push(*pR);
            ++preDelayLength_;
        } else {
            preDelayL_.Pop(*pL);
            preDelayR_.Pop(*pR);
            --preDelayLength_;
        }
        if (preDelayLength_ == preDelayTarget_)
            preDelayPending_ = false;
    }
    preDelayL_.Pass(*pL);
    preDelayR_.Pass(*pR);
}

inline void CTorvelReverbNative::StereoSample(double xL, double xR, double* outL, double* outR)
{
    const double d = denormalOffset;
    const double c = smoothingCoefficient;
    inPeakL_ = std::max(inPeakL_, std::fabs(xL));
    inPeakR_ = std::max(inPeakR_, std::fabs(xR));

    double pL = xL, pR = xR;
    StepPreDelay(&pL, &pR);

    if (metersRead_) {
        inPeakL_ = std::fabs(xL);
        inPeakR_ = std::fabs(xR);
        outPeakL_ = outPeakR_ = 0.0;
        metersRead_ = false;
    }
    if (allocFailed_) {
        *outL = xL;
        *outR = xR;
        return;
    }

    written_ = true;
    const double aL = (pL + d) * inputGain_;
    hpStateL_ += (aL - hpStateL_) * hpCoefficient_;
    const double hL = aL - hpStateL_;
    const double aR = (pR + d) * inputGain_;
    hpStateR_ += (aR - hpStateR_) * hpCoefficient_;
    const double hR = aR - hpStateR_;
    const double sL = hL * inputScale_, sR = hR * inputScale_;
    const double t = (sL + sR) * inputSpread_;
    double uL = sL + t, uR = sR + t;
    for (int k = 0; k < 5; ++k) {
        uL = eqSections[k].ProcessSample(uL, k + 1);
        uR = eqSections[k].ProcessSampleGlide(uR, k + 1);
    }

    double eL, eR, fL, fR;
    Early(uL + d, uR + d, eL, eR, fL, fR);
    const double FL = lateInputGain_ * fL, FR = lateInputGain_ * fR;

    if (lfoPhase_ >= 1.0)
        lfoPhase_ = -1.0;
    else
        lfoPhase_ += lfoStep_;
    modSamples_ = static_cast<int>(((SinPi(lfoPhase_) * 0.5 + 0.5) * modSwing_ * modDepth_
                                    + modOffset_)
                                   * 2147483646.0)
                  >> 8;

    double H, SR, D;
    LateBanks(FL, FR, modSamples_, H, SR, D);

    const double scale = static_cast<double>(1 << outputShift_);
    const double rL = ((mainWeight_ * H + crossWeight_ * D) * lateGain_ + earlyGain_ * eL) * scale;
    const double rR = ((mainWeight_ * SR + crossWeight_ * D) * lateGain_ + earlyGain_ * eR) * scale;
    const double yL = (dryGain_ * xL + wetGain_ * rL) * enable_ * outputTrim_ + (1.0 - enable_) * xL;
    const double yR = (dryGain_ * xR + wetGain_ * rR) * enable_ * outputTrim_ + (1.0 - enable_) * xR;

    position_ = position_ == INT32_MIN ? 0 : position_ - 1;
    erFade_ += (erFadeTarget_ - erFade_ + d) * c;
    enable_ += (enableTarget_ - enable_ + d) * c;

    outPeakL_ = std::max(outPeakL_, std::fabs(yL));
    outPeakR_ = std::max(outPeakR_, std::fabs(yR));
    *outL = yL;
    *outR = yR;
}

void CTorvelReverbNative::ProcessStereoSample(double inL, double inR, double* outL, double* outR)
{
    StereoSample(inL, inR, outL, outR);
}

// The whole per-sample path is built a second time for processors with
// AVX2, without fused multiply-adds so that every result stays the same,
// and the one to run is picked at load time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define REVERB_BLOCK __attribute__((target_clones("avx2", "default"), flatten))
#else
#define REVERB_BLOCK
#endif


// N sections with left and right side by side on local copies of their
// states: each step is RunStoredBiquad's, then the section's gain.
template <int N>
void RunStereoStages(const eqreverb_dsp::StereoStage* stages, double* uL, double* uR, int k)
{
    Pair c[N > 0 ? N : 1][5], z1[N > 0 ? N : 1], z2[N > 0 ? N : 1], gain[N > 0 ? N : 1];
    for (int s = 0; s < N; ++s) {
        for (int i = 0; i < 5; ++i)
            c[s][i] = Pair{stages[s].c[i], stages[s].c[i]};
        z1[s] = Pair{stages[s].left->z1, stages[s].right->z1};
        z2[s] = Pair{stages[s].left->z2, stages[s].right->z2};
        gain[s] = Pair{stages[s].gain, stages[s].gain};
    }
    for (int j = 0; j < k; ++j) {
        Pair x = {uL[j], uR[j]};
        for (int s = 0; s < N; ++s) {
            const Pair y = 2.0 * (c[s][0] * x + z1[s]);
            z1[s] = c[s][3] * y + z2[s] + c[s][1] * x;
            z2[s] = c[s][2] * x + c[s][4] * y;
            x = y * gain[s];
        }
        uL[j] = x[0];
        uR[j] = x[1];
    }
    for (int s = 0; s < N; ++s) {
        stages[s].left->z1 = z1[s][0];
        stages[s].right->z1 = z1[s][1];
        stages[s].left->z2 = z2[s][0];
        stages[s].right->z2 = z2[s][1];
    }
}

// The left channel takes each section's plain state, the right its gliding
// one, which also steps the glide.
inline void CTorvelReverbNative::RunEqualiser(double* uL, double* uR, int k)
{
    bool gliding = false;
    for (const CFilterSection& s : eqSections)
        gliding = gliding || s.Gliding();
    if (gliding) {
        for (int j = 0; j < k; ++j)
            for (int s = 0; s < 5; ++s) {
                uL[j] = eqSections[s].ProcessSample(uL[j], s + 1);
                uR[j] = eqSections[s].ProcessSampleGlide(uR[j], s + 1);
            }
        return;
    }
    eqreverb_dsp::StereoStage stages[5];
    int count = 0;
    for (int s = 0; s < 5; ++s)
        count += eqSections[s].AppendStereoStage(stages + count, s + 1);
    switch (count) {
    case 0: break;
    case 1: RunStereoStages<1>(stages, uL, uR, k); break;
    case 2: RunStereoStages<2>(stages, uL, uR, k); break;
    case 3: RunStereoStages<3>(stages, uL, uR, k); break;
    case 4: RunStereoStages<4>(stages, uL, uR, k); break;
    default: RunStereoStages<5>(stages, uL, uR, k); break;
    }
}

int CTorvelReverbNative::ShortestEarlyLine() const
{
    int shortest = INT_MAX;
    for (const Line& line : early_)
        shortest = std::min(shortest, line.end - line.start);
    return shortest;
}

// No early line is shorter than the chunk, so what the chunk reads from a
// line was written before it, and each stage runs over the whole chunk
// before the next; every sample gets the same arithmetic as StereoSample.
inline void CTorvelReverbNative::Chunk(const float* inL, const float* inR, float* outL, float* outR, int k)
{
    Scratch& w = *scratch_;
    const double c = smoothingCoefficient;
    double d = denormalOffset;
    int outPeaksFrom = -1;

    // No pre-delay and none on its way: the rings only step, and the meters
    // take the chunk's peaks.
    const bool idle = !preDelayPending_ && preDelayL_.count == 0 && preDelayR_.count == 0 && !metersRead_;
    if (idle) {
        preDelayL_.PassEmpty(k);
        preDelayR_.PassEmpty(k);
        for (int j = 0; j < k; ++j) {
            const double xL = inL[j], xR = inR[j];
            w.xL[j] = w.uL[j] = xL;
            w.xR[j] = w.uR[j] = xR;
        }
        inPeakL_ = PeakOf(w.xL, k, inPeakL_);
        inPeakR_ = PeakOf(w.xR, k, inPeakR_);
    }
    for (int j = 0; j < k && !idle; ++j) {
        const double xL = inL[j], xR = inR[j];
        w.xL[j] = xL;
        w.xR[j] = xR;
        inPeakL_ = std::max(inPeakL_, std::fabs(xL));
        inPeakR_ = std::max(inPeakR_, std::fabs(xR));
        double pL = xL, pR = xR;
        StepPreDelay(&pL, &pR);
        if (metersRead_) {
            inPeakL_ = std::fabs(xL);
            inPeakR_ = std::fabs(xR);
            outPeaksFrom = j;
            metersRead_ = false;
        }
        w.uL[j] = pL;
        w.uR[j] = pR;
    }
    // What each early line gives over the chunk: nothing in the chunk writes
    // a line before these reads.
    for (int i = 0; i < 11; ++i) {
        const Line& line = early_[i];
        double* read = w.read[i];
        const int first = std::min(k, line.end - line.cursor);
        for (int j = 0; j < first; ++j)
            read[j] = line.buffer[line.cursor + j];
        for (int j = first; j < k; ++j)
            read[j] = line.buffer[line.start + j - first];
    }
    // The recursions that need nothing from one another, side by side on
    // local copies (which the chunk's stores cannot be taken to change), so
    // that each one's latency hides the others': the input high-pass, the
    // LFO, fade and enable, and the nine damped states of the early lines as
    // each sample sees them (two quads and a scalar, in registers).
    {
        const double gain = inputGain_, hp = hpCoefficient_, scale = inputScale_, spread = inputSpread_;
        double stateL = hpStateL_, stateR = hpStateR_;
        double phase = lfoPhase_, fade = erFade_, enable = enable_;
        const double step = lfoStep_, fadeTarget = erFadeTarget_, enableTarget = enableTarget_;
        const double dp = erDamping_;
        Quad low = {erState_[0], erState_[1], erState_[2], erState_[3]};
        Quad high = {erState_[4], erState_[5], erState_[6], erState_[7]};
        double last = erState_[8];
        for (int j = 0; j < k; ++j) {
            const double aL = (w.uL[j] + d) * gain;
            stateL += (aL - stateL) * hp;
            const double hL = aL - stateL;
            const double aR = (w.uR[j] + d) * gain;
            stateR += (aR - stateR) * hp;
            const double hR = aR - stateR;
            const double sL = hL * scale, sR = hR * scale;
            const double t = (sL + sR) * spread;
            w.uL[j] = sL + t;
            w.uR[j] = sR + t;
            w.offset[j] = d;

            phase = phase >= 1.0 ? -1.0 : phase + step;
            w.phase[j] = phase;
            w.fade[j] = fade;
            w.enable[j] = enable;
            fade += (fadeTarget - fade + d) * c;
            enable += (enableTarget - enable + d) * c;
            d = -d;

            const Quad readLow = {w.read[0][j], w.read[1][j], w.read[2][j], w.read[3][j]};
            const Quad readHigh = {w.read[4][j], w.read[5][j], w.read[6][j], w.read[7][j]};
            for (int i = 0; i < 4; ++i) {
                w.state[i][j] = low[i];
                w.state[4 + i][j] = high[i];
            }
            w.state[8][j] = last;
            low += (readLow - low) * dp;
            high += (readHigh - high) * dp;
            last += (w.read[8][j] - last) * dp;
        }
        hpStateL_ = stateL;
        hpStateR_ = stateR;
        lfoPhase_ = phase;
        erFade_ = fade;
        enable_ = enable;
        for (int i = 0; i < 4; ++i) {
            erState_[i] = low[i];
            erState_[4 + i] = high[i];
        }
        erState_[8] = last;
    }
    RunEqualiser(w.uL, w.uR, k);
    // The sine, free of any state, over the chunk's phases.
    {
        const double swing = modSwing_, depth = modDepth_, offset = modOffset_;
        int j = 0;
        for (; j + 4 <= k; j += 4) {
            Quad phases, sine;
            std::memcpy(&phases, w.phase + j, sizeof phases);
            SinPi(phases, sine);
            const Quad v = ((sine * 0.5 + 0.5) * swing * depth + offset) * 2147483646.0;
            for (int i = 0; i < 4; ++i)
                w.mod[j + i] = static_cast<int>(v[i]) >> 8;
        }
        for (; j < k; ++j)
            w.mod[j] = static_cast<int>(((SinPi(w.phase[j]) * 0.5 + 0.5) * swing * depth + offset) * 2147483646.0)
                       >> 8;
    }
    modSamples_ = w.mod[k - 1];

    for (int j = 0; j < k; ++j) {
        w.uL[j] += w.offset[j];
        w.uR[j] += w.offset[j];
        w.write[9][j] = static_cast<float>(w.uL[j]);
        w.write[10][j] = static_cast<float>(w.uR[j]);
    }
    // ... what the lines take in and what the network gives ...
    {
        // Copies, which the chunk's stores cannot be taken to change.
        const double ke = erCoef_, ks = erCoefSigned_, fb = erFeed_, centre = erCentreTap_, gain = erInputGain_;
        const double diffuse = erDiffuseMix_, outMix = erOutMix_, inMix = erInMix_, direct = erDirectMix_;
        const double late = lateInputGain_;
        double cg[4], g[4];
        std::copy(std::begin(erCrossGain_), std::end(erCrossGain_), cg);
        std::copy(std::begin(erTapGain_), std::end(erTapGain_), g);
        for (int j = 0; j < k; ++j) {
            const double iL = w.uL[j], iR = w.uR[j];
            const double gL = iL * gain, gR = iR * gain;
            double s[9];
            for (int i = 0; i < 9; ++i)
                s[i] = w.state[i][j];
            double oL = centre * s[0];
            double oR = oL;
            w.write[0][j] = static_cast<float>(ks * s[0] + gR + gL);
            w.write[1][j] = static_cast<float>(ke * s[2] + fb * s[0] + gR);
            w.write[2][j] = static_cast<float>(ks * s[1] + fb * s[0] + gL);
            w.write[3][j] = static_cast<float>(ke * s[4] + fb * s[1] + gR);
            w.write[4][j] = static_cast<float>(ks * s[3] + fb * s[2] + gL);
            w.write[5][j] = static_cast<float>(ke * s[6] + fb * s[3] + gR);
            w.write[6][j] = static_cast<float>(ks * s[5] + fb * s[4] + gL);
            w.write[7][j] = static_cast<float>(ke * s[8] + fb * s[5] + gR);
            w.write[8][j] = static_cast<float>(ks * s[7] + fb * s[6] + gL);
            oL += g[0] * s[1] + cg[0] * g[0] * s[2] + g[1] * s[3] + cg[1] * g[1] * s[4] + g[2] * s[5]
                + cg[2] * g[2] * s[6] + g[3] * s[7] + cg[3] * g[3] * s[8];
            oR += g[0] * s[2] + cg[0] * g[0] * s[1] + g[1] * s[4] + cg[1] * g[1] * s[3] + g[2] * s[6]
                + cg[2] * g[2] * s[5] + g[3] * s[8] + cg[3] * g[3] * s[7];
            const double f = w.fade[j];
            w.eL[j] = f * oL + (1.0 - f) * iL;
            w.eR[j] = f * oR + (1.0 - f) * iR;
            const double fL = (diffuse * (outMix * oL + inMix * gL) + direct * w.read[E9][j]) * f + (1.0 - f) * iL;
            const double fR = (diffuse * (outMix * oR + inMix * gR) + direct * w.read[E10][j]) * f + (1.0 - f) * iR;
            w.FL[j] = late * fL;
            w.FR[j] = late * fR;
        }
    }
    // ... and written into the lines after all of the chunk's reads.
    for (int i = 0; i < 11; ++i) {
        Line& line = early_[i];
        const float* in = w.write[i];
        const int first = std::min(k, line.end - line.cursor);
        std::copy(in, in + first, line.buffer + line.cursor);
        std::copy(in + first, in + k, line.buffer + line.start);
        line.cursor = first < k ? line.start + k - first : line.cursor + k;
        if (line.cursor >= line.end)
            line.cursor = line.start;
    }

    const bool staged = LateFitsChunk(w.mod, k);
    if (staged)
        LateChunk(k);
    for (int j = 0; j < k; ++j) {
        if (!staged)
            LateBanks(w.FL[j], w.FR[j], w.mod[j], w.H[j], w.SR[j], w.D[j]);
        position_ = position_ == INT32_MIN ? 0 : position_ - 1;
    }

    const double scale = static_cast<double>(1 << outputShift_);
    const double main = mainWeight_, cross = crossWeight_, lateGain = lateGain_, earlyGain = earlyGain_;
    const double dry = dryGain_, wet = wetGain_, trim = outputTrim_;
    for (int j = 0; j < k; ++j) {
        const double xL = w.xL[j], xR = w.xR[j], e = w.enable[j];
        const double rL = ((main * w.H[j] + cross * w.D[j]) * lateGain + earlyGain * w.eL[j]) * scale;
        const double rR = ((main * w.SR[j] + cross * w.D[j]) * lateGain + earlyGain * w.eR[j]) * scale;
        const double yL = (dry * xL + wet * rL) * e * trim + (1.0 - e) * xL;
        const double yR = (dry * xR + wet * rR) * e * trim + (1.0 - e) * xR;
        w.yL[j] = yL;
        w.yR[j] = yR;
        outL[j] = static_cast<float>(yL);
        outR[j] = static_cast<float>(yR);
    }
    // Meters read within the chunk start again at that sample.
    const int from = std::max(outPeaksFrom, 0);
    outPeakL_ = PeakOf(w.yL + from, k - from, outPeaksFrom < 0 ? outPeakL_ : 0.0);
    outPeakR_ = PeakOf(w.yR + from, k - from, outPeaksFrom < 0 ? outPeakR_ : 0.0);
    denormalOffset = d;
    lastInputL = w.xL[k - 1];
    lastInputR = w.xR[k - 1];
    sampleOutL = w.yL[k - 1];
    sampleOutR = w.yR[k - 1];
}

REVERB_BLOCK void CTorvelReverbNative::ProcessStereoFloat(const float* inL, const float* inR, float* outL,
                                                          float* outR, int n)
{
    if (allocFailed_) {
        for (int i = 0; i < n; ++i) {
            lastInputL = inL[i];
            lastInputR = inR[i];
            StereoSample(inL[i], inR[i], &sampleOutL, &sampleOutR);
            denormalOffset = -denormalOffset;
            outL[i] = static_cast<float>(sampleOutL);
            outR[i] = static_cast<float>(sampleOutR);
        }
        return;
    }
    written_ = true;
    const int shortest = std::min(ShortestEarlyLine(), LateChunkLimit());
    for (int at = 0; at < n;) {
        const int k = std::min({n - at, kChunk, shortest});
        Chunk(inL + at, inR + at, outL + at, outR + at, k);
        at += k;
    }
}

void CTorvelReverbNative::ProcessMonoSample(double in, double* out)
{
    double left = 0.0;
    ProcessStereoSample(in, in, &left, out);
}

} // namespace TorvelReverb
