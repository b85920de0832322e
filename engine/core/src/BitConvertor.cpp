#include "VxWaveCore/BitConvertor.h"

#include <cstdint>

#include "SampleIo.h"
#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/MixerVU.h"

namespace {

using namespace samples;

struct Layout {
    int sourceChannels;
    int destinationChannels;
    int destinationBytes;
};

// Conversion types 0..11 and 100..103; the rest convert nothing.
bool Decode(int type, Layout& layout)
{
    if (type >= 0 && type <= 11) {
        layout = {type / 6 + 1, type % 2 + 1, type % 6 / 2 + 1};
        return true;
    }
    if (type >= 100 && type <= 103) {
        layout = {(type - 100) / 2 + 1, (type - 100) % 2 + 1, 4};
        return true;
    }
    return false;
}

bool Supported(const WAVEFORMATEX& format)
{
    const int bits = format.wBitsPerSample;
    return (format.nChannels == 1 || format.nChannels == 2) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

template <int Bytes>
constexpr double kScale = Bytes == 1 ? 128.0 : Bytes == 2 ? 32767.0 : Bytes == 3 ? 8388607.0 : 2147483648.0;

template <int Bytes>
void Put(unsigned char* p, float v)
{
    StoreInt<Bytes>(p, TruncClip(v * kScale<Bytes>, kMinInt<Bytes>, kMaxInt<Bytes>));
}

}  // namespace

CBitConvertor::CBitConvertor() = default;

CBitConvertor::~CBitConvertor() = default;

void CBitConvertor::Reset(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int trimAndMeter,
                          int /*spare*/)
{
    m_dither.Set_BitWidth(destination ? destination->wBitsPerSample : 16);
    m_trimAndMeter = trimAndMeter;
    m_type = -1;
    if (!source || !destination || !Supported(*source) || !Supported(*destination))
        return;
    const int sc = source->nChannels;
    const int dc = destination->nChannels;
    const int sb = source->wBitsPerSample / 8;
    const int db = destination->wBitsPerSample / 8;
    if (sb == 4 && db == 4)
        m_type = dc + 2 * sc + 97;
    else if (sb == 4)
        m_type = dc + 2 * db + 6 * sc - 9;
    else
        m_type = sc + 2 * sb + 6 * dc + 3;
}

void CBitConvertor::ConvertBufferSample(char* destination, char* secondDestination, const float* left,
                                        const float* right, int frames, float* const* copy, int /*ignored*/)
{
    Layout layout;
    if (!Decode(m_type, layout) || !destination || !left || (layout.sourceChannels == 2 && !right))
        return;
    const bool stereoIn = layout.sourceChannels == 2;
    const bool stereoOut = layout.destinationChannels == 2;
    switch (layout.destinationBytes) {
    case 1:
        Convert<1>(destination, secondDestination, left, right, frames, copy, stereoIn, stereoOut);
        break;
    case 2:
        Convert<2>(destination, secondDestination, left, right, frames, copy, stereoIn, stereoOut);
        break;
    case 3:
        Convert<3>(destination, secondDestination, left, right, frames, copy, stereoIn, stereoOut);
        break;
    default:
        Convert<4>(destination, secondDestination, left, right, frames, copy, stereoIn, stereoOut);
        break;
    }
}

template <int Bytes>
void CBitConvertor::Convert(char* destination, char* secondDestination, const float* left, const float* right,
                            int frames, float* const* copy, bool stereoIn, bool stereoOut)
{
    const bool stereo = stereoIn && stereoOut;
    CFaderPan* trim = m_trimAndMeter ? wpGetFaderTrim() : nullptr;
    CMixerVU* meter = m_trimAndMeter ? wpGetMixerOutVU() : nullptr;
    float* copyLeft = copy ? copy[0] : nullptr;
    float* copyRight = copyLeft ? copy[1] : nullptr;
    auto* out = reinterpret_cast<unsigned char*>(destination);
    auto* outSecond = reinterpret_cast<unsigned char*>(secondDestination);

    for (int i = 0; i < frames; ++i) {
        // A frame is a pair when both sides are stereo, else one value.
        float frame[2];
        frame[0] = stereoIn && !stereoOut ? (left[i] + right[i]) * 0.5f : left[i];
        frame[1] = stereo ? right[i] : frame[0];
        if (trim) {
            trim->process(frame, frame);
            if (!stereo)
                frame[0] = frame[1] = (frame[0] + frame[1]) * 0.5f;
        }
        float dithered[2];
        m_dither.process(frame, dithered, stereo ? 2 : 1, 1);
        if (!stereo)
            dithered[1] = dithered[0];
        if (copyLeft) {
            copyLeft[i] = dithered[0];
            if (copyRight)
                copyRight[i] = dithered[1];
        }
        if (meter)
            meter->Process(dithered[0], dithered[1]);

        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * Bytes;
        if (outSecond) {
            Put<Bytes>(out + at, dithered[0]);
            Put<Bytes>(outSecond + at, dithered[1]);
        } else if (stereoOut) {
            Put<Bytes>(out + 2 * at, dithered[0]);
            Put<Bytes>(out + 2 * at + Bytes, dithered[1]);
        } else {
            Put<Bytes>(out + at, dithered[0]);
        }
    }
}

int CBitConvertor::IsInitialized() const
{
    return m_type != -1 ? 1 : 0;
}

int CBitConvertor::GetState() const
{
    return m_type;
}

void CBitConvertor::End()
{
    m_type = -1;
}
