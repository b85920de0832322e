#include "playbackdevices/AsioSampleConversion.h"

#include "playbackdevices/AsioDsdConversion.h"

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

std::int64_t Quantise(float value, const IntegerLayout& layout)
{
    const double scaled = static_cast<double>(value) * layout.scale;
    if (!(scaled > static_cast<double>(layout.low)))
        return layout.low;
    if (scaled >= static_cast<double>(layout.high))
        return layout.high;
    return static_cast<std::int64_t>(scaled);
}

// Little-endian bytes of the value; big-endian types store them reversed.
void StoreBytes(unsigned char* to, std::uint64_t value, int bytes, bool bigEndian)
{
    for (int i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned char>(value >> (8 * i));
        to[bigEndian ? bytes - 1 - i : i] = byte;
    }
}

std::uint64_t LoadBytes(const unsigned char* from, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(from[i]) << (8 * i);
    return value;
}

void StoreFloat(unsigned char* to, float value, bool bigEndian)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    StoreBytes(to, bits, 4, bigEndian);
}

void StoreDouble(unsigned char* to, double value, bool bigEndian)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    StoreBytes(to, bits, 8, bigEndian);
}

void ReverseInPlace(unsigned char* bytes, int count)
{
    std::reverse(bytes, bytes + count);
}

// One input sample, already in little-endian order, as a float of full scale 1.0.
float ReadInputSample(const unsigned char* sample, ASIOSampleType type)
{
    if (type == ASIOSTFloat32MSB || type == ASIOSTFloat32LSB) {
        float value = 0.0f;
        std::memcpy(&value, sample, sizeof(value));
        return value;
    }
    if (type == ASIOSTFloat64MSB || type == ASIOSTFloat64LSB) {
        double value = 0.0;
        std::memcpy(&value, sample, sizeof(value));
        return static_cast<float>(value);
    }
    IntegerLayout layout{};
    IntegerLayoutOf(type, &layout);
    const std::uint64_t raw = LoadBytes(sample, layout.bytes);
    const auto word = static_cast<std::uint32_t>(raw << (layout.bytes == 4 ? layout.shift : 32 - 8 * layout.bytes));
    return static_cast<float>(static_cast<std::int32_t>(word) * (1.0 / 2147483648.0));
}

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
    IntegerLayout layout{};
    IntegerLayoutOf(type, &layout);
    auto* leftBytes = static_cast<unsigned char*>(left);
    auto* rightBytes = static_cast<unsigned char*>(right);
    for (int frame = 0; frame < frames; ++frame) {
        const float sourceLeft = block[channels == 2 ? 2 * frame : frame];
        const float sourceRight = channels == 2 ? block[2 * frame + 1] : sourceLeft;
        float trimmed[2] = {sourceLeft, sourceRight};
        if (stage.trim)
            stage.trim->process(trimmed, trimmed);
        float processed[2] = {trimmed[0], trimmed[1]};
        if (!floating && stage.dither) {
            float shaped[2] = {trimmed[0], trimmed[1]};
            stage.dither->process(shaped, processed, channels, 1);
            if (channels == 1)
                processed[1] = processed[0];
        }
        if (stage.analyserLeft)
            stage.analyserLeft[frame] = processed[0];
        if (stage.analyserRight)
            stage.analyserRight[frame] = channels == 2 ? processed[1] : floating ? trimmed[1] : processed[0];
        if (stage.meter) {
            float meterRight = processed[1];
            if (channels == 1 && !floating)
                meterRight = type == ASIOSTInt16LSB ? processed[0] : sourceLeft;
            stage.meter->Process(processed[0], meterRight);
        }
        const float outLeft = processed[0];
        const float outRight = channels == 2 ? processed[1] : processed[0];
        unsigned char* toLeft = leftBytes + static_cast<std::ptrdiff_t>(frame) * sampleBytes;
        unsigned char* toRight = rightBytes + static_cast<std::ptrdiff_t>(frame) * sampleBytes;
        if (sampleBytes == 8) {
            StoreDouble(toLeft, outLeft, bigEndian);
            StoreDouble(toRight, outRight, bigEndian);
        } else if (floating) {
            StoreFloat(toLeft, outLeft, bigEndian);
            StoreFloat(toRight, outRight, bigEndian);
        } else {
            StoreBytes(toLeft, static_cast<std::uint64_t>(Quantise(outLeft, layout)), sampleBytes, bigEndian);
            StoreBytes(toRight, static_cast<std::uint64_t>(Quantise(outRight, layout)), sampleBytes, bigEndian);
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
    for (int frame = 0; frame < frames; ++frame) {
        unsigned char* fromLeft = leftBytes + static_cast<std::ptrdiff_t>(frame) * sampleBytes;
        unsigned char* fromRight = rightBytes + static_cast<std::ptrdiff_t>(frame) * sampleBytes;
        if (bigEndian) {
            ReverseInPlace(fromLeft, sampleBytes);
            ReverseInPlace(fromRight, sampleBytes);
        }
        float pair[2] = {ReadInputSample(fromLeft, type), ReadInputSample(fromRight, type)};
        if (inputFader)
            inputFader->process(pair, pair);
        output[2 * frame] = std::clamp(pair[0], -1.0f, 1.0f);
        output[2 * frame + 1] = std::clamp(pair[1], -1.0f, 1.0f);
    }
}
