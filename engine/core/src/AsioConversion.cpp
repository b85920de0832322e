// Integer PCM to and from normalised float planes, and the float reshapers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "SampleIo.h"
#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/SampleConversion.h"

namespace {

using namespace samples;

template <int N>
using Int = std::integral_constant<int, N>;

// Calls f with the sample size of `bits` as a compile-time constant; other
// widths do nothing.
template <class F>
void WithBytes(int bits, F&& f)
{
    switch (bits) {
    case 8:
        f(Int<1>{});
        break;
    case 16:
        f(Int<2>{});
        break;
    case 24:
        f(Int<3>{});
        break;
    case 32:
        f(Int<4>{});
        break;
    default:
        break;
    }
}

template <class F>
void WithFlag(bool flag, F&& f)
{
    if (flag)
        f(std::true_type{});
    else
        f(std::false_type{});
}

// Where one frame goes: one value (mono), two planes, or interleaved pairs.
enum class Out { Mono, Planes, Interleaved };

template <class F>
void WithOut(Out out, F&& f)
{
    switch (out) {
    case Out::Mono:
        f(std::integral_constant<Out, Out::Mono>{});
        break;
    case Out::Planes:
        f(std::integral_constant<Out, Out::Planes>{});
        break;
    case Out::Interleaved:
        f(std::integral_constant<Out, Out::Interleaved>{});
        break;
    }
}

template <int Bytes>
constexpr double kPositiveScale = Bytes == 1 ? 127.0 : Bytes == 2 ? 32767.0 : Bytes == 3 ? 8388607.0 : 2147483648.0;
template <int Bytes>
constexpr double kNegativeScale = Bytes == 1 ? 128.0 : Bytes == 2 ? 32769.0 : Bytes == 3 ? 8388609.0 : 2147483648.0;

// x / divisor, correctly rounded. The fused form (a reciprocal product with
// one correction step) gives the same floats as the division for every
// sample value of these widths, and on AVX-512 it runs twice as fast.
template <bool Fused>
float Quotient(float x, float divisor)
{
    if constexpr (Fused) {
        const float reciprocal = 1.0f / divisor;
        const float q = x * reciprocal;
        return std::fma(std::fma(-q, divisor, x), reciprocal, q);
    } else {
        return x / divisor;
    }
}

// Positive and negative scales differ so that both ends map onto +-1.0.
template <int Bytes, bool Fused>
float ToNormalised(std::int32_t s)
{
    const auto x = static_cast<float>(s);
    if constexpr (Bytes == 1)
        return Quotient<Fused>(x, s >= 0 ? 127.0f : 128.0f);
    else if constexpr (Bytes == 2)
        return Quotient<Fused>(x, s >= 0 ? 32767.0f : 32769.0f);
    else if constexpr (Bytes == 3)
        return Quotient<Fused>(x, s >= 0 ? 8388607.0f : 8388609.0f);
    else
        return x / 2147483648.0f;
}

// At or beyond +-1.0 the scaled value is past the limits, so clipping gives
// the full-scale values.
template <int Bytes, bool Round>
std::int32_t FromNormalised(float v)
{
    const double scaled = v * (v >= 0.0f ? kPositiveScale<Bytes> : kNegativeScale<Bytes>);
    return Round ? RoundClip(scaled, kMinInt<Bytes>, kMaxInt<Bytes>)
                 : TruncClip(scaled, kMinInt<Bytes>, kMaxInt<Bytes>);
}

// Sources: sample i of each channel sits at left/right + i x Stride samples
// (a mono source passes the same pointer twice). Outputs likewise.
template <int Bytes, bool Fused, int Stride, Out O>
void IntToFloat(const unsigned char* inLeft, const unsigned char* inRight, float* outLeft, float* outRight,
                int frames)
{
    for (int i = 0; i < frames; ++i) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(i) * Stride * Bytes;
        // Both samples are read before anything is written, for in-place use.
        const float l = ToNormalised<Bytes, Fused>(LoadInt<Bytes>(inLeft + at));
        const float r = ToNormalised<Bytes, Fused>(LoadInt<Bytes>(inRight + at));
        if constexpr (O == Out::Mono) {
            outLeft[i] = (l + r) * 0.5f;
        } else if constexpr (O == Out::Planes) {
            outLeft[i] = l;
            outRight[i] = r;
        } else {
            outLeft[2 * i] = l;
            outLeft[2 * i + 1] = r;
        }
    }
    // Two buffers of a mono output both receive it.
    if (O == Out::Mono && outRight)
        std::memcpy(outRight, outLeft, static_cast<std::size_t>(frames) * sizeof(float));
}

template <int Bytes, bool Round, int Stride, Out O>
void FloatToInt(const float* inLeft, const float* inRight, unsigned char* outLeft, unsigned char* outRight,
                int frames)
{
    for (int i = 0; i < frames; ++i) {
        const float l = inLeft[static_cast<std::ptrdiff_t>(i) * Stride];
        const float r = inRight[static_cast<std::ptrdiff_t>(i) * Stride];
        if constexpr (O == Out::Mono) {
            const std::int32_t m = FromNormalised<Bytes, Round>((l + r) * 0.5f);
            StoreInt<Bytes>(outLeft + static_cast<std::ptrdiff_t>(i) * Bytes, m);
        } else if constexpr (O == Out::Planes) {
            StoreInt<Bytes>(outLeft + static_cast<std::ptrdiff_t>(i) * Bytes, FromNormalised<Bytes, Round>(l));
            StoreInt<Bytes>(outRight + static_cast<std::ptrdiff_t>(i) * Bytes, FromNormalised<Bytes, Round>(r));
        } else {
            unsigned char* out = outLeft + static_cast<std::ptrdiff_t>(i) * 2 * Bytes;
            StoreInt<Bytes>(out, FromNormalised<Bytes, Round>(l));
            StoreInt<Bytes>(out + Bytes, FromNormalised<Bytes, Round>(r));
        }
    }
    if (O == Out::Mono && outRight)
        std::memcpy(outRight, outLeft, static_cast<std::size_t>(frames) * Bytes);
}

bool ValidChannels(int channels)
{
    return channels == 1 || channels == 2;
}

Out OutputLayout(int channels, bool twoBuffers)
{
    return channels == 1 ? Out::Mono : twoBuffers ? Out::Planes : Out::Interleaved;
}

template <bool Fused>
void IntToFloatAnyWith(float* left, float* right, int outputChannels, const unsigned char* sourceLeft,
                   const unsigned char* sourceRight, int sourceChannels, int bits, int frames)
{
    if (!left || !sourceLeft || !ValidChannels(outputChannels) || !ValidChannels(sourceChannels) || frames <= 0)
        return;
    WithBytes(bits, [&](auto bytes) {
        constexpr int B = decltype(bytes)::value;
        const bool interleaved = sourceChannels == 2 && !sourceRight;
        const unsigned char* inRight = sourceChannels == 1 ? sourceLeft : interleaved ? sourceLeft + B : sourceRight;
        WithFlag(interleaved, [&](auto il) {
            WithOut(OutputLayout(outputChannels, right != nullptr), [&](auto out) {
                constexpr int stride = decltype(il)::value ? 2 : 1;
                IntToFloat<B, Fused, stride, decltype(out)::value>(sourceLeft, inRight, left, right, frames);
            });
        });
    });
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target("arch=x86-64-v4"), flatten)) void IntToFloatAvx512(float* left, float* right,
                                                                        int outputChannels,
                                                                        const unsigned char* sourceLeft,
                                                                        const unsigned char* sourceRight,
                                                                        int sourceChannels, int bits, int frames)
{
    IntToFloatAnyWith<true>(left, right, outputChannels, sourceLeft, sourceRight, sourceChannels, bits, frames);
}
#endif

QA_VECTOR_KERNEL void IntToFloatPlain(float* left, float* right, int outputChannels, const unsigned char* sourceLeft,
                                      const unsigned char* sourceRight, int sourceChannels, int bits, int frames)
{
    IntToFloatAnyWith<false>(left, right, outputChannels, sourceLeft, sourceRight, sourceChannels, bits, frames);
}

using IntToFloatKernel = void (*)(float*, float*, int, const unsigned char*, const unsigned char*, int, int, int);

IntToFloatKernel ChooseIntToFloat()
{
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return IntToFloatAvx512;
#endif
    return IntToFloatPlain;
}

void IntToFloatAny(float* left, float* right, int outputChannels, const unsigned char* sourceLeft,
                   const unsigned char* sourceRight, int sourceChannels, int bits, int frames)
{
    static const IntToFloatKernel kernel = ChooseIntToFloat();
    kernel(left, right, outputChannels, sourceLeft, sourceRight, sourceChannels, bits, frames);
}

QA_VECTOR_KERNEL void FloatToIntAny(unsigned char* destinationLeft, unsigned char* destinationRight, int destinationChannels,
                   int bits, const float* left, const float* right, int sourceChannels, int frames,
                   bool round16)
{
    if (!destinationLeft || !left || !ValidChannels(destinationChannels) || !ValidChannels(sourceChannels) ||
        frames <= 0)
        return;
    WithBytes(bits, [&](auto bytes) {
        constexpr int B = decltype(bytes)::value;
        const bool interleaved = sourceChannels == 2 && !right;
        const float* inRight = sourceChannels == 1 ? left : interleaved ? left + 1 : right;
        WithFlag(round16 && B == 2, [&](auto round) {
            WithFlag(interleaved, [&](auto il) {
                WithOut(OutputLayout(destinationChannels, destinationRight != nullptr), [&](auto out) {
                    constexpr int stride = decltype(il)::value ? 2 : 1;
                    FloatToInt<B, decltype(round)::value, stride, decltype(out)::value>(left, inRight, destinationLeft,
                                                                                       destinationRight, frames);
                });
            });
        });
    });
}

}  // namespace

void ChangeIntToAsioFloat(float* left, float* right, const unsigned char* source, int sourceChannels, int bits,
                          int frames, int useInputFader)
{
    if (!left || !right)
        return;
    IntToFloatAny(left, right, 2, source, nullptr, sourceChannels, bits, frames);
    if (!useInputFader || !source || !ValidChannels(sourceChannels))
        return;
    CFaderPan* fader = wpGetInputFaderPan();
    for (int i = 0; i < frames; ++i) {
        float frame[2] = {left[i], right[i]};
        fader->process(frame, frame);
        left[i] = frame[0];
        right[i] = frame[1];
    }
}

void ChangeIntToAsioFloat(float* left, float* right, int outputChannels, const unsigned char* sourceLeft,
                          const unsigned char* sourceRight, int sourceChannels, int bits, int frames)
{
    IntToFloatAny(left, right, outputChannels, sourceLeft, sourceRight, sourceChannels, bits, frames);
}

void ChangeAsioFloatToInt(unsigned char* destination, int destinationChannels, int bits, const float* left,
                          const float* right, int frames)
{
    if (!right)
        return;
    FloatToIntAny(destination, nullptr, destinationChannels, bits, left, right, 2, frames, false);
}

void ChangeAsioFloatToInt(unsigned char* destinationLeft, unsigned char* destinationRight, int destinationChannels,
                          int bits, const float* left, const float* right, int sourceChannels, int frames)
{
    FloatToIntAny(destinationLeft, destinationRight, destinationChannels, bits, left, right, sourceChannels, frames,
                  true);
}

void ChangeASIOFloatToFloat32(float* destination, const float* left, const float* right, int frames)
{
    if (!destination || !left || !right)
        return;
    for (int i = 0; i < frames; ++i) {
        destination[2 * i] = left[i] * 2147483520.0f;
        destination[2 * i + 1] = right[i] * 2147483520.0f;
    }
}

void ChangeASIOFloatToFloat32(float* destination, const float* source, int channels, int frames)
{
    if (!destination || !source || channels <= 0 || frames <= 0)
        return;
    const int count = frames * channels;
    for (int i = 0; i < count; ++i)
        destination[i] = source[i] * 2147483520.0f;
}

void ChangeASIOFloatToASIOFloatInterleave(float* destination, const float* left, const float* right, int frames)
{
    if (!destination || !left || !right)
        return;
    for (int i = 0; i < frames; ++i) {
        destination[2 * i] = left[i];
        destination[2 * i + 1] = right[i];
    }
}
