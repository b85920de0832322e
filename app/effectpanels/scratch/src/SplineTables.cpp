#include "effectpanels/SplineTables.h"

namespace spline {

const std::array<float, 6> kPrefilter = {1.73205078f,   -0.464101672f,  0.124355689f,
                                         -0.0333210081f, 0.00892833807f, -0.00239234138f};

const std::array<float, 21> kLowPass = {
    0.893162847f,    0.40068084f,    -0.28221187f,   -0.232924625f,  0.129083574f,   0.126457453f,   -0.0664208382f,
    -0.0679036081f,  0.0352261029f,  0.0363735855f,  -0.0188156869f, -0.0194732696f, 0.0100667477f,  0.0104240524f,
    -0.00538792973f, -0.00557983899f, 0.00288397959f, 0.00298678456f, -0.00154372875f, -0.00159876805f, 0.000826326665f};

const std::array<float, 21> kHighPass = {
    -1.47539449f,    0.468422592f,   0.742097676f,   -0.345770895f,  -0.389745593f,  0.196794271f,   0.207690835f,
    -0.106775805f,   -0.111058444f,  0.0573309511f,  0.0594333895f,  -0.0307097007f, -0.031811811f,  0.0164409447f,
    0.01702803f,     -0.00880084001f, -0.00911474507f, 0.00471095694f, 0.00487894146f, -0.00252168789f,
    -0.00261160149f};

const std::array<float, 5> kSynthesisLow = {1.0f / 8, 1.0f / 2, 3.0f / 4, 1.0f / 2, 1.0f / 8};

const std::array<float, 11> kSynthesisHigh = {
    static_cast<float>(1.0 / 40320),     static_cast<float>(-124.0 / 40320),   static_cast<float>(1677.0 / 40320),
    static_cast<float>(-7904.0 / 40320), static_cast<float>(18482.0 / 40320),  static_cast<float>(-24264.0 / 40320),
    static_cast<float>(18482.0 / 40320), static_cast<float>(-7904.0 / 40320),  static_cast<float>(1677.0 / 40320),
    static_cast<float>(-124.0 / 40320),  static_cast<float>(1.0 / 40320)};

const std::array<float, 3> kReconstruction = {1.0f / 6, 2.0f / 3, 1.0f / 6};

namespace {

template <std::size_t N>
std::array<float, 41> Unfold(const std::array<float, N>& half)
{
    // Taps run from the centre - 20 to the centre + 20.
    std::array<float, 41> taps{};
    for (int k = 0; k <= 20; ++k) {
        taps[static_cast<std::size_t>(20 + k)] = half[static_cast<std::size_t>(k)];
        taps[static_cast<std::size_t>(20 - k)] = half[static_cast<std::size_t>(k)];
    }
    return taps;
}

} // namespace

const std::array<float, 41>& LowPassTaps()
{
    static const std::array<float, 41> taps = Unfold(kLowPass);
    return taps;
}

const std::array<float, 41>& HighPassTaps()
{
    static const std::array<float, 41> taps = Unfold(kHighPass);
    return taps;
}

const std::array<float, 11>& PrefilterTaps()
{
    static const std::array<float, 11> taps = [] {
        std::array<float, 11> t{};
        for (int k = -5; k <= 5; ++k)
            t[static_cast<std::size_t>(k + 5)] = kPrefilter[static_cast<std::size_t>(k < 0 ? -k : k)];
        return t;
    }();
    return taps;
}

} // namespace spline
