#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "MeterRingEntry.h"
#include "VxWaveCore/TransportBase.h"

namespace {

float LoadSample(const char* at)
{
    float sample;
    std::memcpy(&sample, at, sizeof(sample));
    return sample;
}

void StoreSample(char* at, float sample)
{
    std::memcpy(at, &sample, sizeof(sample));
}

// The running block lives in locals while a call runs: the sample buffers are
// char pointers and would otherwise force a reload of the ring on every sample.
class BlockMeter {
public:
    explicit BlockMeter(TRANSSTRUCT* ring)
        : ring_(ring), fill_(ring->blockFill), left_(ring->leftPeak), right_(ring->rightPeak)
    {
    }
    ~BlockMeter()
    {
        ring_->blockFill = fill_;
        ring_->leftPeak = left_;
        ring_->rightPeak = right_;
    }
    BlockMeter(const BlockMeter&) = delete;
    BlockMeter& operator=(const BlockMeter&) = delete;

    void Mono(float sample)
    {
        left_ = std::max(left_, std::fabs(sample));
        Advance(sizeof(float), left_, left_);
    }

    void Stereo(float left, float right)
    {
        left_ = std::max(left_, std::fabs(left));
        right_ = std::max(right_, std::fabs(right));
        Advance(2 * sizeof(float), left_, right_);
    }

private:
    void Advance(std::int32_t bytes, float left, float right)
    {
        fill_ += bytes;
        if (fill_ < ring_->blockBytes)
            return;
        StoreMeterEntry(ring_->writePointer, left, right);
        if (++ring_->writePointer == ring_->ringEnd)
            ring_->writePointer = ring_->ringStart;
        PublishMeterWritten(ring_, ring_->written + 1);
        fill_ = 0;
        left_ = 0.0f;
        right_ = 0.0f;
    }

    TRANSSTRUCT* ring_;
    std::int32_t fill_;
    float left_;
    float right_;
};

void CopyOnly(std::uint32_t channels, char* destination, const char* source, int bytes)
{
    const int frameBytes = channels == 1 ? 4 : 8;
    if (destination != source)
        std::memmove(destination, source, static_cast<std::size_t>(bytes / frameBytes * frameBytes));
}

}  // namespace

namespace {

float GainOf(const QVTFADERMULDIVSTRUCT* gain)
{
    return gain && gain->divisor != 0 ? static_cast<float>(gain->multiplier) / static_cast<float>(gain->divisor)
                                      : 1.0f;
}

// Frame by frame: the new samples from the transform, stored, then metered
// when a ring is set up.
template <typename Transform>
void MeterFrames(std::uint32_t channels, char* destination, const char* source, int bytes, TRANSSTRUCT* ring,
                 Transform transform)
{
    if (bytes <= 0)
        return;
    const bool metered = ring && ring->ringStart;
    std::optional<BlockMeter> meter;
    if (metered)
        meter.emplace(ring);
    if (channels == 1) {
        for (int at = 0; at + 4 <= bytes; at += 4) {
            float sample = LoadSample(source + at);
            float unused = 0.0f;
            transform(destination + at, nullptr, sample, unused);
            StoreSample(destination + at, sample);
            if (metered)
                meter->Mono(sample);
        }
        return;
    }
    for (int at = 0; at + 8 <= bytes; at += 8) {
        float left = LoadSample(source + at);
        float right = LoadSample(source + at + 4);
        transform(destination + at, destination + at + 4, left, right);
        StoreSample(destination + at, left);
        StoreSample(destination + at + 4, right);
        if (metered)
            meter->Stereo(left, right);
    }
}

}  // namespace

void MeterAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int, int bytes, TRANSSTRUCT* ring)
{
    if (!ring || !ring->ringStart) {
        if (bytes > 0)
            CopyOnly(channels, destination, source, bytes);
        return;
    }
    MeterFrames(channels, destination, source, bytes, ring, [](char*, char*, float&, float&) {});
}

void MeterMemory(char* data, int channels, int bytes, TRANSSTRUCT* ring)
{
    if (!ring || !ring->ringStart)
        return;
    MeterFrames(static_cast<std::uint32_t>(channels), data, data, bytes, ring, [](char*, char*, float&, float&) {});
}

void MeterAndMergeMemory32(std::uint32_t channels, char* destination, char* source, int, int bytes, TRANSSTRUCT* ring)
{
    MeterFrames(channels, destination, source, bytes, ring, [](char* left, char* right, float& l, float& r) {
        l += LoadSample(left);
        if (right)
            r += LoadSample(right);
    });
}

void FaderMeterAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int, int bytes,
                               const QVTFADERMULDIVSTRUCT* gain, TRANSSTRUCT* ring)
{
    const float g = GainOf(gain);
    MeterFrames(channels, destination, source, bytes, ring, [g](char*, char*, float& l, float& r) {
        l *= g;
        r *= g;
    });
}

void SendLevelAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int, int bytes,
                              const QVTFADERMULDIVSTRUCT* level)
{
    const float g = GainOf(level);
    MeterFrames(channels, destination, source, bytes, nullptr, [g](char*, char*, float& l, float& r) {
        l *= g;
        r *= g;
    });
}

void FaderPanpotAndCopyMemory32(std::uint32_t channels, char* source, char* destination, int, int bytes,
                                const QVTFADERPANPOTMULDIVSTRUCT* gains)
{
    if (!gains) {
        if (bytes > 0)
            CopyOnly(channels, destination, source, bytes);
        return;
    }
    const float ll = GainOf(&gains->leftToLeft);
    const float lr = GainOf(&gains->leftToRight);
    const float rl = GainOf(&gains->rightToLeft);
    const float rr = GainOf(&gains->rightToRight);
    MeterFrames(channels, destination, source, bytes, nullptr, [=](char*, char* right, float& l, float& r) {
        if (!right) {
            l *= ll;
            return;
        }
        const float inLeft = l;
        l = inLeft * ll + r * rl;
        r = inLeft * lr + r * rr;
    });
}
