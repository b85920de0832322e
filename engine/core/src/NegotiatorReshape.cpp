#include "NegotiatorReshape.h"

#include <algorithm>
#include <cstring>

#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/SampleMixCopy.h"

namespace negotiate {

namespace {

// Frames per pass through the stack buffers of the layout adapters.
constexpr int kChunkFrames = 256;

unsigned char* U8(char* p)
{
    return reinterpret_cast<unsigned char*>(p);
}

float* F32(char* p)
{
    return reinterpret_cast<float*>(p);
}

bool Planar(Span span, const WAVEFORMATEX& format)
{
    return span.second && format.nChannels == 2;
}

// Integer to integer or float to float: the interleaved converter, with
// planes gathered before it and scattered after it as needed.
void ReshapeSameKind(const WAVEFORMATEX& from, Span in, const WAVEFORMATEX& to, Span out, int frames)
{
    const int isFloat = IsFloat(from) ? 1 : 0;
    if (!Planar(in, from) && !Planar(out, to)) {
        ChangeBitSizeAndChannels(U8(out.first), to.nChannels, to.wBitsPerSample, isFloat, U8(in.first),
                                 from.nChannels, from.wBitsPerSample, isFloat, frames);
        MirrorMono(out, to, frames);
        return;
    }
    alignas(16) char gathered[kChunkFrames * 8];
    alignas(16) char converted[kChunkFrames * 8];
    for (int done = 0; done < frames; done += kChunkFrames) {
        const int n = std::min(kChunkFrames, frames - done);
        Span src = Advance(in, from, done);
        Span dst = Advance(out, to, done);
        const char* interleaved = src.first;
        if (Planar(src, from)) {
            LDataRDataAndCopyMemory(from.wBitsPerSample, gathered, src.first, src.second, n);
            interleaved = gathered;
        }
        char* target = Planar(dst, to) ? converted : dst.first;
        ChangeBitSizeAndChannels(U8(target), to.nChannels, to.wBitsPerSample, isFloat,
                                 reinterpret_cast<const unsigned char*>(interleaved), from.nChannels,
                                 from.wBitsPerSample, isFloat, n);
        if (Planar(dst, to)) {
            OneChannelCopyMemory(0, 2, to.wBitsPerSample, dst.first, converted, n);
            OneChannelCopyMemory(1, 2, to.wBitsPerSample, dst.second, converted, n);
        } else {
            MirrorMono(dst, to, n);
        }
    }
}

}  // namespace

bool IsFloat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
}

bool Supported(const WAVEFORMATEX& format)
{
    if (format.nChannels != 1 && format.nChannels != 2)
        return false;
    if (IsFloat(format))
        return format.wBitsPerSample == 32;
    const int bits = format.wBitsPerSample;
    return format.wFormatTag == WAVE_FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

Span Advance(Span span, const WAVEFORMATEX& format, int frames)
{
    if (!span.second)
        return {span.first ? span.first + static_cast<std::ptrdiff_t>(frames) * format.nBlockAlign : nullptr,
                nullptr};
    const std::ptrdiff_t step = static_cast<std::ptrdiff_t>(frames) * (format.wBitsPerSample / 8);
    return {span.first + step, span.second + step};
}

void MirrorMono(Span out, const WAVEFORMATEX& format, int frames)
{
    if (out.second && format.nChannels == 1 && frames > 0)
        std::memcpy(out.second, out.first, static_cast<std::size_t>(frames) * format.nBlockAlign);
}

void Reshape(const WAVEFORMATEX& from, Span in, const WAVEFORMATEX& to, Span out, int frames)
{
    if (frames <= 0 || !in.first || !out.first)
        return;
    const bool fromFloat = IsFloat(from);
    const bool toFloat = IsFloat(to);
    if (fromFloat && !toFloat) {
        ChangeAsioFloatToInt(U8(out.first), U8(out.second), to.nChannels, to.wBitsPerSample, F32(in.first),
                             F32(in.second), from.nChannels, frames);
    } else if (!fromFloat && toFloat) {
        ChangeIntToAsioFloat(F32(out.first), F32(out.second), to.nChannels, U8(in.first), U8(in.second),
                             from.nChannels, from.wBitsPerSample, frames);
    } else {
        ReshapeSameKind(from, in, to, out, frames);
    }
}

void BitConvert(CBitConvertor& convertor, const WAVEFORMATEX& from, Span in, Span out, const WAVEFORMATEX& to,
                int frames, float* const* copy)
{
    if (frames <= 0 || !in.first || !out.first)
        return;
    if (!Planar(in, from) && from.nChannels == 2) {
        alignas(16) float left[kChunkFrames];
        alignas(16) float right[kChunkFrames];
        const float* source = F32(in.first);
        for (int done = 0; done < frames; done += kChunkFrames) {
            const int n = std::min(kChunkFrames, frames - done);
            for (int i = 0; i < n; ++i) {
                left[i] = source[2 * (done + i)];
                right[i] = source[2 * (done + i) + 1];
            }
            float* const copyAt[2] = {copy && copy[0] ? copy[0] + done : nullptr,
                                      copy && copy[1] ? copy[1] + done : nullptr};
            Span dst = Advance(out, to, done);
            convertor.ConvertBufferSample(dst.first, dst.second, left, right, n, copyAt, 0);
        }
        return;
    }
    const float* left = F32(in.first);
    const float* right = from.nChannels == 2 ? F32(in.second) : left;
    convertor.ConvertBufferSample(out.first, out.second, left, right, frames, copy, 0);
}

}  // namespace negotiate
