// The limiter's signal path: a slow DC remover, input gain, a peak detector
// in a log2 / 32 level domain, a limiting stage with attack, hold and release
// acting through a look-ahead delay, optional soft saturation, output gain
// and dithered word-length reduction.
#pragma once

#include "eqreverb_dsp/LaneRuns.h"
#include "eqreverb_dsp/NativeBase.h"

class CDynNative : public CTorvelNativeBase {
public:
    static constexpr double kDbToLog = 0.005190513;
    static constexpr int kLineCapacity = 320;

    CDynNative();

    void ProcessMonoSample(double in, double* out) override;
    void ProcessStereoSample(double inL, double inR, double* outL, double* outR) override;
    void BypassStereoSample(double inL, double inR, double* outL, double* outR) override;
    void BypassMonoSample(double in, double* out) override;
    void SetSampleRate(float fs) override;

    // ProcessBlockStereoFloat replacing its output, with the same result bit
    // for bit, run in passes over short chunks so that the detector's log
    // and the gain's exponential are not chained sample by sample.
    void ProcessStereoFloat(const float* inL, const float* inR, float* outL, float* outR, int n, bool bypass);

    // 0 and 2 input peaks, 6 and 8 output peaks (cleared when read), 12 and 13
    // output power followers; anything above 13 reads 0.
    double ReadMeter(int i);
    // The lowest limiting-stage value since the previous read (log units, <= 0).
    double ReadGainReduction();
    void Reset();
    void SetEffectIn(bool on);

    // The build of the lane runs, and with it of the block path's loops:
    // the processor's unless a test picks one.
    void UseLaneRuns(const laneruns::Set& runs) { runs_ = &runs; }

    int LookAheadLength() const { return lookAheadLength_; }
    double InvRate() const { return invRate_; }

    double thresholdReference = 24.0;
    bool meterModePeak = false;
    bool limitEnabled = false;
    bool warmthEnabled = false;
    double thresholdLog = 0.0;
    double attackStep = 0.0;
    double holdStep = 0.0;
    double releaseStep = 0.0;
    double limitAmountTarget = 0.0;
    double warmthMix = 0.0;
    double warmthDry = 1.0;
    double warmthTrim = 0.994276547;
    double inGainTarget = 1.0;
    double outGainTarget = 1.0;

private:
    // Samples a block's passes run over at a time.
    static constexpr int kChunk = 128;

    double GainFromLevel(double lineL, double lineR);
    void RunDetector(double L);
    // A chunk's outputs and limiting values, kept for its output meters.
    struct OutputRun {
        double yL[kChunk], yR[kChunk], limitValue[kChunk];
        int n = 0;
    };
    struct OutputMeters;
    // A chunk's DC-removed line values, output gains and limiting amounts.
    struct FrontRun {
        double lineL[kChunk], lineR[kChunk], outGain[kChunk], limit[kChunk];
        int n = 0;
    };
    struct Front;
    void RunStereoChunk(const float* nextL, const float* nextR, int next, float* outL, float* outR, FrontRun& front,
                        FrontRun& ahead, OutputRun& previous, OutputRun& run);
    void RunStereoChunkAvx2(const float* nextL, const float* nextR, int next, float* outL, float* outR,
                            FrontRun& front, FrontRun& ahead, OutputRun& previous, OutputRun& run);
    void RunStereoChunkIn(const float* nextL, const float* nextR, int next, float* outL, float* outR,
                          FrontRun& front, FrontRun& ahead, OutputRun& previous, OutputRun& run);
    void RunLookAhead(const double* in, double* out, int row, int n);
    void RunDetectorOver(const double* peak, const double* limit, double* limitValue, int n, OutputMeters& meters,
                         OutputRun& previous, Front& ahead, int next);
    double Warmth(double y) const;
    void UpdateOutputMeters(double y, int peak, int follower);

    double meters_[18] = {};
    double invRate_ = 1.0 / 48000.0;
    int lookAheadLength_ = 20;
    double settleStep_ = 1.0 / 256.0;
    double delayLine_[2][kLineCapacity] = {};
    int delayIndex_ = 0;
    double history_[5] = {};
    double held_ = 0.0;
    double dcStateL_ = 0.0;
    double dcStateR_ = 0.0;
    double dcCoefficient_ = 1.0 / 96000.0;
    double env_ = 0.0;
    double holdFactor_ = 1.0;
    int settleCount_ = 2048;
    double limitAmount_ = 0.0;
    bool freshSinceReset_ = false;
    double limitValue_ = 0.0;
    double inGain_ = 1.0;
    double outGain_ = 1.0;
    const laneruns::Set* runs_ = &laneruns::Chosen();
};
