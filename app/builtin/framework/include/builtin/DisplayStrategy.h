// The text a built-in effect shows for a parameter's value in units: a
// choice from a list, or a number with as many decimals as its magnitude
// allows, an optional plus sign, unit and kilohertz switch.
#pragma once

#include "builtin/Properties.h"

#include <string>

namespace Soup {

// Texts are written into buffers of this size, the terminating zero included.
inline constexpr int kDisplayTextBytes = 32;

// The unit text of a unit kind (0..19); "" for a kind without one.
const char* UnitText(int unitKind);

class IDisplayStrategy : public IProperties {
public:
    virtual void SetShowUnits(bool show, bool spaceBeforeUnits) = 0;
    virtual void SetPlusSign(bool plus) = 0;
    virtual const std::string* GetChoices() const = 0;
    virtual int GetUnitKind() const = 0;
    virtual const char* GetUnitText() const = 0;
    virtual int GetReferenceDigits() const = 0;
    virtual int GetMaxDecimals() const = 0;
    virtual int ValueToText(float value, char* out) = 0;
    virtual float TextToValue(const char* text) = 0;
    virtual int GetHint() const = 0;
    virtual void SetHint(int hint) = 0;
    virtual IDisplayStrategy* Self() = 0;
    virtual int NumericText(float value, char* out) = 0;
    virtual int ChoiceText(float value, char* out) = 0;
    virtual float NumericParse(const char* text) = 0;
    virtual float ChoiceParse(const char* text) = 0;
};

class DisplayStrategyBase : public IDisplayStrategy {
public:
    const IProperty* GetPropertyInfo(int* tagOut) const override;
    void SetShowUnits(bool show, bool spaceBeforeUnits) override;
    void SetPlusSign(bool plus) override { plusSign_ = plus; }
    const std::string* GetChoices() const override { return choices_; }
    int GetUnitKind() const override { return unitKind_; }
    const char* GetUnitText() const override { return unitText_; }
    int GetReferenceDigits() const override { return referenceDigits_; }
    int GetMaxDecimals() const override { return maxDecimals_; }
    int ValueToText(float value, char* out) override;
    float TextToValue(const char* text) override;
    int GetHint() const override { return hint_; }
    void SetHint(int hint) override { hint_ = hint; }
    IDisplayStrategy* Self() override { return this; }

protected:
    const std::string* choices_ = nullptr;
    int hint_ = 0;
    int choiceCount_ = 0;
    int referenceDigits_ = 3;
    int maxDecimals_ = 3;
    bool showUnits_ = false;
    bool plusSign_ = false;
    bool spaceBeforeUnits_ = true;
    float choiceOffset_ = 0.0f;
    int unitKind_ = 0;
    const char* unitText_ = nullptr;
    bool numeric_ = false;
};

// A choice from the effect's static list (not owned).
class GenericDisplayStrategy : public DisplayStrategyBase {
public:
    GenericDisplayStrategy(int unitKind, int choiceCount, const std::string* choices, float choiceOffset);
    int NumericText(float, char* out) override;
    int ChoiceText(float value, char* out) override;
    float NumericParse(const char*) override { return 0.0f; }
    float ChoiceParse(const char* text) override;
};

class VariablePrecisionDisplayStrategy : public DisplayStrategyBase {
public:
    VariablePrecisionDisplayStrategy(int unitKind, int referenceDigits, int maxDecimals, int choiceCount);
    int NumericText(float value, char* out) override;
    int ChoiceText(float value, char* out) override { return NumericText(value, out); }
    float NumericParse(const char*) override { return 0.0f; }
    float ChoiceParse(const char*) override { return 0.0f; }
    // The text of x with the given decimals, separator and unit.
    virtual int FormatNumber(char* out, char* scratch, const char* separator, const char* unitText, int decimals,
                             float value);
};

} // namespace Soup
