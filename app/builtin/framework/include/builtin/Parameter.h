// One parameter of a built-in effect: its law and display strategy (owned),
// label, name, short names, flags and its default value in units.
#pragma once

#include "builtin/DisplayStrategy.h"
#include "builtin/LawStrategy.h"

#include <memory>
#include <string>
#include <vector>

namespace Soup {

class IParameter : public IProperties {
public:
    virtual const char* GetLabel() const = 0;
    virtual void SetLabel(const char* label) = 0;
    virtual const char* GetShortName() const = 0;
    virtual void AddShortName(const char* name) = 0;
    virtual const char* GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual float GetValue() const = 0;
    virtual void SetValue(float value) = 0;
    virtual float GetNormalisedValue() const = 0;
    virtual void SetNormalisedValue(float normalised) = 0;
    virtual bool IsAutomatable() const = 0;
    virtual void SetAutomatable(bool automatable) = 0;
    virtual bool GetFlag2() const = 0;
    virtual void SetFlag2(bool flag) = 0;
    virtual bool GetFlag0() const = 0;
    virtual void SetFlag0(bool flag) = 0;
    virtual bool GetFlag3() const = 0;
    virtual void SetFlag3(bool flag) = 0;
    virtual void SetLawStrategy(ILawStrategy* law) = 0;
    virtual void SetDisplayStrategy(IDisplayStrategy* display) = 0;
    virtual float GetLowest() const = 0;
    virtual float GetHighest() const = 0;
    virtual int GetSteps() const = 0;
    virtual const std::string* GetChoices() const = 0;
    virtual bool IsDiscrete() const = 0;
    virtual ILawStrategy* GetLawStrategy() const = 0;
    virtual IDisplayStrategy* GetDisplayStrategy() const = 0;
    virtual IParameter* Self() = 0;
    virtual float ToNormalised(float value, bool useMargin) const = 0;
    virtual float FromNormalised(float normalised, bool useMargin) const = 0;
    virtual int ValueToText(float value, char* out) const = 0;
};

class ParameterBase : public IParameter {
public:
    static constexpr int kMaxShortNames = 16;
    static constexpr int kLabelBytes = 16;

    ParameterBase(ILawStrategy* law, IDisplayStrategy* display);

    const IProperty* GetPropertyInfo(int* tagOut) const override;
    const char* GetLabel() const override { return label_; }
    void SetLabel(const char* label) override;
    const char* GetShortName() const override;
    void AddShortName(const char* name) override;
    const char* GetName() const override { return name_.c_str(); }
    void SetName(const std::string& name) override { name_ = name; }
    float GetValue() const override { return value_; }
    void SetValue(float value) override { value_ = value; }
    float GetNormalisedValue() const override { return law_->ToNormalised(value_, false); }
    void SetNormalisedValue(float normalised) override { value_ = law_->FromNormalised(normalised, false); }
    bool IsAutomatable() const override { return automatable_; }
    void SetAutomatable(bool automatable) override { automatable_ = automatable; }
    bool GetFlag2() const override { return flag2_; }
    void SetFlag2(bool flag) override { flag2_ = flag; }
    bool GetFlag0() const override { return flag0_; }
    void SetFlag0(bool flag) override { flag0_ = flag; }
    bool GetFlag3() const override { return flag3_; }
    void SetFlag3(bool flag) override { flag3_ = flag; }
    void SetLawStrategy(ILawStrategy* law) override { law_.reset(law); }
    void SetDisplayStrategy(IDisplayStrategy* display) override { display_.reset(display); }
    float GetLowest() const override { return law_->GetLowest(); }
    float GetHighest() const override { return law_->GetHighest(); }
    int GetSteps() const override { return law_->GetSteps(); }
    const std::string* GetChoices() const override { return display_->GetChoices(); }
    bool IsDiscrete() const override { return GetSteps() > 1; }
    ILawStrategy* GetLawStrategy() const override { return law_.get(); }
    IDisplayStrategy* GetDisplayStrategy() const override { return display_.get(); }
    IParameter* Self() override { return this; }
    float ToNormalised(float value, bool useMargin) const override { return law_->ToNormalised(value, useMargin); }
    float FromNormalised(float normalised, bool useMargin) const override
    {
        return law_->FromNormalised(normalised, useMargin);
    }
    int ValueToText(float value, char* out) const override { return display_->ValueToText(value, out); }

private:
    std::unique_ptr<ILawStrategy> law_;
    std::unique_ptr<IDisplayStrategy> display_;
    char label_[kLabelBytes] = {};
    std::string name_;
    float value_ = 0.0f;
    std::vector<std::string> shortNames_;
    bool automatable_ = true;
    bool flag0_ = false;
    bool flag2_ = true;
    bool flag3_ = true;
};

} // namespace Soup
