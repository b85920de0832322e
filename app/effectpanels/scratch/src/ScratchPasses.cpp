#include "effectpanels/ScratchPasses.h"

namespace {

constexpr std::int64_t kSampleZero = CSplineFilter::kInputIndex + CSplineFilter::kOrigin;
constexpr int kShifts[ScratchWork::kPasses] = {0, 1, 2, 4, 8};

} // namespace

unsigned long long ScratchWork::SpaceNeeded(std::int64_t length)
{
    CSplineFilter f;
    f.Configure(length);
    return 4ULL * (f.AllLevelFloats() + 2ULL * f.ChannelFloats()) + 2000000ULL;
}

MappedFloats::Result ScratchWork::AllocateChannels(int count)
{
    ReleaseAll();
    for (int c = 0; c < count; ++c) {
        const std::string path = names_();
        const MappedFloats::Result r = path.empty() ? MappedFloats::Result::CannotCreate
                                                    : channels_[static_cast<std::size_t>(c)].Create(
                                                          path, filter_.ChannelFloats());
        if (r != MappedFloats::Result::Ok) {
            ReleaseAll();
            return r;
        }
    }
    channelCount_ = count;
    return MappedFloats::Result::Ok;
}

MappedFloats::Result ScratchWork::AllocateLevels()
{
    ReleaseLevels();
    for (int b = 0; b < 9; ++b) {
        // 0..4 the approximations, 5..8 the details of levels 1..4.
        const int level = b < 5 ? b : b - 4;
        const std::string path = names_();
        const MappedFloats::Result r = path.empty() ? MappedFloats::Result::CannotCreate
                                                    : levels_[static_cast<std::size_t>(b)].Create(
                                                          path, filter_.LevelFloats(level));
        if (r != MappedFloats::Result::Ok) {
            ReleaseLevels();
            return r;
        }
    }
    return MappedFloats::Result::Ok;
}

void ScratchWork::ReleaseLevels()
{
    for (MappedFloats& b : levels_)
        b.Release();
}

void ScratchWork::ReleaseAll()
{
    ReleaseLevels();
    for (MappedFloats& b : channels_)
        b.Release();
    channelCount_ = 0;
}

void ScratchWork::SetInput(int channel, std::int64_t n, float value)
{
    const MappedFloats& b = channels_[static_cast<std::size_t>(channel)];
    const std::int64_t at = n + kSampleZero;
    if (b.Data() && at >= 0 && static_cast<std::size_t>(at) < b.Count())
        b.Data()[at] = value;
}

float ScratchWork::Output(int channel, std::int64_t n) const
{
    const MappedFloats& b = channels_[static_cast<std::size_t>(channel)];
    const std::int64_t at = n + kSampleZero;
    return b.Data() && at >= 0 && static_cast<std::size_t>(at) < b.Count() ? b.Data()[at] : 0.0f;
}

bool ScratchWork::Run(const ScratchSettings& settings, ScratchProgress* progress)
{
    SplineLevels levels;
    for (int j = 0; j <= 4; ++j)
        levels.approx[j] = levels_[static_cast<std::size_t>(j)].Data();
    for (int j = 1; j <= 4; ++j)
        levels.detail[j] = levels_[static_cast<std::size_t>(4 + j)].Data();
    const int passes = settings.multiple ? kPasses : 1;
    for (int c = 0; c < channelCount_; ++c) {
        for (int p = 0; p < passes; ++p) {
            if (progress && !progress->Pass(c, p + 1, passes))
                return false;
            float* base = channels_[static_cast<std::size_t>(c)].Data() + kShifts[p];
            if (!filter_.Run(base, levels, settings.thresholdDb, settings.depthDb, progress))
                return false;
        }
    }
    return true;
}
