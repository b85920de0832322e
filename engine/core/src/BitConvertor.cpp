#include "VxWaveCore/BitConvertor.h"

#include <cstdint>
#include <cstring>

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

// n samples to integers every `stride` samples of the destination.
template <int Bytes>
QA_VECTOR_KERNEL void Store(unsigned char* p, int stride, const float* v, int n)
{
    for (int i = 0; i < n; ++i)
        StoreInt<Bytes>(p + static_cast<std::ptrdiff_t>(i) * stride * Bytes,
                        TruncClip(v[i] * kScale<Bytes>, kMinInt<Bytes>, kMaxInt<Bytes>));
}

template <int Bytes>
QA_VECTOR_KERNEL void StorePairs(unsigned char* p, const float* left, const float* right, int n)
{
    if constexpr (Bytes == 2) {
        // A 16-bit pair is one little-endian 32-bit word: whole-word stores
        // let the loop vectorise.
        for (int i = 0; i < n; ++i) {
            const auto l = static_cast<std::uint16_t>(TruncClip(left[i] * kScale<2>, kMinInt<2>, kMaxInt<2>));
            const auto r = static_cast<std::uint16_t>(TruncClip(right[i] * kScale<2>, kMinInt<2>, kMaxInt<2>));
            const std::uint32_t word = l | static_cast<std::uint32_t>(r) << 16;
            std::memcpy(p + static_cast<std::ptrdiff_t>(i) * 4, &word, 4);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        StoreInt<Bytes>(p + static_cast<std::ptrdiff_t>(i) * 2 * Bytes,
                        TruncClip(left[i] * kScale<Bytes>, kMinInt<Bytes>, kMaxInt<Bytes>));
        StoreInt<Bytes>(p + static_cast<std::ptrdiff_t>(i) * 2 * Bytes + Bytes,
                        TruncClip(right[i] * kScale<Bytes>, kMinInt<Bytes>, kMaxInt<Bytes>));
    }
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

    // Chunks keep the per-sample steps in separate loops the compiler can
    // vectorise; only the dither's feedback runs sample by sample.
    constexpr int kChunk = 256;
    float first[kChunk], second[kChunk], ditheredFirst[kChunk], ditheredSecond[kChunk];
    for (int base = 0; base < frames; base += kChunk) {
        const int n = frames - base < kChunk ? frames - base : kChunk;
        const float* l = left + base;
        const float* r = right ? right + base : nullptr;
        // A frame is a pair when both sides are stereo, else one value.
        // Without a trim or a mix the dither reads the planes in place.
        const float* a = l;
        const float* b = stereo ? r : nullptr;
        if (stereoIn && !stereoOut) {
            for (int i = 0; i < n; ++i)
                first[i] = (l[i] + r[i]) * 0.5f;
            a = first;
        }
        if (trim) {
            for (int i = 0; i < n; ++i) {
                float frame[2] = {a[i], stereo ? b[i] : a[i]};
                trim->process(frame, frame);
                if (stereo)
                    second[i] = frame[1];
                first[i] = stereo ? frame[0] : (frame[0] + frame[1]) * 0.5f;
            }
            a = first;
            b = stereo ? second : nullptr;
        }
        m_dither.ProcessBlock(a, b, ditheredFirst, ditheredSecond, n, stereo ? 2 : 1);
        const float* outRight = stereo ? ditheredSecond : ditheredFirst;
        if (copyLeft) {
            for (int i = 0; i < n; ++i)
                copyLeft[base + i] = ditheredFirst[i];
            if (copyRight) {
                for (int i = 0; i < n; ++i)
                    copyRight[base + i] = outRight[i];
            }
        }
        if (meter) {
            for (int i = 0; i < n; ++i)
                meter->Process(ditheredFirst[i], outRight[i]);
        }
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(base) * Bytes;
        if (outSecond) {
            Store<Bytes>(out + at, 1, ditheredFirst, n);
            Store<Bytes>(outSecond + at, 1, outRight, n);
        } else if (stereoOut) {
            StorePairs<Bytes>(out + 2 * at, ditheredFirst, outRight, n);
        } else {
            Store<Bytes>(out + at, 1, ditheredFirst, n);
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
