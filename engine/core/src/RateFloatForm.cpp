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
          group_(SelectGroupDotFloat()),
          kernel_(state.kernelFloat.data()),
          polyphase_(state.polyphase),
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
        // Runs that do not wrap round the ring, so each is a plain loop.
        while (count > 0) {
            const auto at = static_cast<std::size_t>(firstFrame & (kRingFrames - 1));
            const std::int64_t run = std::min<std::int64_t>(count, kRingFrames - static_cast<std::int64_t>(at));
            const unsigned char* first = job_.inFirst + from * frameBytes;
            const unsigned char* second =
                monoSource_ ? first : planes ? job_.inSecond + from * 4 : first + 4;
            const std::ptrdiff_t secondBytes = planes ? 4 : frameBytes;
            PutRun(first, frameBytes, second, secondBytes, run, ring_[0] + at, ring_[1] + at);
            from += run;
            firstFrame += run;
            count -= run;
        }
    }

    void Zero(std::int64_t count, std::int64_t firstFrame)
    {
        for (std::int64_t i = 0; i < count; ++i)
            Put(firstFrame + i, 0.0f, 0.0f);
    }

    void Emit(std::int64_t first, int count, const std::int64_t* frames, const int* phases, const int* cycles)
    {
        float left[kOutputBatch], right[kOutputBatch];
        if (cycles != nullptr) {
            EmitGroups(count, frames, phases, cycles, left, right);
        } else if (equalRates_) {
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
                starts[n] = Start(frames[n]);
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
    std::uint32_t Start(std::int64_t frame) const
    {
        return static_cast<std::uint32_t>((frame - half_ + 1) & (kRingFrames - 1));
    }

    // Outputs from a group's start whose whole group is in the batch go
    // together; the others one by one from their kernel rows. A batch holds
    // a run of consecutive groups, so those with the same columns lie
    // `groups` apart: each group's instances are done one after the other,
    // two at a time, while its columns are in the cache.
    void EmitGroups(int count, const std::int64_t* frames, const int* phases, const int* cycles, float* left,
                    float* right)
    {
        const float* second = monoSource_ ? nullptr : ring_[1];
        int firsts[kOutputBatch];
        int found = 0;
        for (int n = 0; n < count;) {
            const int size = GroupSize(cycles[n]);
            if (cycles[n] % kGroupOutputs == 0 && n + size <= count) {
                firsts[found++] = n;
                n += size;
            } else {
                const float* row = kernel_ + static_cast<std::size_t>(phases[n]) * stride_;
                const std::uint32_t start = Start(frames[n]);
                dot_(&row, &start, 1, stride_, ring_[0], second, left + n, right + n);
                ++n;
            }
        }
        const int groups = (polyphase_.cycle + kGroupOutputs - 1) / kGroupOutputs;
        for (int k0 = 0; k0 < std::min(groups, found); ++k0) {
            for (int k = k0; k < found;) {
                const int n0 = firsts[k];
                const int instances =
                    k + groups < found && cycles[firsts[k + groups]] == cycles[n0] ? 2 : 1;
                EmitGroup(n0, instances == 2 ? firsts[k + groups] : n0, instances, frames, cycles, second, left, right);
                k += instances * groups;
            }
        }
        if (monoSource_)
            std::copy(left, left + count, right);
    }

    int GroupSize(int cyclePosition) const
    {
        return std::min(kGroupOutputs, polyphase_.cycle - cyclePosition);
    }

    // The group at outputs n0 (and n1); a group cut short by the cycle's end
    // goes through scratch lanes, so its spare lanes overwrite no output.
    void EmitGroup(int n0, int n1, int instances, const std::int64_t* frames, const int* cycles, const float* second,
                   float* left, float* right)
    {
        const int c = cycles[n0];
        const auto g = static_cast<std::size_t>(c / kGroupOutputs);
        const int size = GroupSize(c);
        const int at[2] = {n0, n1};
        const std::uint32_t starts[2] = {Start(frames[n0]), Start(frames[n1])};
        float scratch[2][2][kGroupOutputs];
        float* outLeft[2];
        float* outRight[2];
        for (int i = 0; i < 2; ++i) {
            outLeft[i] = size < kGroupOutputs ? scratch[i][0] : left + at[i];
            outRight[i] = size < kGroupOutputs ? scratch[i][1] : right + at[i];
        }
        group_(polyphase_.columns.data() + polyphase_.offset[g], polyphase_.width[g], instances, starts, ring_[0],
               second, outLeft, outRight);
        if (size < kGroupOutputs) {
            for (int i = 0; i < instances; ++i) {
                std::copy(scratch[i][0], scratch[i][0] + size, left + at[i]);
                if (second != nullptr)
                    std::copy(scratch[i][1], scratch[i][1] + size, right + at[i]);
            }
        }
    }

    // Both copies of each frame in the rings (see ConverterState).
    static void PutRun(const unsigned char* first, std::ptrdiff_t firstBytes, const unsigned char* second,
                       std::ptrdiff_t secondBytes, std::int64_t count, float* __restrict left, float* __restrict right)
    {
        float* __restrict leftCopy = left + kRingFrames;
        float* __restrict rightCopy = right + kRingFrames;
        for (std::int64_t i = 0; i < count; ++i) {
            const float l = LoadF32(first + i * firstBytes);
            const float r = LoadF32(second + i * secondBytes);
            left[i] = leftCopy[i] = l;
            right[i] = rightCopy[i] = r;
        }
    }

    void Put(std::int64_t frame, float left, float right)
    {
        const std::size_t at = static_cast<std::size_t>(frame & (kRingFrames - 1));
        ring_[0][at] = ring_[0][at + kRingFrames] = left;
        ring_[1][at] = ring_[1][at + kRingFrames] = right;
    }

    const ConvertJob job_;
    const DotFloat dot_;
    const GroupDotFloat group_;
    const float* const kernel_;
    const Polyphase& polyphase_;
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
