// The four-level cubic-spline wavelet transform of one channel: prefilter,
// decomposition into four detail bands, taming of the coefficients that
// stand out from their band's recent mean, reconstruction and assembly.
// Every buffer is indexed by transform index + kOrigin.
#pragma once

#include <cstddef>
#include <cstdint>

// Told of the stages; a false answer stops the computation.
class SplineProgress {
public:
    virtual ~SplineProgress() = default;
    // The stage's text: its string id (20570 prefilter ... 20584 completed).
    virtual bool Stage(int stringId) = 0;
    // The progress bar's value, 0..100.
    virtual bool Advance(int percent) = 0;
};

// The nine level buffers: approx[0..4] and detail[1..4] (detail[0] unused).
struct SplineLevels {
    float* approx[5] = {};
    float* detail[5] = {};
};

class CSplineFilter {
public:
    static constexpr int kLevels = 4;
    static constexpr int kScale = 16;        // 2^levels
    static constexpr std::int64_t kOrigin = 273;     // 18 m - 15
    static constexpr std::int64_t kInputIndex = 153; // 10 m - 7: where input sample 0 sits
    static constexpr int kWindow = 512;

    enum StageText : int {
        kTextPrefilter = 20570,
        kTextDecompose = 20571, // + level - 1
        kTextFilter = 20575,    // + band - 1
        kTextReassemble = 20579,
        kTextAssemble = 20583,
        kTextCompleted = 20584,
    };

    void Configure(std::int64_t length);
    std::int64_t Length() const { return length_; }
    // K: the coarse length.
    std::int64_t CoarseLength() const { return coarse_; }
    // Floats of a channel buffer.
    std::size_t ChannelFloats() const;
    // Floats of approximation level j (0..4); a detail level j (1..4) holds as many.
    std::size_t LevelFloats(int level) const;
    // Every level buffer together (for the free-space check).
    std::size_t AllLevelFloats() const;

    // Transforms the channel buffer whose sample 0 sits at `input` + kInputIndex + kOrigin,
    // and writes the result at the same place. False when progress stopped it.
    bool Run(float* input, const SplineLevels& levels, float thresholdDb, float depthDb,
             SplineProgress* progress) const;

    // Step 3 on one band: the coefficients d[0..count) in order.
    static void TameBand(float* d, std::int64_t count, float ratio, float gain);

private:
    std::int64_t length_ = 0;
    std::int64_t coarse_ = 0;
};
