#include "builtin/DisplayStrategy.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Soup {

namespace {

const char* const kUnitTexts[20] = {"", "", "", "dB", "dB", "Hz", "KHz", "ms", "s", "",
                                    "%", "", "", "", "m", "X", "", "Deg", "", ""};

constexpr int kUnitHertz = 5;
constexpr int kUnitRatio = 9;

int Copy(char* out, const char* text)
{
    std::snprintf(out, kDisplayTextBytes, "%s", text);
    return static_cast<int>(std::strlen(out));
}

} // namespace

const char* UnitText(int unitKind)
{
    return unitKind >= 0 && unitKind < 20 ? kUnitTexts[unitKind] : "";
}

const IProperty* DisplayStrategyBase::GetPropertyInfo(int* tagOut) const
{
    static const FixedSizeProperty<int> descriptor(kPropertiesTypeTag);
    if (tagOut)
        *tagOut = static_cast<int>(kPropertiesTypeTag);
    return &descriptor;
}

void DisplayStrategyBase::SetShowUnits(bool show, bool spaceBeforeUnits)
{
    showUnits_ = show;
    spaceBeforeUnits_ = spaceBeforeUnits;
}

int DisplayStrategyBase::ValueToText(float value, char* out)
{
    return numeric_ ? NumericText(value, out) : ChoiceText(value, out);
}

float DisplayStrategyBase::TextToValue(const char* text)
{
    return numeric_ ? NumericParse(text) : ChoiceParse(text);
}

GenericDisplayStrategy::GenericDisplayStrategy(int unitKind, int choiceCount, const std::string* choices,
                                               float choiceOffset)
{
    unitKind_ = unitKind;
    choiceCount_ = choiceCount;
    choices_ = choices;
    choiceOffset_ = choiceOffset;
    referenceDigits_ = 3;
    maxDecimals_ = 3;
}

int GenericDisplayStrategy::NumericText(float, char* out)
{
    return Copy(out, "");
}

int GenericDisplayStrategy::ChoiceText(float value, char* out)
{
    const int index = static_cast<int>(std::floor(value - choiceOffset_ + 0.5f));
    // An index outside the list shows nothing rather than reading past it.
    if (!choices_ || index < 0 || index >= choiceCount_)
        return Copy(out, "");
    return Copy(out, choices_[index].c_str());
}

float GenericDisplayStrategy::ChoiceParse(const char* text)
{
    if (!choices_ || !text || choiceCount_ < 2)
        return 0.0f;
    for (int i = 0; i < choiceCount_; ++i)
        if (choices_[i] == text)
            return static_cast<float>(i) / static_cast<float>(choiceCount_ - 1);
    return 0.0f;
}

VariablePrecisionDisplayStrategy::VariablePrecisionDisplayStrategy(int unitKind, int referenceDigits, int maxDecimals,
                                                                   int choiceCount)
{
    unitKind_ = unitKind;
    referenceDigits_ = referenceDigits;
    maxDecimals_ = maxDecimals;
    choiceCount_ = choiceCount;
    unitText_ = UnitText(unitKind);
    numeric_ = true;
}

int VariablePrecisionDisplayStrategy::NumericText(float x, char* out)
{
    const char* separator = spaceBeforeUnits_ ? " " : "";
    const int a = referenceDigits_, p = maxDecimals_;
    bool kilohertz = false;
    if (unitKind_ == kUnitHertz && x >= (a == 3 ? 999.5f : 999.95f)) {
        kilohertz = true;
        x *= 0.001f;
    }
    const char* unit = !showUnits_ ? "" : (kilohertz ? "kHz" : (unitText_ ? unitText_ : ""));
    const float zeroBound = std::pow(10.0f, static_cast<float>(-p));
    if (x > -zeroBound && x < zeroBound) {
        std::snprintf(out, kDisplayTextBytes, p > 1 ? "0.0%s%s" : "0%s%s", separator, unit);
        return static_cast<int>(std::strlen(out));
    }
    const float threshold = std::pow(10.0f, static_cast<float>(a - 1));
    float y = std::fabs(x);
    int i = 0;
    while (y < threshold && i < 6) {
        ++i;
        y *= 10.0f;
    }
    int decimals = i < p ? i : p;
    const float magnitude = std::fabs(x);
    if (decimals >= 2 && magnitude >= 0.1f) {
        long long h = 1;
        for (int k = 0; k < decimals; ++k)
            h *= 10;
        const long long o = static_cast<long long>(std::floor(static_cast<float>(h) * magnitude + 0.5f));
        const long long r = decimals == 3 && magnitude < 1.0f ? h / 10 : h;
        if (o % r == 0) {
            decimals = unitKind_ == kUnitRatio ? 0 : 1;
            separator = spaceBeforeUnits_ ? "  " : " ";
        }
    }
    if (unitKind_ == kUnitRatio) {
        char format[24];
        std::snprintf(format, sizeof format, "1 to %%.%df", decimals);
        std::snprintf(out, kDisplayTextBytes, format, static_cast<double>(x));
        return static_cast<int>(std::strlen(out));
    }
    char scratch[kDisplayTextBytes];
    return FormatNumber(out, scratch, separator, unit, decimals, x);
}

int VariablePrecisionDisplayStrategy::FormatNumber(char* out, char* scratch, const char* separator,
                                                   const char* unitText, int decimals, float value)
{
    std::snprintf(scratch, kDisplayTextBytes, "%%%s.%df%%s%%s", plusSign_ ? "+" : "", decimals);
    std::snprintf(out, kDisplayTextBytes, scratch, static_cast<double>(value), separator, unitText);
    return static_cast<int>(std::strlen(out));
}

} // namespace Soup
