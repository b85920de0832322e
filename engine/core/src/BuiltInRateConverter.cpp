#include <algorithm>
#include <cmath>
#include <new>

#include "RateConverterState.h"

namespace rateconv {
namespace {

bool IsIntBits(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool UsableFormat(const WAVEFORMATEX& format)
{
    return format.nSamplesPerSec > 0 && (format.nChannels == 1 || format.nChannels == 2);
}

// Fills the job from the record; false when the record cannot be served
// safely (missing buffers, negative sizes, widths the form cannot take).
bool MakeJob(const FFC_CALLBACKINFO& info, const ConverterState& state, const WAVEFORMATEX& source,
             const WAVEFORMATEX& destination, bool drain, ConvertJob& job)
{
    if (state.floatForm ? source.wBitsPerSample != 32 || destination.wBitsPerSample != 32
                        : !IsIntBits(source.wBitsPerSample) || !IsIntBits(destination.wBitsPerSample))
        return false;
    if (!(std::isfinite(info.dRatio) && info.dRatio > 0.0))
        return false;
    if (info.nSrcBytes < 0 || info.nDstBytes < 0 || (info.nSrcBytes > 0 && info.lpSrc == nullptr) ||
        (info.nDstBytes > 0 && info.lpDst == nullptr))
        return false;

    job.inChannels = source.nChannels;
    job.inBytes = source.wBitsPerSample / 8;
    job.inFirst = static_cast<const unsigned char*>(info.lpSrc);
    job.inSecond = job.inChannels == 2 ? static_cast<const unsigned char*>(info.lpSrc2) : nullptr;
    job.inFrames = info.nSrcBytes / (job.inBytes * job.inChannels);

    job.outChannels = destination.nChannels;
    job.outBytes = destination.wBitsPerSample / 8;
    job.outFirst = static_cast<unsigned char*>(info.lpDst);
    job.outSecond = job.outChannels == 2 ? static_cast<unsigned char*>(info.lpDst2) : nullptr;
    job.outFrames = info.nDstBytes / (job.outBytes * job.outChannels);

    job.sourceRate = static_cast<int>(source.nSamplesPerSec);
    job.destinationRate = static_cast<int>(destination.nSamplesPerSec);
    job.ratio = info.dRatio;
    job.step = static_cast<double>(source.nSamplesPerSec) / destination.nSamplesPerSec * info.dRatio;
    job.drain = drain;
    return std::isfinite(job.step) && job.step > 0.0;
}

int Convert(FFC_CALLBACKINFO& info, bool drain)
{
    info.nDstProduced = 0;
    auto* state = static_cast<ConverterState*>(info.lpState);
    if (state == nullptr || info.lpSrcFormat == nullptr || info.lpDstFormat == nullptr)
        return 0;
    const WAVEFORMATEX source = *info.lpSrcFormat;
    const WAVEFORMATEX destination = *info.lpDstFormat;
    if (!UsableFormat(source) || !UsableFormat(destination))
        return 0;
    if (!state->tablesBuilt && !BuildTables(*state, source, destination))
        return 0;

    ConvertJob job;
    if (!MakeJob(info, *state, source, destination, drain, job))
        return 0;
    const ConvertResult result = state->floatForm ? ConvertFloatForm(*state, job) : ConvertIntForm(*state, job);
    info.nDstProduced = static_cast<std::int32_t>(result.framesOut * job.outBytes * job.outChannels);
    info.bDone = 1;
    // Input left over for lack of output room is lost: say so.
    return result.inputDropped ? 0 : 1;
}

}  // namespace

int BuiltInCommand(FFC_CALLBACKINFO& info)
{
    switch (info.nCommand) {
    case FFC_CREATE: {
        auto* state = new (std::nothrow) ConverterState;
        if (state == nullptr)
            return 0;
        state->pointsMode = info.wPointsMode;
        state->points = std::min<std::uint16_t>(info.wPoints, kMaxPoints);
        info.lpState = state;
        return 1;
    }
    case FFC_CONVERT:
        return Convert(info, false);
    case FFC_CONVERT_AND_DRAIN:
        return Convert(info, true);
    case FFC_DESTROY:
        delete static_cast<ConverterState*>(info.lpState);
        info.lpState = nullptr;
        return 1;
    default:
        return 0;
    }
}

}  // namespace rateconv
