#include "eqreverb/ReverbDefs.h"

using namespace Soup;

namespace {

const std::string kOutIn[] = {"Out", "In"};
const std::string kTwoBlank[] = {"", ""};
const std::string kThreeBlank[] = {"", "", ""};

// Flag bytes: a control, a shown control without the third byte, a voicing row.
#define QA_CONTROL {0, 1, 1, 1}
#define QA_SWITCH {0, 1, 0, 1}
#define QA_VOICING {0, 0, 0, 1}

const ParameterDescriptorRow kDescriptors[kReverbParameterCount] = {
    {"", "", "", kDefaultInUnits, 0.0f, QA_VOICING},            // 0 input gain, dB
    {"", "", "Width", kDefaultInUnits, 75.4f, QA_CONTROL},      // 1 input spread, %
    {"", "", "", kDefaultInUnits, 0.0f, QA_VOICING},            // 2 input high-pass
    {"", "", "", kDefaultInUnits, 3.0f, QA_VOICING},            // 3 room type
    {"", "", "", kDefaultInUnits, -100.0f, QA_VOICING},         // 4 shape, %
    {"", "", "", kDefaultInUnits, 6.08f, QA_VOICING},           // 5 size, m
    {"", "", "", kDefaultInUnits, 98.54f, QA_VOICING},          // 6 cross feed, %
    {"", "", "", kDefaultInUnits, 78.7f, QA_VOICING},           // 7 tap balance, %
    {"", "", "", kDefaultInUnits, 53.9f, QA_VOICING},           // 8 early feed, %
    {"", "", "", kDefaultInUnits, 46.8f, QA_VOICING},           // 9 early diffusion, %
    {"", "", "", kDefaultInUnits, 1.0f, QA_VOICING},            // 10 diffusion sign
    {"", "", "Damp", kDefaultInUnits, 6.8f, QA_CONTROL},        // 11 early damping
    {"", "", "Decay", kDefaultNormalised, 0.133f, QA_CONTROL},  // 12 decay time, s
    {"", "", "Size", kDefaultInUnits, 0.54015f, QA_CONTROL},    // 13 late size
    {"", "", "", kDefaultInUnits, 73.2f, QA_VOICING},           // 14 late diffusion, %
    {"", "", "", kDefaultInUnits, 100.0f, QA_VOICING},          // 15 modulation rate, %
    {"", "", "", kDefaultInUnits, 67.8f, QA_VOICING},           // 16 modulation depth, %
    {"", "", "", kDefaultInUnits, 5.5f, QA_VOICING},            // 17 late damping
    {"", "", "", kDefaultInUnits, 97.7f, QA_VOICING},           // 18 output width, %
    {"", "", "", kDefaultInUnits, 0.47f, QA_VOICING},           // 19 early/late balance
    {"", "", "", kDefaultInUnits, 0.14f, QA_VOICING},           // 20 early direct/diffuse
    {"", "", "", kDefaultInUnits, 0.98f, QA_VOICING},           // 21 early input/output
    {"", "", "Wet/Dry", kDefaultInUnits, 1.0f, QA_CONTROL},     // 22
    {"", "", "", kDefaultInUnits, 1.3996f, QA_VOICING},         // 23 direct-line scale
    {"", "", "", kDefaultInUnits, 1.0f, QA_VOICING},            // 24 wet/dry unlock
    {"", "", "", kDefaultInUnits, 1.0f, QA_VOICING},            // 25 direct lines follow size
    {"", "", "", kDefaultInUnits, 0.0f, QA_VOICING},            // 26 no effect
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 27 section 1 frequency
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 28 Q
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 29 gain
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 30 in
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 31 design
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 32 section 2 frequency
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 33
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 34
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 35
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 36 section 3 frequency
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 37
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 38
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 39
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 40 section 4 frequency
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 41
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 42
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 43
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 44 section 5 frequency
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 45
    {"", "", "", kDefaultNormalised, 0.5f, QA_VOICING},         // 46
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 47
    {"", "", "", kDefaultNormalised, 0.0f, QA_VOICING},         // 48 design
    {"", "", "Master Enable", kDefaultInUnits, 1.0f, QA_SWITCH}, // 49
    {"", "", "Pre-Delay", kDefaultInUnits, 0.0f, QA_SWITCH},     // 50 ms
    {"", "", "Output Trim", kDefaultInUnits, 0.0f, QA_SWITCH},   // 51 dB
};

#undef QA_CONTROL
#undef QA_SWITCH
#undef QA_VOICING

const ParameterLawRow kLaws[kReverbParameterCount] = {
    {-144.0f, 0.0f, kLawOneMinusSquare, 0, false}, // 0
    {0.0f, 100.0f, kLawLinear, 0, false},          // 1
    {0.0f, 10.0f, kLawLinear, 0, false},           // 2
    {0.0f, 3.0f, kLawLinear, 4, false},            // 3
    {-100.0f, 80.0f, kLawLinear, 0, false},        // 4
    {0.1f, 30.0f, kLawLinear, 0, false},           // 5
    {0.0f, 130.0f, kLawLinear, 0, false},          // 6
    {0.0f, 100.0f, kLawLinear, 0, false},          // 7
    {0.0f, 100.0f, kLawLinear, 0, false},          // 8
    {0.0f, 90.0f, kLawLinear, 0, false},           // 9
    {0.0f, 10.0f, kLawBinary, 2, false},           // 10
    {0.0f, 10.0f, kLawLinear, 0, false},           // 11
    {0.2f, 10.0f, kLawLog, 0, false},              // 12
    {0.15f, 1.0f, kLawLinear, 0, false},           // 13
    {-100.0f, 100.0f, kLawLinear, 0, false},       // 14
    {-100.0f, 100.0f, kLawLinear, 0, false},       // 15
    {0.0f, 100.0f, kLawLinear, 0, false},          // 16
    {0.0f, 10.0f, kLawLinear, 0, false},           // 17
    {50.0f, 100.0f, kLawLinear, 0, false},         // 18
    {0.0f, 1.0f, kLawLinear, 0, false},            // 19
    {0.0f, 1.0f, kLawLinear, 0, false},            // 20
    {0.0f, 1.0f, kLawLinear, 0, false},            // 21
    {0.0f, 1.0f, kLawLinear, 0, false},            // 22
    {0.1f, 2.0f, kLawLinear, 0, false},            // 23
    {0.0f, 1.0f, kLawBinary, 2, false},            // 24
    {0.0f, 1.0f, kLawBinary, 2, false},            // 25
    {0.0f, 0.0f, kLawBinary, 0, false},            // 26
    {20.0f, 400.0f, kLawLog, 0, false},            // 27
    {16.0f, 0.5f, kLawLog, 0, false},              // 28
    {-20.0f, 20.0f, kLawSquare, 0, false},         // 29
    {0.0f, 1.0f, kLawBinary, 2, false},            // 30
    {1.0f, 3.0f, kLawLinear, 3, false},            // 31
    {30.0f, 600.0f, kLawLog, 0, false},            // 32
    {16.0f, 0.5f, kLawLog, 0, false},              // 33
    {-20.0f, 20.0f, kLawSquare, 0, false},         // 34
    {0.0f, 1.0f, kLawBinary, 2, false},            // 35
    {100.0f, 6000.0f, kLawLog, 0, false},          // 36
    {16.0f, 0.5f, kLawLog, 0, false},              // 37
    {-20.0f, 20.0f, kLawSquare, 0, false},         // 38
    {0.0f, 1.0f, kLawBinary, 2, false},            // 39
    {600.0f, 18000.0f, kLawLog, 0, false},         // 40
    {16.0f, 0.5f, kLawLog, 0, false},              // 41
    {-20.0f, 20.0f, kLawSquare, 0, false},         // 42
    {0.0f, 1.0f, kLawBinary, 2, false},            // 43
    {2000.0f, 20000.0f, kLawLog, 0, false},        // 44
    {16.0f, 0.5f, kLawLog, 0, false},              // 45
    {-20.0f, 20.0f, kLawSquare, 0, false},         // 46
    {0.0f, 1.0f, kLawBinary, 2, false},            // 47
    {1.0f, 3.0f, kLawLinear, 3, false},            // 48
    {0.0f, 1.0f, kLawBinary, 2, false},            // 49
    {0.0f, 200.0f, kLawLinear, 0, false},          // 50
    {-24.0f, 0.0f, kLawOneMinusSquare, 0, false},  // 51
};

// Unit kinds: 0 none, 3 dB, 5 Hz, 7 ms, 8 s, 10 %, 14 m, 15 X.
const ParameterDisplayRow kDisplays[kReverbParameterCount] = {
    {3, false, false, 4, 2, 0, nullptr},     // 0
    {10, false, false, 3, 2, 0, nullptr},    // 1
    {0, false, false, 4, 2, 0, nullptr},     // 2
    {0, false, false, 3, 2, 1, nullptr},     // 3
    {10, false, false, 3, 1, 2, nullptr},    // 4
    {14, false, false, 3, 1, 0, nullptr},    // 5
    {10, false, false, 4, 1, 0, nullptr},    // 6
    {10, false, false, 3, 1, 0, nullptr},    // 7
    {10, false, false, 3, 1, 0, nullptr},    // 8
    {10, false, false, 3, 1, 0, nullptr},    // 9
    {0, false, false, 0, 0, 0, kTwoBlank},   // 10
    {0, false, false, 3, 2, 0, nullptr},     // 11
    {8, false, false, 4, 3, 0, nullptr},     // 12
    {0, false, false, 3, 2, 0, nullptr},     // 13
    {10, false, false, 4, 1, 2, nullptr},    // 14
    {10, false, false, 4, 1, 2, nullptr},    // 15
    {10, false, false, 3, 1, 0, nullptr},    // 16
    {0, false, false, 4, 2, 0, nullptr},     // 17
    {10, false, false, 3, 1, 0, nullptr},    // 18
    {0, false, false, 3, 2, 0, nullptr},     // 19
    {0, false, false, 3, 2, 0, nullptr},     // 20
    {0, false, false, 3, 2, 0, nullptr},     // 21
    {0, false, false, 3, 2, 0, nullptr},     // 22
    {15, false, false, 3, 2, 0, nullptr},    // 23
    {0, false, false, 0, 0, 0, kTwoBlank},   // 24
    {0, false, false, 0, 0, 0, kTwoBlank},   // 25
    {0, false, false, 0, 0, 0, nullptr},     // 26
    {5, false, false, 4, 2, 0, nullptr},     // 27
    {0, false, false, 4, 2, 0, nullptr},     // 28
    {3, false, false, 0, 0, 2, nullptr},     // 29
    {0, false, false, 0, 0, 0, kTwoBlank},   // 30
    {0, false, false, 0, 0, 0, kThreeBlank}, // 31
    {5, false, false, 0, 0, 0, nullptr},     // 32
    {0, false, false, 0, 0, 0, nullptr},     // 33
    {3, false, false, 0, 0, 2, nullptr},     // 34
    {0, false, false, 0, 0, 0, kTwoBlank},   // 35
    {5, false, false, 0, 0, 0, nullptr},     // 36
    {0, false, false, 0, 0, 0, nullptr},     // 37
    {3, false, false, 0, 0, 2, nullptr},     // 38
    {0, false, false, 0, 0, 0, kTwoBlank},   // 39
    {5, false, false, 0, 0, 0, nullptr},     // 40
    {0, false, false, 0, 0, 0, nullptr},     // 41
    {3, false, false, 0, 0, 2, nullptr},     // 42
    {0, false, false, 0, 0, 0, kTwoBlank},   // 43
    {5, false, false, 0, 0, 0, nullptr},     // 44
    {0, false, false, 0, 0, 0, nullptr},     // 45
    {3, false, false, 0, 0, 2, nullptr},     // 46
    {0, false, false, 0, 0, 0, kTwoBlank},   // 47
    {0, false, false, 0, 0, 0, kThreeBlank}, // 48
    {0, false, false, 0, 0, 0, kOutIn},      // 49
    {7, false, false, 3, 1, 0, nullptr},     // 50
    {3, false, true, 3, 2, 0, nullptr},      // 51
};

} // namespace

Reverb_Defs::Reverb_Defs()
{
    BuildParameters(kDescriptors, kLaws, kDisplays);
}

Reverb_Defs& GetReverbDefs()
{
    static Reverb_Defs defs;
    return defs;
}
