#include "playbackdevices/AsioSampleConversion.h"

#include "playbackdevices/AsioDsdConversion.h"

#include "AsioSampleKernels.h"

#include "VxWaveCore/Dither.h"
#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/MixerVU.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct IntegerLayout {
    int bytes;   // in the driver buffer
    double scale;
    std::int64_t low;
    std::int64_t high;
    int shift;   // left shift of the value inside a 32-bit container when read back
};

bool IntegerLayoutOf(ASIOSampleType type, IntegerLayout* layout)
{
    switch (type) {
    case ASIOSTInt16MSB:
    case ASIOSTInt16LSB:
        *layout = {2, 32767.0, -32768, 32767, 16};
        return true;
    case ASIOSTInt24MSB:
    case ASIOSTInt24LSB:
        *layout = {3, 8388607.0, -8388608, 8388607, 8};
        return true;
    case ASIOSTInt32MSB:
    case ASIOSTInt32LSB:
        *layout = {4, 2147483648.0, INT32_MIN, INT32_MAX, 0};
        return true;
    case ASIOSTInt32MSB16:
    case ASIOSTInt32LSB16:
        *layout = {4, 32767.0, -32768, 32767, 16};
        return true;
    case ASIOSTInt32MSB18:
    case ASIOSTInt32LSB18:
        *layout = {4, 131071.0, -131072, 131071, 14};
        return true;
    case ASIOSTInt32MSB20:
    case ASIOSTInt32LSB20:
        *layout = {4, 524287.0, -524288, 524287, 12};
        return true;
    case ASIOSTInt32MSB24:
    case ASIOSTInt32LSB24:
        *layout = {4, 8388607.0, -8388608, 8388607, 8};
        return true;
    default:
        return false;
    }
}

// The sample layout of a PCM type the kernels write and read.
asiokernels::Layout KernelLayout(ASIOSampleType type, int sampleBytes)
{
    if (IsAsioFloatType(type))
        return sampleBytes == 8 ? asiokernels::Layout::Float64 : asiokernels::Layout::Float32;
    return sampleBytes == 2 ? asiokernels::Layout::Int16
           : sampleBytes == 3 ? asiokernels::Layout::Int24
                              : asiokernels::Layout::Int32;
}

// Frames converted at a time, in planes on the stack.
constexpr int kChunk = 256;

} // namespace

int AsioSampleBytes(ASIOSampleType type)
{
    IntegerLayout layout{};
    if (IntegerLayoutOf(type, &layout))
        return layout.bytes;
    if (type == ASIOSTFloat32MSB || type == ASIOSTFloat32LSB)
        return 4;
    if (type == ASIOSTFloat64MSB || type == ASIOSTFloat64LSB)
        return 8;
    return IsAsioDsdType(type) ? 1 : 0;
}

bool IsAsioFloatType(ASIOSampleType type)
{
    return type == ASIOSTFloat32MSB || type == ASIOSTFloat32LSB || type == ASIOSTFloat64MSB ||
           type == ASIOSTFloat64LSB;
}

bool IsAsioBigEndianType(ASIOSampleType type)
{
    return (type >= ASIOSTInt16MSB && type <= ASIOSTFloat64MSB) || (type >= ASIOSTInt32MSB16 && type <= ASIOSTInt32MSB24);
}

int GetAsioSampleFormat(ASIOSampleType type, int* bits, int* isFloat)
{
    *isFloat = 0;
    if (IsAsioDsdType(type)) {
        *bits = 8;
        return 1;
    }
    switch (type) {
    case ASIOSTInt32MSB18:
    case ASIOSTInt32LSB18:
        *bits = 18;
        return 1;
    case ASIOSTInt32MSB20:
    case ASIOSTInt32LSB20:
        *bits = 20;
        return 1;
    case ASIOSTFloat32MSB:
    case ASIOSTFloat32LSB:
        *bits = 32;
        *isFloat = 1;
        return 1;
    case ASIOSTFloat64MSB:
    case ASIOSTFloat64LSB:
        *bits = 64;
        *isFloat = 1;
        return 1;
    default:
        break;
    }
    IntegerLayout layout{};
    if (!IntegerLayoutOf(type, &layout))
        return 0;
    *bits = layout.scale == 32767.0 ? 16 : layout.scale == 8388607.0 ? 24 : 32;
    return 1;
}

void AsioProcessBlock(const float* block, void* left, void* right, int channels, int frames, ASIOSampleType type,
                      const AsioOutputStage& stage)
{
    const int sampleBytes = AsioSampleBytes(type);
    if (sampleBytes == 0 || IsAsioDsdType(type) || (channels != 1 && channels != 2))
        return;
    const bool floating = IsAsioFloatType(type);
    const bool bigEndian = IsAsioBigEndianType(type);
    const asiokernels::Layout layout = KernelLayout(type, sampleBytes);
    IntegerLayout integer{};
    IntegerLayoutOf(type, &integer);
    const asiokernels::IntegerRange range{integer.scale, static_cast<double>(integer.low),
                                          static_cast<double>(integer.high)};
    const bool stereo = channels == 2;
    // A one-channel integer stream meters its source on the right, except in
    // 16-bit little endian.
    const bool meterSource = !stereo && !floating && type != ASIOSTInt16LSB;
    auto* leftBytes = static_cast<unsigned char*>(left);
    auto* rightBytes = static_cast<unsigned char*>(right);
    float source[2][kChunk];
    float trimmed[2][kChunk];
    float processed[2][kChunk];
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        const float* from = block + static_cast<std::ptrdiff_t>(done) * channels;
        if (stereo) {
            for (int i = 0; i < n; ++i) {
                source[0][i] = from[2 * i];
                source[1][i] = from[2 * i + 1];
            }
        } else {
            std::copy(from, from + n, source[0]);
            std::copy(from, from + n, source[1]);
        }
        if (stage.trim)
            stage.trim->ProcessBlock(source[0], source[1], trimmed[0], trimmed[1], n);
        else
            for (int c = 0; c < 2; ++c)
                std::copy(source[c], source[c] + n, trimmed[c]);
        // One channel quantises its left value and plays it on both sides.
        const float* outLeft = trimmed[0];
        const float* outRight = stereo ? trimmed[1] : trimmed[0];
        const float* analyserRight = trimmed[1];
        if (!floating && stage.dither) {
            stage.dither->ProcessBlock(trimmed[0], trimmed[1], processed[0], processed[1], n, channels);
            outLeft = processed[0];
            outRight = stereo ? processed[1] : processed[0];
            analyserRight = outRight;
        } else if (!floating) {
            analyserRight = outRight;
        }
        if (stage.analyserLeft)
            std::copy(outLeft, outLeft + n, stage.analyserLeft + done);
        if (stage.analyserRight)
            std::copy(analyserRight, analyserRight + n, stage.analyserRight + done);
        if (stage.meter)
            stage.meter->ProcessBlock(outLeft, meterSource ? source[0] : stereo || floating ? analyserRight : outLeft, n);
        unsigned char* toLeft = leftBytes + static_cast<std::ptrdiff_t>(done) * sampleBytes;
        unsigned char* toRight = rightBytes + static_cast<std::ptrdiff_t>(done) * sampleBytes;
        if (floating) {
            asiokernels::StoreFloats(outLeft, n, layout, bigEndian, toLeft);
            asiokernels::StoreFloats(outRight, n, layout, bigEndian, toRight);
        } else {
            asiokernels::StoreIntegers(outLeft, n, range, layout, bigEndian, toLeft);
            asiokernels::StoreIntegers(outRight, n, range, layout, bigEndian, toRight);
        }
    }
}

void ConvertAsioInputToFloat(void* left, void* right, int frames, float* output, ASIOSampleType type,
                             CFaderPan* inputFader)
{
    auto* leftBytes = static_cast<unsigned char*>(left);
    auto* rightBytes = static_cast<unsigned char*>(right);
    if (IsAsioDsdType(type)) {
        auto* bytes = reinterpret_cast<unsigned char*>(output);
        for (int frame = 0; frame < frames; ++frame) {
            bytes[2 * frame] = leftBytes[frame];
            bytes[2 * frame + 1] = rightBytes[frame];
        }
        return;
    }
    const int sampleBytes = AsioSampleBytes(type);
    if (sampleBytes == 0)
        return;
    const bool bigEndian = IsAsioBigEndianType(type);
    const asiokernels::Layout layout = KernelLayout(type, sampleBytes);
    IntegerLayout integer{};
    IntegerLayoutOf(type, &integer);
    float pair[2][kChunk];
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(done) * sampleBytes;
        asiokernels::LoadSamples(leftBytes + at, n, layout, bigEndian, integer.shift, pair[0]);
        asiokernels::LoadSamples(rightBytes + at, n, layout, bigEndian, integer.shift, pair[1]);
        if (inputFader)
            inputFader->ProcessBlock(pair[0], pair[1], pair[0], pair[1], n);
        float* to = output + 2 * static_cast<std::ptrdiff_t>(done);
        for (int i = 0; i < n; ++i) {
            to[2 * i] = std::clamp(pair[0][i], -1.0f, 1.0f);
            to[2 * i + 1] = std::clamp(pair[1][i], -1.0f, 1.0f);
        }
    }
}
