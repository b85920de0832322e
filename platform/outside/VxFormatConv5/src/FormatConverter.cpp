#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "FloatSamples.h"
#include "VxFormatConv5/VxFormatConv5.h"

namespace formatconv {
namespace {

// One stream: the resampler runs at the source's channel count on
// interleaved floats; channel mixing and sample widths are done around it.
struct Stream {
    soxr_t resampler = nullptr;
    bool isFloat = false;
    int channels = 0;
    std::vector<float> in;
    std::vector<float> out;

    ~Stream()
    {
        if (resampler != nullptr)
            soxr_delete(resampler);
    }
};

struct Side {
    int channels;
    int bytes;
    std::ptrdiff_t frameBytes;  // step between frames in the first buffer
    std::ptrdiff_t secondOffset;  // from a frame's first sample to its second
    bool planes;
};

bool UsableFormat(const WAVEFORMATEX* format)
{
    if (format == nullptr || format->nSamplesPerSec == 0 || (format->nChannels != 1 && format->nChannels != 2))
        return false;
    const int bits = format->wBitsPerSample;
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

Side Layout(const WAVEFORMATEX& format, const void* second)
{
    Side side;
    side.channels = format.nChannels;
    side.bytes = format.wBitsPerSample / 8;
    side.planes = side.channels == 2 && second != nullptr;
    side.frameBytes = side.planes ? side.bytes : side.bytes * side.channels;
    side.secondOffset = side.bytes;
    return side;
}

bool Start(Stream& stream, const WAVEFORMATEX& source, const WAVEFORMATEX& destination, double ratio)
{
    stream.isFloat = source.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    stream.channels = source.nChannels;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    stream.resampler = soxr_create(source.nSamplesPerSec * ratio, destination.nSamplesPerSec, stream.channels, &error,
                                   &io, &quality, &runtime);
    return error == nullptr && stream.resampler != nullptr;
}

void ReadInput(Stream& stream, const FFC_CALLBACKINFO& info, const Side& in, std::size_t frames)
{
    const auto* first = static_cast<const unsigned char*>(info.lpSrc);
    const auto* second = static_cast<const unsigned char*>(info.lpSrc2);
    stream.in.resize(frames * in.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const unsigned char* frame = first + i * in.frameBytes;
        stream.in[i * in.channels] = LoadSample(frame, in.bytes, stream.isFloat);
        if (in.channels == 2) {
            const unsigned char* right = in.planes ? second + i * in.bytes : frame + in.secondOffset;
            stream.in[i * 2 + 1] = LoadSample(right, in.bytes, stream.isFloat);
        }
    }
}

void WriteOutput(const Stream& stream, const FFC_CALLBACKINFO& info, const Side& out, std::size_t frames)
{
    auto* first = static_cast<unsigned char*>(info.lpDst);
    auto* second = static_cast<unsigned char*>(info.lpDst2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = stream.out[i * stream.channels];
        const float right = stream.channels == 2 ? stream.out[i * 2 + 1] : left;
        unsigned char* frame = first + i * out.frameBytes;
        if (out.channels == 1) {
            StoreSample(frame, out.bytes, stream.isFloat, (left + right) * 0.5f);
        } else {
            StoreSample(frame, out.bytes, stream.isFloat, left);
            StoreSample(out.planes ? second + i * out.bytes : frame + out.secondOffset, out.bytes, stream.isFloat,
                        right);
        }
    }
}

int Convert(FFC_CALLBACKINFO& info, bool drain)
{
    info.nDstProduced = 0;
    auto* stream = static_cast<Stream*>(info.lpState);
    if (stream == nullptr || !UsableFormat(info.lpSrcFormat) || !UsableFormat(info.lpDstFormat))
        return 0;
    const WAVEFORMATEX source = *info.lpSrcFormat;
    const WAVEFORMATEX destination = *info.lpDstFormat;
    if (!(std::isfinite(info.dRatio) && info.dRatio > 0.0) || info.nSrcBytes < 0 || info.nDstBytes < 0 ||
        (info.nSrcBytes > 0 && info.lpSrc == nullptr) || (info.nDstBytes > 0 && info.lpDst == nullptr))
        return 0;
    if (stream->resampler == nullptr && !Start(*stream, source, destination, info.dRatio))
        return 0;
    // The resampler keeps its channel count and form for the stream's life.
    const bool isFloat = source.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    if (source.nChannels != stream->channels || isFloat != stream->isFloat ||
        (isFloat && (source.wBitsPerSample != 32 || destination.wBitsPerSample != 32)))
        return 0;

    const Side in = Layout(source, info.lpSrc2);
    const Side out = Layout(destination, info.lpDst2);
    const std::size_t inFrames = static_cast<std::size_t>(info.nSrcBytes / (in.bytes * in.channels));
    const std::size_t room = static_cast<std::size_t>(info.nDstBytes / (out.bytes * out.channels));

    try {
        ReadInput(*stream, info, in, inFrames);
        stream->out.resize(std::max<std::size_t>(room, 1) * stream->channels);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Input is always taken whole (no idone); what does not fit stays inside.
    static const float kNoInput = 0.0f;
    const float* input = inFrames > 0 ? stream->in.data() : &kNoInput;
    std::size_t done = 0;
    if (soxr_process(stream->resampler, input, inFrames, nullptr, stream->out.data(), room, &done) != nullptr)
        return 0;
    while (drain && done < room) {
        std::size_t more = 0;
        if (soxr_process(stream->resampler, nullptr, 0, nullptr, stream->out.data() + done * stream->channels,
                         room - done, &more) != nullptr)
            return 0;
        if (more == 0)
            break;
        done += more;
    }
    WriteOutput(*stream, info, out, done);
    info.nDstProduced = static_cast<std::int32_t>(done * out.bytes * out.channels);
    info.bDone = 1;
    return 1;
}

}  // namespace
}  // namespace formatconv

extern "C" int wvFormatConverterCallbackFunc(FFC_CALLBACKINFO* info)
{
    using namespace formatconv;
    if (info == nullptr)
        return 0;
    switch (info->nCommand) {
    case 2:
        info->lpState = new (std::nothrow) Stream;
        return info->lpState != nullptr ? 1 : 0;
    case 0:
        return Convert(*info, false);
    case 1:
        return Convert(*info, true);
    case 3:
        delete static_cast<Stream*>(info->lpState);
        info->lpState = nullptr;
        return 1;
    default:
        return 0;
    }
}

extern "C" int wvGetIPPoints(int)
{
    return 512;
}
