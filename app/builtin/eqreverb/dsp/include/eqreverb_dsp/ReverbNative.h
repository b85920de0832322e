// The algorithmic reverb: a gliding pre-delay, input gain and high-pass,
// stereo spread, a five-section equaliser, an early-reflection network of
// cross-coupled damped lines, a late network of two banks of eight
// modulated units whose loop gains follow the decay time, and the output
// mix of early and late sound, wet and dry and a master enable.
#pragma once

#include "eqreverb_dsp/FilterSection.h"
#include "eqreverb_dsp/NativeBase.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace TorvelReverb {

class CTorvelReverbNative final : public CTorvelNativeBase {
public:
    // The buffers' sizes at the highest rate: 1 << 20 floats each.
    static constexpr int kBufferFloats = 1 << 20;
    static constexpr double kMaxSampleRate = 384000.0;

    CTorvelReverbNative();

    void ProcessMonoSample(double in, double* out) override;
    void ProcessStereoSample(double inL, double inR, double* outL, double* outR) override;
    // ProcessBlockStereoFloat replacing its output without bypass, with the
    // same result, its samples run without a virtual call each.
    void ProcessStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n);
    // False, and nothing changed, for rates whose delay lines would not fit.
    bool SetSampleRateReverb(double fs);
    void ResetReverb();
    bool AllocFailed() const { return allocFailed_; }

    struct Meters {
        double inL, inR, outL, outR;
    };
    Meters ReadMeters();
    void ClearMeters();

    void SetInputGainDb(double db);
    void SetInputSpread(double a);
    void SetInputHighPass(double c);
    void SetRoomType(int type);
    void SetShape(double v);
    void SetSize(double metres);
    void SetDirectScale(double v);
    void SetDirectFollowsSize(bool on) { directFollowsSize_ = on; }
    void SetCrossFeed(double c);
    void SetTapBalance(double x);
    void SetErFeed(double x);
    void SetErDiffusion(double x);
    void SetErSign(double sign);
    void SetErDamping(double x);
    void SetDecayTime(double seconds);
    void SetLateSize(double s);
    void SetLateDiffusion(double x);
    void SetRateParameter(double x);
    void SetModDepth(double x) { modDepth_ = x; }
    void SetLateDamping(double x);
    void SetOutputWidth(double a);
    void SetEarlyLateBalance(double x);
    void SetErDirectBalance(double x);
    void SetErInputBalance(double x);
    void SetWetDry(double x);
    void UnlockWetDry();
    void SetMasterEnable(bool on) { enableTarget_ = on ? 1.0 : 0.0; }
    void SetPreDelayMs(int ms);
    void SetOutputTrimDb(double db);

    CFilterSection eqSections[5];

    // Read-only views for owners and tests.
    int PreDelayLength() const { return preDelayLength_; }
    int RateMultipleInUse() const { return rateMultiple_; }
    double Enable() const { return enable_; }
    double ErFade() const { return erFade_; }
    double LoopGain(int unit) const { return rtCalcL_[unit]; }
    double LateInputGain() const { return lateInputGain_; }
    int LateLength(int unit, bool longLine) const { return lateLengthL_[2 * unit + (longLine ? 1 : 0)]; }
    // Lines E0..E10: d, e, e/2, g/2, g, l, l/2, r/2, r, direct, direct.
    int EarlyLength(int line) const { return early_[line].end - early_[line].start; }
    int EarlyCursor(int line) const { return early_[line].cursor; }
    int EarlyStart(int line) const { return early_[line].start; }
    int EarlyBufferFloats() const { return earlyFloats_; }
    double WetGain() const { return wetGain_; }
    double DryGain() const { return dryGain_; }

private:
    struct Line {
        float* buffer = nullptr;
        int cursor = 0, end = 0, start = 0;
        float Exchange(float value)
        {
            const float read = buffer[cursor];
            buffer[cursor] = value;
            if (++cursor >= end)
                cursor = start;
            return read;
        }
    };
    struct Ring {
        std::vector<double> data;
        int read = 0, write = 0, count = 0;
        void Push(double v)
        {
            const int capacity = static_cast<int>(data.size());
            if (count >= capacity)
                return;
            data[static_cast<size_t>(write)] = v;
            write = write + 1 == capacity ? 0 : write + 1;
            ++count;
        }
        void Pop(double& v)
        {
            if (count <= 0)
                return;
            v = data[static_cast<size_t>(read)];
            read = read + 1 == static_cast<int>(data.size()) ? 0 : read + 1;
            --count;
        }
        // Push, then Pop into the same value. An empty ring hands the value
        // straight back, so the slot it would pass through is left alone.
        void Pass(double& v)
        {
            const int capacity = static_cast<int>(data.size());
            if (count == 0 && capacity > 0) {
                write = write + 1 == capacity ? 0 : write + 1;
                read = write;
                return;
            }
            Push(v);
            Pop(v);
        }
        // n Passes while the ring stays empty.
        void PassEmpty(int n)
        {
            const int capacity = static_cast<int>(data.size());
            if (capacity > 0)
                read = write = static_cast<int>((static_cast<int64_t>(write) + n) % capacity);
        }
        void Clear() { read = write = count = 0; }
    };

    bool SizeBuffers(double fs);
    void DefaultSetUp();
    void RecomputeEarly();
    void RecomputeLate();
    void LayOutLate();
    void ApplyWetDry();
    void Early(double iL, double iR, double& eL, double& eR, double& fL, double& fR);
    void LateBanks(double FL, double FR, int n, double& H, double& SR, double& D);
    void StereoSample(double xL, double xR, double* outL, double* outR);
    void StepPreDelay(double* pL, double* pR);
    // k samples stage by stage, k no longer than the shortest early line.
    void Chunk(const float* inL, const float* inR, float* outL, float* outR, int k);
    int ShortestEarlyLine() const;
    void RunEqualiser(double* uL, double* uR, int k);
    bool LateFitsChunk(const int* mod, int k) const;
    int LateChunkLimit() const;
    void LateChunk(int k);

    struct Free {
        void operator()(float* p) const { std::free(p); }
    };
    using Buffer = std::unique_ptr<float[], Free>;
    // Zeroed by the allocator: fresh pages cost nothing until written.
    Buffer earlyA_, earlyB_, late_;
    bool allocFailed_ = false;
    // Whether the buffers may hold anything but zeros.
    bool written_ = false;
    int earlyFloats_ = 0;
    int lateFloats_ = 0;

    double inPeakL_ = 0, inPeakR_ = 0, outPeakL_ = 0, outPeakR_ = 0;
    bool metersRead_ = false;
    int rateMultiple_ = 1;
    double hpBase_ = 1.0, hpCoefficient_ = 1.0 / 96000.0;
    double hpStateL_ = 0, hpStateR_ = 0;
    double inputScaleBase_ = 0.125;
    int outputShift_ = 3;
    int preDelayLength_ = 0;
    double enableTarget_ = 1.0, enable_ = 1.0;
    int32_t position_ = 0;
    int roomType_ = 0;

    Line early_[11];
    double erDiffuseMix_ = 0, erDirectMix_ = 0, size_ = 0, erCoefSigned_ = 0, erCoef_ = 0;
    double erDamping_ = 1.0, erFeed_ = 0, erFeedSetting_ = 0, erOutMix_ = 0, erInMix_ = 0, erCentreTap_ = 0;
    double erTapGain_[4] = {}, erCrossGain_[4] = {};
    double directScale_ = 1.0;
    bool directFollowsSize_ = false;
    double erState_[9] = {};
    double shape_ = 1.0;

    int lateLengthL_[16] = {}, lateLengthR_[16] = {};
    double lateStateL_[8] = {}, lateStateR_[8] = {};
    int lateMask_ = 4095;
    int lateBaseL_[16] = {}, lateBaseR_[16] = {};
    double rtCalcL_[8] = {}, rtCalcR_[8] = {};
    // Each late unit's two lines and lengths, left units then right.
    float* unitA_[16] = {};
    float* unitB_[16] = {};
    int unitShort_[16] = {}, unitLong_[16] = {};

    double inputScale_ = 0, inputSpread_ = 0.5, erInputGain_ = 0, erSign_ = 1.0;
    double wetGain_ = 1.0, dryGain_ = 0.0, lateGain_ = 0, earlyGain_ = 0;
    bool wetDryLocked_ = false;
    double wetDry_ = 0;

    double modRate_ = 0, modSwing_ = 0, modOffset_ = 0;
    double erFade_ = 0, erFadeTarget_ = 1.0;
    int modSamples_ = 0;
    double lfoPhase_ = 0, lfoStep_ = 0;
    double modDepth_ = 0;

    double crossWeight_ = 0, mainWeight_ = 0, inputGain_ = 1.0, outputTrim_ = 1.0, lateInputGain_ = 0;
    double decayTime_ = 1.0;
    double allpassL1_ = 0, allpassR1_ = 0, allpassL2_ = 0, allpassR2_ = 0;
    double lateDamping_ = 0, earlyLateBalance_ = 0, lateSize_ = 0;

    // What one stage of a chunk hands the next, a sample per entry.
    static constexpr int kChunk = 128;
    struct Scratch {
        double xL[kChunk], xR[kChunk], uL[kChunk], uR[kChunk];
        double fade[kChunk], enable[kChunk], offset[kChunk], phase[kChunk];
        int mod[kChunk];
        double read[11][kChunk], state[9][kChunk];
        float write[11][kChunk];
        double eL[kChunk], eR[kChunk], FL[kChunk], FR[kChunk];
        double H[kChunk], SR[kChunk], D[kChunk], yL[kChunk], yR[kChunk];
        double tB[kChunk], hv[kChunk], lateIn[16][kChunk];
    };
    std::unique_ptr<Scratch> scratch_ = std::make_unique<Scratch>();

    Ring preDelayL_, preDelayR_;
    bool preDelayPending_ = false;
    int preDelayTarget_ = 0;
};

} // namespace TorvelReverb
