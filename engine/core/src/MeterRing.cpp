#include <algorithm>
#include <cmath>
#include <cstring>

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

void MeterAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int, int bytes, TRANSSTRUCT* ring)
{
    if (bytes <= 0)
        return;
    if (!ring || !ring->ringStart) {
        CopyOnly(channels, destination, source, bytes);
        return;
    }
    BlockMeter meter(ring);
    if (channels == 1) {
        for (int at = 0; at + 4 <= bytes; at += 4) {
            const float sample = LoadSample(source + at);
            StoreSample(destination + at, sample);
            meter.Mono(sample);
        }
        return;
    }
    for (int at = 0; at + 8 <= bytes; at += 8) {
        const float left = LoadSample(source + at);
        const float right = LoadSample(source + at + 4);
        StoreSample(destination + at, left);
        StoreSample(destination + at + 4, right);
        meter.Stereo(left, right);
    }
}
