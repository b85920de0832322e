#include "Extended80.h"

#include "AiffAuBytes.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr int kExponentBias = 16383;
constexpr int kInfinityExponent = 0x7FFF;
} // namespace

void DoubleToExtended80(double value, unsigned char out[10])
{
    int exponent = 0;
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    int sign = 0;
    if (value < 0) {
        sign = 0x8000;
        value = -value;
    }
    if (value != 0) {
        double mantissa = std::frexp(value, &exponent);
        if (exponent > 16384 || !(mantissa < 1)) {
            exponent = sign | kInfinityExponent;
        } else {
            // frexp gives a mantissa in [0.5, 1), one below the explicit integer bit.
            exponent += kExponentBias - 1;
            if (exponent < 0) {
                mantissa = std::ldexp(mantissa, exponent);
                exponent = 0;
            }
            exponent |= sign;
            mantissa = std::ldexp(mantissa, 32);
            double whole = std::floor(mantissa);
            high = static_cast<std::uint32_t>(whole);
            mantissa = std::ldexp(mantissa - whole, 32);
            whole = std::floor(mantissa);
            low = static_cast<std::uint32_t>(whole);
        }
    }
    StoreBE16(out, static_cast<std::uint16_t>(exponent));
    StoreBE32(out + 2, high);
    StoreBE32(out + 6, low);
}

double Extended80ToDouble(const unsigned char in[10])
{
    const int exponent = ((in[0] & 0x7F) << 8) | in[1];
    const std::uint32_t high = LoadBE32(in + 2);
    const std::uint32_t low = LoadBE32(in + 6);
    double value = 0;
    if (exponent == 0 && high == 0 && low == 0)
        value = 0;
    else if (exponent == kInfinityExponent)
        value = HUGE_VAL;
    else
        value = std::ldexp(high, exponent - kExponentBias - 31) + std::ldexp(low, exponent - kExponentBias - 63);
    return (in[0] & 0x80) ? -value : value;
}
