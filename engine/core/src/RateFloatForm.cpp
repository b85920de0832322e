// Float form: 32-bit floats in and out, float kernel.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "RateConvertLoop.h"
#include "RateConverterState.h"
#include "RateDot.h"
#include "SampleIo.h"

namespace rateconv {
namespace {

using samples::LoadF32;
using samples::StoreF32;

class FloatPath {
public:
    FloatPath(ConverterState& state, const ConvertJob& job)
        : job_(job),
          dot_(SelectDotFloat()),
          kernel_(state.kernelFloat.data()),
          ring_{state.ringFloat[0].data(), state.ringFloat[1].data()},
          stride_(state.stride),
          half_(state.half),
          monoSource_(job.inChannels == 1),
          equalRates_(job.step == 1.0)
    {
    }

    void Read(std::int64_t from, std::int64_t count, std::int64_t firstFrame)
    {
        const bool planes = job_.inSecond != nullptr;
        const std::ptrdiff_t frameBytes = planes ? 4 : 4 * job_.inChannels;
        for (std::int64_t i = 0; i < count; ++i) {
            const unsigned char* first = job_.inFirst + (from + i) * frameBytes;
            const float left = LoadF32(first);
            float right = left;
            if (!monoSource_)
                right = LoadF32(planes ? job_.inSecond + (from + i) * 4 : first + 4);
            Put(firstFrame + i, left, right);
        }
    }

    void Zero(std::int64_t count, std::int64_t firstFrame)
    {
        for (std::int64_t i = 0; i < count; ++i)
            Put(firstFrame + i, 0.0f, 0.0f);
    }

    void Emit(std::int64_t first, int count, const std::int64_t* frames, const int* phases)
    {
        float left[kOutputBatch], right[kOutputBatch];
        if (equalRates_) {
            for (int n = 0; n < count; ++n) {
                const std::size_t at = static_cast<std::size_t>(frames[n] & (kRingFrames - 1));
                left[n] = ring_[0][at];
                right[n] = ring_[1][at];
            }
        } else {
            const float* rows[kOutputBatch];
            std::uint32_t starts[kOutputBatch];
            for (int n = 0; n < count; ++n) {
                rows[n] = kernel_ + static_cast<std::size_t>(phases[n]) * stride_;
                starts[n] = static_cast<std::uint32_t>((frames[n] - half_ + 1) & (kRingFrames - 1));
            }
            dot_(rows, starts, count, stride_, ring_[0], monoSource_ ? nullptr : ring_[1], left, right);
            if (monoSource_)
                std::copy(left, left + count, right);
        }
        unsigned char* out = job_.outFirst + first * 4 * job_.outChannels;
        if (job_.outChannels == 1) {
            for (int n = 0; n < count; ++n)
                StoreF32(out + n * 4, (left[n] + right[n]) * 0.5f);
        } else if (job_.outSecond != nullptr) {
            unsigned char* second = job_.outSecond + first * 4;
            for (int n = 0; n < count; ++n) {
                StoreF32(job_.outFirst + (first + n) * 4, left[n]);
                StoreF32(second + n * 4, right[n]);
            }
        } else {
            for (int n = 0; n < count; ++n) {
                StoreF32(out + n * 8, left[n]);
                StoreF32(out + n * 8 + 4, right[n]);
            }
        }
    }

private:
    void Put(std::int64_t frame, float left, float right)
    {
        const std::size_t at = static_cast<std::size_t>(frame & (kRingFrames - 1));
        ring_[0][at] = ring_[0][at + kRingFrames] = left;
        ring_[1][at] = ring_[1][at + kRingFrames] = right;
    }

    const ConvertJob job_;
    const DotFloat dot_;
    const float* const kernel_;
    float* const ring_[2];
    const int stride_;
    const int half_;
    const bool monoSource_;
    const bool equalRates_;
};

}  // namespace

ConvertResult ConvertFloatForm(ConverterState& state, const ConvertJob& job)
{
    FloatPath path(state, job);
    return RunConvert(state, job, path);
}

}  // namespace rateconv
