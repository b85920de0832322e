#include "eqreverb/EQDefs.h"

#include <array>

using namespace Soup;

namespace {

const std::string kBanks[] = {"A", "B"};
const std::string kOutIn[] = {"OUT", "IN"};
const std::string kSlopes[] = {"6", "12", "18", "24", "30", "36"};
const std::string kTypes[] = {"TYPE-1", "TYPE-2", "TYPE-3", "TYPE-4"};

enum Unit : int { kNoUnit = 0, kDecibel = 3, kHertz = 5, kPercent = 10 };

struct Row {
    const char* name; // without the bank letter; null for an unnamed row
    int law;
    float minimum;
    float maximum;
    int steps;
    int defaultKind;
    float defaultValue;
    int unit;
    int digits;
    int decimals;
    bool plusSign;
    const std::string* choices;
};

// A row that keeps the place of a section the effect does not have.
constexpr Row Unnamed(float normalisedDefault)
{
    return {nullptr, kLawBinary, 0.0f, 0.0f, 0, kDefaultNormalised, normalisedDefault, kNoUnit, 0, 0, false, nullptr};
}

const Row kBankRows[kEQBankSize] = {
    {"LP In", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"LP Slope", kLawLinear, 1.0f, 6.0f, 6, kDefaultInUnits, 1.0f, kDecibel, 0, 0, false, kSlopes},
    {"LP Freq", kLawLog, 20.0f, 400.0f, 0, kDefaultNormalised, 0.5f, kHertz, 4, 3, false, nullptr},
    {"HP In", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"HP Slope", kLawLinear, 1.0f, 6.0f, 6, kDefaultInUnits, 1.0f, kDecibel, 0, 0, false, kSlopes},
    {"HP Freq", kLawLog, 1000.0f, 20000.0f, 0, kDefaultNormalised, 0.5f, kHertz, 4, 3, false, nullptr},
    {"EQ Type", kLawLinear, 0.0f, 3.0f, 4, kDefaultInUnits, 0.0f, kNoUnit, 0, 0, false, kTypes},
    {"Input Gain", kLawSquare, -20.0f, 20.0f, 0, kDefaultInUnits, 0.0f, kDecibel, 4, 3, true, nullptr},
    {"Output Gain", kLawSquare, -20.0f, 0.0f, 0, kDefaultInUnits, 0.0f, kDecibel, 4, 3, true, nullptr},
    {"LF In", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"LF Shelf", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"LF Freq", kLawLog, 20.0f, 400.0f, 0, kDefaultNormalised, 0.5f, kHertz, 4, 3, false, nullptr},
    {"LF Q", kLawLog, 16.0f, 0.5f, 0, kDefaultNormalised, 0.5f, kNoUnit, 3, 2, false, nullptr},
    {"LF Overshoot", kLawLinear, 0.0f, 40.0f, 0, kDefaultNormalised, 0.5f, kPercent, 3, 2, false, nullptr},
    {"LF Gain", kLawSquare, -20.0f, 20.0f, 0, kDefaultNormalised, 0.5f, kDecibel, 4, 3, true, nullptr},
    Unnamed(0.0f),
    Unnamed(0.5f),
    Unnamed(0.5f),
    Unnamed(0.5f),
    {"MF In", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"MF Freq", kLawLog, 100.0f, 6000.0f, 0, kDefaultNormalised, 0.5f, kHertz, 4, 3, false, nullptr},
    {"MF Q", kLawLog, 16.0f, 0.5f, 0, kDefaultNormalised, 0.5f, kNoUnit, 3, 2, false, nullptr},
    {"MF Gain", kLawSquare, -20.0f, 20.0f, 0, kDefaultNormalised, 0.5f, kDecibel, 4, 3, true, nullptr},
    Unnamed(0.0f),
    Unnamed(0.5f),
    Unnamed(0.5f),
    Unnamed(0.5f),
    {"HF In", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"HF Shelf", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kOutIn},
    {"HF Freq", kLawLog, 2000.0f, 20000.0f, 0, kDefaultNormalised, 0.5f, kHertz, 4, 3, false, nullptr},
    {"HF Q", kLawLog, 16.0f, 0.5f, 0, kDefaultNormalised, 0.5f, kNoUnit, 3, 2, false, nullptr},
    {"HF Overshoot", kLawLinear, 0.0f, 40.0f, 0, kDefaultNormalised, 0.5f, kPercent, 3, 2, false, nullptr},
    {"HF Gain", kLawSquare, -20.0f, 20.0f, 0, kDefaultNormalised, 0.5f, kDecibel, 4, 3, true, nullptr},
};

const Row kBankSelect{"EQ A / B", kLawBinary, 0.0f, 1.0f, 2, kDefaultNormalised, 0.0f, kNoUnit, 0, 0, false, kBanks};
// Bank B's type runs 1..4 where bank A's runs 0..3; both show the same four texts.
const Row kBankBType{"EQ Type", kLawLinear, 1.0f, 4.0f, 4, kDefaultInUnits, 1.0f, kNoUnit, 0, 0, false, kTypes};

struct Tables {
    std::array<ParameterDescriptorRow, kEQParameterCount> descriptors;
    std::array<ParameterLawRow, kEQParameterCount> laws;
    std::array<ParameterDisplayRow, kEQParameterCount> displays;

    void Put(int index, const Row& row, const std::string& prefix)
    {
        const auto at = static_cast<std::size_t>(index);
        const bool named = row.name != nullptr;
        const std::uint8_t automatable = named ? 1 : 0;
        descriptors[at] = {"", "", named ? prefix + row.name : std::string(), row.defaultKind, row.defaultValue,
                           {0, automatable, 1, 1}};
        laws[at] = {row.minimum, row.maximum, row.law, row.steps, false};
        displays[at] = {row.unit, false, row.plusSign, row.digits, row.decimals, 0, row.choices};
    }
};

const Tables& EQTables()
{
    static const Tables tables = [] {
        Tables t;
        t.Put(kEQBankSelect, kBankSelect, "");
        for (int k = 0; k < kEQBankSize; ++k) {
            const Row& row = kBankRows[k];
            t.Put(1 + k, row, "A ");
            t.Put(1 + kEQBankSize + k, 1 + k == kEQType ? kBankBType : row, "B ");
        }
        return t;
    }();
    return tables;
}

} // namespace

EQ_Defs::EQ_Defs()
{
    const Tables& t = EQTables();
    BuildParameters(t.descriptors.data(), t.laws.data(), t.displays.data());
}

EQ_Defs& GetEQDefs()
{
    static EQ_Defs defs;
    return defs;
}
