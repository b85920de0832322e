#include "eqreverb_dsp/DynNative.h"

#include "DynLanes.h"
#include "eqreverb_dsp/LaneRuns.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <iterator>

namespace {

constexpr double kFloorLevel = -0.9965784285952584;
constexpr double kLineScale = 0.0625;

// A smoothed value at its target stays there bit for bit when the step the
// alternating offset makes rounds away with either sign.
bool Settled(double value, double target, double offset, double c)
{
    return value == target && value + (target - value + offset) * c == value
        && value + (target - value - offset) * c == value;
}

// The output power follower.
inline double Follow(double power, double y)
{
    return power > 1.7 * y * y ? power * 0.99995 : power / 0.99995;
}

// Both followers in one step, without a branch.
inline lanes::F64x2 Follow(lanes::F64x2 power, lanes::F64x2 y)
{
    return power > 1.7 * y * y ? power * 0.99995 : power / 0.99995;
}

} // namespace

// The output peaks, followers and lowest limiting value, as locals while a
// chunk runs.
struct CDynNative::OutputMeters {
    explicit OutputMeters(const double* m) : peak{m[6], m[8]}, power{m[12], m[13]}, lowest(m[17]) {}
    // Left and right side by side.
    void Step(const OutputRun& run, int i)
    {
        const lanes::F64x2 y = {run.yL[i], run.yR[i]};
        peak = lanes::Max(peak, lanes::Abs(y));
        power = Follow(power, y);
        lowest = std::min(lowest, run.limitValue[i]);
    }
    void Store(double* m) const
    {
        m[6] = peak[0];
        m[8] = peak[1];
        m[12] = power[0];
        m[13] = power[1];
        m[17] = lowest;
    }
    lanes::F64x2 peak, power;
    double lowest;
};

// The DC remover, input gain and meters and the smoothing steps over a
// chunk, as locals while they run.
struct CDynNative::Front {
    Front(CDynNative& engine, const float* left, const float* right, FrontRun& out)
        : d(engine), inL(left), inR(right), run(out), c(engine.smoothingCoefficient), offset(engine.denormalOffset),
          dcCoefficient(engine.dcCoefficient_), dc{engine.dcStateL_, engine.dcStateR_},
          inPeak{engine.meters_[0], engine.meters_[2]},
          settled(Settled(engine.inGain_, engine.inGainTarget, offset, c)
                  && Settled(engine.outGain_, engine.outGainTarget, offset, c)
                  && Settled(engine.limitAmount_, engine.limitAmountTarget, offset, c)),
          inGain(engine.inGain_), outGain(engine.outGain_), limitAmount(engine.limitAmount_)
    {
    }
    // Left and right side by side.
    void Step(int i)
    {
        const lanes::F64x2 a = lanes::F64x2{inL[i], inR[i]} + offset - dc;
        dc += a * dcCoefficient;
        const double g = settled ? inGain : d.inGain_;
        inPeak = lanes::Max(inPeak, lanes::Abs(a * g));
        const lanes::F64x2 line = a * g * kLineScale;
        run.lineL[i] = line[0];
        run.lineR[i] = line[1];
        if (settled) {
            run.outGain[i] = outGain;
            run.limit[i] = limitAmount;
        } else {
            run.outGain[i] = d.outGain_;
            run.limit[i] = d.limitAmount_;
            d.inGain_ += (d.inGainTarget - d.inGain_ + offset) * c;
            d.outGain_ += (d.outGainTarget - d.outGain_ + offset) * c;
            d.limitAmount_ += (d.limitAmountTarget - d.limitAmount_ + offset) * c;
        }
        offset = -offset;
    }
    void Finish(int n)
    {
        d.dcStateL_ = dc[0];
        d.dcStateR_ = dc[1];
        d.meters_[0] = inPeak[0];
        d.meters_[2] = inPeak[1];
        d.denormalOffset = offset;
        d.lastInputL = inL[n - 1];
        d.lastInputR = inR[n - 1];
        run.n = n;
    }
    CDynNative& d;
    const float* inL;
    const float* inR;
    FrontRun& run;
    const double c;
    double offset;
    const double dcCoefficient;
    lanes::F64x2 dc, inPeak;
    const bool settled;
    const double inGain, outGain, limitAmount;
};

namespace {

// Warmth's soft saturation blended with the plain signal, doubled.
inline double Saturate(double y, double mix, double dry, double trim)
{
    const double a = std::min(std::max(y, -1.0), 1.0);
    const double c = std::min(0.5 * std::fabs(a) + 0.75, 1.0);
    const double s = c * a;
    return 2.0 * (2.0 * s * (1.0 - std::fabs(s)) * mix * trim + y * dry * trim);
}

} // namespace

CDynNative::CDynNative()
{
    SetSampleRate(48000.0f);
    Reset();
    thresholdLog = (0.0 - thresholdReference) * -kDbToLog;
    attackStep = invRate_ / (1.0 * 0.01926591972) * 19.26591972;
    releaseStep = -invRate_ / (1.0 * 0.01926591972) * 19.26591972;
    holdStep = 0.5 / sampleRate / 1.0;
    SetDitherWordLength(0);
}

void CDynNative::SetSampleRate(float fs)
{
    sampleRate = fs;
    const int m = RateMultiple(fs);
    lookAheadLength_ = std::min(20 * m, kLineCapacity);
    smoothingCoefficient = 1.0 / (m * 256.0);
    invRate_ = 1.0 / fs;
    dcCoefficient_ = 1.0 / (2.0 * fs);
}

void CDynNative::Reset()
{
    delayIndex_ = 0;
    inGain_ = inGainTarget;
    outGain_ = outGainTarget;
    // A limiter that is in must hold its ceiling from the first sample after
    // a reset, not fade its limiting in: until a sample runs, a switch takes
    // effect at once.
    limitAmount_ = limitAmountTarget;
    freshSinceReset_ = true;
    for (auto& row : delayLine_)
        std::fill(std::begin(row), std::end(row), 0.0);
    std::fill(std::begin(history_), std::end(history_), kFloorLevel);
    held_ = kFloorLevel;
    env_ = 0.0;
    holdFactor_ = 1.0;
    dcStateL_ = dcStateR_ = 0.0;
    dcCoefficient_ = 1.0 / (2.0 * sampleRate);
    std::fill(std::begin(meters_), std::end(meters_), 0.0);
    meters_[12] = meters_[13] = 1e-6;
}

void CDynNative::SetEffectIn(bool on)
{
    limitEnabled = on;
    limitAmountTarget = on ? -1.0 : 0.0;
    settleCount_ = static_cast<int>(1.0 / settleStep_) * 8;
    if (freshSinceReset_)
        limitAmount_ = limitAmountTarget;
}


inline void CDynNative::RunDetector(double L)
{
    // Peak hold over six samples; the held level rises at once and falls by
    // no more than 1 dB over the six-sample maximum.
    double m = L;
    for (double h : history_)
        m = std::max(m, h);
    for (int i = 4; i > 0; --i)
        history_[i] = history_[i - 1];
    history_[0] = L;
    const double D = held_;
    held_ = std::max(m, std::min(held_, m + kDbToLog));

    if (limitEnabled || settleCount_ > 0) {
        if (!limitEnabled)
            --settleCount_;
        const double x = std::max(D + thresholdLog, 0.0) + 7e-15;
        const double e = env_;
        const double up = e + std::max(x - e, 0.0) * attackStep;
        const double down = e + std::max(e - x, 0.0) * releaseStep * holdFactor_;
        env_ = std::min(up, std::max(x, down));
        if (env_ > e)
            holdFactor_ = std::min(holdStep, 1.0);
        else
            holdFactor_ = std::min(holdFactor_ + holdStep, 1.0);
        limitValue_ = e * limitAmount_;
    }
}

double CDynNative::GainFromLevel(double lineL, double lineR)
{
    RunDetector(dynlanes::LevelLog(lineL, lineR));
    return dynlanes::GainOf(limitValue_);
}

inline double CDynNative::Warmth(double y) const
{
    return warmthEnabled ? Saturate(y, warmthMix, warmthDry, warmthTrim) : 2.0 * y;
}

inline void CDynNative::UpdateOutputMeters(double y, int peak, int follower)
{
    meters_[peak] = std::max(meters_[peak], std::fabs(y));
    meters_[follower] = Follow(meters_[follower], y);
}

void CDynNative::ProcessStereoSample(double inL, double inR, double* outL, double* outR)
{
    const double d = denormalOffset;
    const double aL = inL + d - dcStateL_;
    dcStateL_ += aL * dcCoefficient_;
    const double aR = inR + d - dcStateR_;
    dcStateR_ += aR * dcCoefficient_;

    const double g = inGain_;
    meters_[0] = std::max(meters_[0], std::fabs(aL * g));
    meters_[2] = std::max(meters_[2], std::fabs(aR * g));
    const double lL = aL * g * kLineScale;
    const double lR = aR * g * kLineScale;

    const double G = GainFromLevel(lL, lR);

    const double pL = delayLine_[0][delayIndex_];
    delayLine_[0][delayIndex_] = lL;
    const double pR = delayLine_[1][delayIndex_];
    delayLine_[1][delayIndex_] = lR;
    delayIndex_ = delayIndex_ + 1 == lookAheadLength_ ? 0 : delayIndex_ + 1;

    double yL = Warmth(pL * G * 128.0) * outGain_;
    double yR = Warmth(pR * G * 128.0) * outGain_;
    QuantiseStereo(&yL, &yR);
    *outL = yL;
    *outR = yR;

    UpdateOutputMeters(yL, 6, 12);
    UpdateOutputMeters(yR, 8, 13);
    meters_[17] = std::min(meters_[17], limitValue_);

    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    Smooth(limitAmount_, limitAmountTarget);
    freshSinceReset_ = false;
}

void CDynNative::ProcessStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n,
                                    bool bypass)
{
    if (bypass) {
        ProcessBlockStereoFloat(inL, inR, outL, outR, n, true, true);
        return;
    }
    // The next chunk's DC remover and the previous chunk's output meters run
    // in a chunk's detector pass; the block's first DC remover before it, its
    // last output meters after it.
    OutputRun runs[2];
    FrontRun fronts[2];
    int current = 0;
    if (n > 0) {
        const int k = std::min(kChunk, n);
        Front first(*this, inL, inR, fronts[0]);
        for (int i = 0; i < k; ++i)
            first.Step(i);
        first.Finish(k);
    }
    for (int start = 0; start < n; start += kChunk) {
        const int k = std::min(kChunk, n - start);
        const int next = std::min(kChunk, n - start - k);
        RunStereoChunk(inL + start + k, inR + start + k, next, outL + start, outR + start, fronts[current],
                       fronts[current ^ 1], runs[current ^ 1], runs[current]);
        current ^= 1;
    }
    OutputMeters meters(meters_);
    for (int i = 0; i < runs[current ^ 1].n; ++i)
        meters.Step(runs[current ^ 1], i);
    meters.Store(meters_);
}

// The steps of ProcessStereoSample after the DC remover, in the same order
// per sample, each over the whole chunk before the next; the next chunk's DC
// remover and the previous chunk's output meters step beside the detector.
[[gnu::always_inline]] inline void CDynNative::RunStereoChunkIn(const float* nextL, const float* nextR, int next,
                                                                  float* outL, float* outR, FrontRun& front,
                                                                  FrontRun& ahead, OutputRun& previous,
                                                                  OutputRun& run)
{
    const int n = front.n;
    const double* const lineL = front.lineL;
    const double* const lineR = front.lineR;
    const double* const outGain = front.outGain;
    double gain[kChunk];
    double* const limitValue = run.limitValue;
    OutputMeters meters(meters_);
    // The five previous detector levels, oldest first, then this chunk's.
    double level[kChunk + 5];
    for (int t = 0; t < 5; ++t)
        level[4 - t] = history_[t];
    double* const L = level + 5;
    const laneruns::Set& runs = *runs_;
    double peak[kChunk];
    runs.levelLogs(lineL, lineR, L, peak, n);
    {
        Front nextFront(*this, nextL, nextR, ahead);
        RunDetectorOver(peak, front.limit, limitValue, n, meters, previous, nextFront, next);
        if (next > 0)
            nextFront.Finish(next);
    }
    for (int t = 0; t < 5; ++t)
        history_[t] = L[n - 1 - t];

    // Below the threshold the limiting value holds still for long runs.
    if (std::all_of(limitValue + 1, limitValue + n, [&](double v) { return v == limitValue[0]; }))
        std::fill(gain, gain + n, dynlanes::GainOf(limitValue[0]));
    else
        runs.gains(limitValue, gain, n);

    // The look-ahead line: the delayed values out, this chunk's in.
    double* const yL = run.yL;
    double* const yR = run.yR;
    RunLookAhead(lineL, yL, 0, n);
    RunLookAhead(lineR, yR, 1, n);
    delayIndex_ = (delayIndex_ + n) % lookAheadLength_;
    // Gain, Warmth and output gain hold no state: sample by sample, without branches.
    if (warmthEnabled && warmthMix == 0.0 && !std::signbit(warmthMix)) {
        // With no saturation in the blend its term is a zero of the signal's
        // sign, which leaves the plain term as it is.
        const double dry = warmthDry, trim = warmthTrim;
        for (int i = 0; i < n; ++i) {
            yL[i] = 2.0 * (yL[i] * gain[i] * 128.0 * dry * trim) * outGain[i];
            yR[i] = 2.0 * (yR[i] * gain[i] * 128.0 * dry * trim) * outGain[i];
        }
    } else if (warmthEnabled) {
        const double mix = warmthMix, dry = warmthDry, trim = warmthTrim;
        for (int i = 0; i < n; ++i) {
            yL[i] = Saturate(yL[i] * gain[i] * 128.0, mix, dry, trim) * outGain[i];
            yR[i] = Saturate(yR[i] * gain[i] * 128.0, mix, dry, trim) * outGain[i];
        }
    } else {
        for (int i = 0; i < n; ++i) {
            yL[i] = 2.0 * (yL[i] * gain[i] * 128.0) * outGain[i];
            yR[i] = 2.0 * (yR[i] * gain[i] * 128.0) * outGain[i];
        }
    }
    QuantiseStereoRun(yL, yR, n, runs);
    for (int i = 0; i < n; ++i) {
        outL[i] = static_cast<float>(yL[i]);
        outR[i] = static_cast<float>(yR[i]);
    }
    run.n = n;
    sampleOutL = yL[n - 1];
    sampleOutR = yR[n - 1];
    meters.Store(meters_);
    freshSinceReset_ = false;
}

// Row row of the look-ahead line over n samples from delayIndex_: out[i] is
// what in[i] replaces, which past the line's length is in[i - length].
void CDynNative::RunLookAhead(const double* in, double* out, int row, int n)
{
    double* const line = delayLine_[row];
    const int length = lookAheadLength_, index = delayIndex_;
    const int first = std::min(n, length), toEnd = std::min(first, length - index);
    std::copy(line + index, line + index + toEnd, out);
    std::copy(line, line + (first - toEnd), out + toEnd);
    std::copy(in, in + (n - first), out + first);
    // The last min(n, length) inputs stay in the line, from where the last
    // sample's slot is less their count.
    const double* const kept = in + (n - first);
    const int start = (index + n - first) % length, head = std::min(first, length - start);
    std::copy(kept, kept + head, line + start);
    std::copy(kept + head, kept + first, line);
}

// RunDetector over a chunk from the six-sample maxima of its levels. The held
// level's chain, the envelope's, the previous chunk's output meters' and the
// next chunk's DC remover's run side by side in one loop.
[[gnu::always_inline]] inline void CDynNative::RunDetectorOver(const double* peak, const double* limit,
                                                                 double* limitValue, int n, OutputMeters& meters,
                                                                 OutputRun& previous, Front& ahead, int next)
{
    // Switched out, the stage runs its last settleCount_ samples, then holds.
    const int active = limitEnabled ? n : std::clamp(settleCount_, 0, n);
    if (!limitEnabled)
        settleCount_ -= active;
    double held = held_, env = env_, holdFactor = holdFactor_;
    const double attack = attackStep, release = releaseStep, hold = holdStep, threshold = thresholdLog;
    const double holdStart = std::min(hold, 1.0);
    // The held level rises at once and falls by no more than 1 dB over the maximum.
    auto holdStep = [&](int i) {
        const double m = peak[i], before = held;
        held = std::max(m, std::min(held, m + kDbToLog));
        return before;
    };
    for (int i = 0; i < active; ++i) {
        // lanes::Max is std::max as one instruction, without a compare and
        // blend or a branch on the chain.
        const double x = lanes::Max(holdStep(i) + threshold, 0.0) + 7e-15, e = env;
        const double up = e + lanes::Max(x - e, 0.0) * attack;
        const double down = e + lanes::Max(e - x, 0.0) * release * holdFactor;
        env = std::min(up, std::max(x, down));
        const double holding = std::min(holdFactor + hold, 1.0);
        holdFactor = env > e ? holdStart : holding;
        limitValue[i] = e * limit[i];
        if (i < previous.n)
            meters.Step(previous, i);
        if (i < next)
            ahead.Step(i);
    }
    for (int i = active; i < n; ++i) {
        holdStep(i);
        if (i < previous.n)
            meters.Step(previous, i);
        if (i < next)
            ahead.Step(i);
    }
    for (int i = n; i < previous.n; ++i)
        meters.Step(previous, i);
    for (int i = n; i < next; ++i)
        ahead.Step(i);
    previous.n = 0;
    held_ = held;
    env_ = env;
    holdFactor_ = holdFactor;
    const double frozen = active > 0 ? limitValue[active - 1] : limitValue_;
    std::fill(limitValue + active, limitValue + n, frozen);
    limitValue_ = frozen;
}

// The chunk's loops built for the processor the lane runs are built for:
// the same operations, so the same bits.
void CDynNative::RunStereoChunk(const float* nextL, const float* nextR, int next, float* outL, float* outR,
                                FrontRun& front, FrontRun& ahead, OutputRun& previous, OutputRun& run)
{
    if (runs_ == laneruns::Avx2())
        RunStereoChunkAvx2(nextL, nextR, next, outL, outR, front, ahead, previous, run);
    else
        RunStereoChunkIn(nextL, nextR, next, outL, outR, front, ahead, previous, run);
}

__attribute__((target("avx2"))) void CDynNative::RunStereoChunkAvx2(const float* nextL, const float* nextR, int next,
                                                                    float* outL, float* outR, FrontRun& front,
                                                                    FrontRun& ahead, OutputRun& previous,
                                                                    OutputRun& run)
{
    RunStereoChunkIn(nextL, nextR, next, outL, outR, front, ahead, previous, run);
}

void CDynNative::ProcessMonoSample(double in, double* out)
{
    const double a = in - dcStateL_;
    dcStateL_ += a * dcCoefficient_;
    const double g = inGain_;
    meters_[0] = std::max(meters_[0], std::fabs(a * g));
    const double l = a * g * kLineScale;

    const double G = GainFromLevel(l, l);

    const double p = delayLine_[0][delayIndex_];
    delayLine_[0][delayIndex_] = l;
    delayIndex_ = delayIndex_ + 1 == lookAheadLength_ ? 0 : delayIndex_ + 1;

    double y = Warmth(p * G * 128.0) * outGain_;
    QuantiseMono(&y);
    *out = y;

    UpdateOutputMeters(y, 6, 12);
    meters_[17] = std::min(meters_[17], limitValue_);

    Smooth(inGain_, inGainTarget);
    Smooth(outGain_, outGainTarget);
    Smooth(limitAmount_, limitAmountTarget);
    freshSinceReset_ = false;
}

void CDynNative::BypassStereoSample(double inL, double inR, double* outL, double* outR)
{
    *outL = delayLine_[0][delayIndex_] * 16.0;
    delayLine_[0][delayIndex_] = inL * kLineScale;
    *outR = delayLine_[1][delayIndex_] * 16.0;
    delayLine_[1][delayIndex_] = inR * kLineScale;
    delayIndex_ = delayIndex_ + 1 == lookAheadLength_ ? 0 : delayIndex_ + 1;
}

void CDynNative::BypassMonoSample(double in, double* out)
{
    *out = delayLine_[0][delayIndex_] * 16.0;
    delayLine_[0][delayIndex_] = in * kLineScale;
    delayIndex_ = delayIndex_ + 1 == lookAheadLength_ ? 0 : delayIndex_ + 1;
}

double CDynNative::ReadMeter(int i)
{
    if (i < 0 || i > 13)
        return 0.0;
    const double v = meters_[i];
    if (i <= 11)
        meters_[i] = 0.0;
    return v;
}

double CDynNative::ReadGainReduction()
{
    const double v = meters_[17];
    meters_[17] = 0.0;
    return v;
}
