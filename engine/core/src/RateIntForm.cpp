// Integer form: samples at 24-bit scale, Q14 kernel, 16-bit products.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "RateConvertLoop.h"
#include "RateConverterState.h"
#include "RateDot.h"
#include "SampleIo.h"

namespace rateconv {
namespace {

using samples::LoadS16;
using samples::LoadS24;
using samples::LoadS32;
using samples::LoadU8;

template <int B>
std::int32_t ToScale24(const unsigned char* p)
{
    if constexpr (B == 1)
        return LoadU8(p) * 65536;
    else if constexpr (B == 2)
        return LoadS16(p) * 256;
    else if constexpr (B == 3)
        return LoadS24(p);
    else
        return LoadS32(p) >> 8;
}

template <int B>
void StoreFromScale24(unsigned char* p, std::int32_t v)
{
    if constexpr (B == 1) {
        p[0] = static_cast<unsigned char>(v > 0x7F7FFF ? 255 : v < -0x800000 ? 0 : (v + 0x808000) >> 16);
    } else if constexpr (B == 2) {
        samples::StoreS16(p, v > 0x7FFF7F ? 32767 : v < -0x800000 ? -32768 : (v + 128) >> 8);
    } else {
        v = v > 0x7FFFFF ? 0x7FFFFF : v < -0x800000 ? -0x800000 : v;
        if constexpr (B == 3)
            samples::StoreS24(p, v);
        else
            samples::StoreS32(p, v * 256);
    }
}

class IntPath {
public:
    IntPath(ConverterState& state, const ConvertJob& job)
        : job_(job),
          dot_(SelectDotQ14()),
          kernel_(state.kernelInt.data()),
          ring16_{state.ring16[0].data(), state.ring16[1].data()},
          ring24_{state.ring24[0].data(), state.ring24[1].data()},
          stride_(state.stride),
          half_(state.half),
          monoSource_(job.inChannels == 1),
          equalRates_(job.step == 1.0)
    {
    }

    void Read(std::int64_t from, std::int64_t count, std::int64_t firstFrame)
    {
        switch (job_.inBytes) {
        case 1:
            ReadAs<1>(from, count, firstFrame);
            break;
        case 2:
            ReadAs<2>(from, count, firstFrame);
            break;
        case 3:
            ReadAs<3>(from, count, firstFrame);
            break;
        default:
            ReadAs<4>(from, count, firstFrame);
            break;
        }
    }

    void Zero(std::int64_t count, std::int64_t firstFrame)
    {
        for (std::int64_t i = 0; i < count; ++i)
            Put(firstFrame + i, 0, 0);
    }

    void Emit(std::int64_t first, int count, const std::int64_t* frames, const int* phases, const int* /*cycles*/)
    {
        std::int32_t left[kOutputBatch], right[kOutputBatch];
        if (equalRates_) {
            for (int n = 0; n < count; ++n) {
                const std::size_t at = static_cast<std::size_t>(frames[n] & (kRingFrames - 1));
                left[n] = ring24_[0][at];
                right[n] = ring24_[1][at];
            }
        } else {
            const std::int16_t* rows[kOutputBatch];
            std::uint32_t starts[kOutputBatch];
            for (int n = 0; n < count; ++n) {
                rows[n] = kernel_ + static_cast<std::size_t>(phases[n]) * stride_;
                starts[n] = static_cast<std::uint32_t>((frames[n] - half_ + 1) & (kRingFrames - 1));
            }
            dot_(rows, starts, count, stride_, ring16_[0], monoSource_ ? nullptr : ring16_[1], left, right);
            if (monoSource_)
                std::copy(left, left + count, right);
        }
        if (job_.outChannels == 1)
            for (int n = 0; n < count; ++n)
                left[n] = (left[n] + right[n]) >> 1;
        switch (job_.outBytes) {
        case 1:
            Store<1>(first, count, left, right);
            break;
        case 2:
            Store<2>(first, count, left, right);
            break;
        case 3:
            Store<3>(first, count, left, right);
            break;
        default:
            Store<4>(first, count, left, right);
            break;
        }
    }

private:
    void Put(std::int64_t frame, std::int32_t left, std::int32_t right)
    {
        const std::size_t at = static_cast<std::size_t>(frame & (kRingFrames - 1));
        ring24_[0][at] = left;
        ring24_[1][at] = right;
        ring16_[0][at] = ring16_[0][at + kRingFrames] = static_cast<std::int16_t>(left >> 8);
        ring16_[1][at] = ring16_[1][at + kRingFrames] = static_cast<std::int16_t>(right >> 8);
    }

    template <int B>
    void ReadAs(std::int64_t from, std::int64_t count, std::int64_t firstFrame)
    {
        const bool planes = job_.inSecond != nullptr;
        const std::ptrdiff_t frameBytes = planes ? B : static_cast<std::ptrdiff_t>(B) * job_.inChannels;
        for (std::int64_t i = 0; i < count; ++i) {
            const unsigned char* first = job_.inFirst + (from + i) * frameBytes;
            const std::int32_t left = ToScale24<B>(first);
            std::int32_t right = left;
            if (!monoSource_)
                right = ToScale24<B>(planes ? job_.inSecond + (from + i) * B : first + B);
            Put(firstFrame + i, left, right);
        }
    }

    template <int B>
    void Store(std::int64_t first, int count, const std::int32_t* left, const std::int32_t* right)
    {
        unsigned char* out = job_.outFirst + first * B * job_.outChannels;
        if (job_.outChannels == 1) {
            for (int n = 0; n < count; ++n)
                StoreFromScale24<B>(out + n * B, left[n]);
        } else if (job_.outSecond != nullptr) {
            unsigned char* second = job_.outSecond + first * B;
            for (int n = 0; n < count; ++n) {
                StoreFromScale24<B>(job_.outFirst + (first + n) * B, left[n]);
                StoreFromScale24<B>(second + n * B, right[n]);
            }
        } else {
            for (int n = 0; n < count; ++n) {
                StoreFromScale24<B>(out + n * 2 * B, left[n]);
                StoreFromScale24<B>(out + n * 2 * B + B, right[n]);
            }
        }
    }

    const ConvertJob job_;
    const DotQ14 dot_;
    const std::int16_t* const kernel_;
    std::int16_t* const ring16_[2];
    std::int32_t* const ring24_[2];
    const int stride_;
    const int half_;
    const bool monoSource_;
    const bool equalRates_;
};

}  // namespace

ConvertResult ConvertIntForm(ConverterState& state, const ConvertJob& job)
{
    IntPath path(state, job);
    return RunConvert(state, job, path);
}

}  // namespace rateconv
