// An effect's definition set: its three static tables (descriptors, laws,
// displays, one row per parameter) built into parameter objects once per
// process, read from any thread under the set's lock.
#pragma once

#include "builtin/Parameter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Soup {

enum DefaultKind : int {
    kDefaultInUnits = 1,
    kDefaultNormalised = 2,
    kDefaultFullScale = 3,
    kDefaultStepIndex = 4,
    kDefaultMinimum = 5,
    kDefaultMaximum = 6,
    kDefaultMiddle = 7,
};

struct ParameterDescriptorRow {
    const char* label;
    const char* shortName;
    std::string name;
    int defaultKind;
    float defaultValue;
    // Byte 1: automatable; bytes 0, 2 and 3 are kept on the parameter.
    std::uint8_t flags[4];
};

struct ParameterLawRow {
    float minimum;
    float maximum;
    int kind;
    int steps;
    bool edgeMargin;
};

struct ParameterDisplayRow {
    int unitKind;
    bool showUnits;
    bool plusSign;
    int referenceDigits;
    int maxDecimals;
    int hint;
    const std::string* choices; // null: a number
};

class IDefs {
public:
    virtual ~IDefs() = default;
    virtual const char* GetName() const = 0;
    virtual int GetNumParameters() const = 0;
    virtual int GetNumParametersAlt() const = 0;
    virtual IParameter* GetParameter(int index) = 0;
    virtual int GetAlternativePluginId() const = 0;
    virtual int GetPluginId() const = 0;
    virtual int GetBankId() const = 0;
    virtual int GetNumPrograms() const = 0;
    virtual bool IsValidIndex(int index) const = 0;
    virtual void BuildParameters(const ParameterDescriptorRow* descriptors, const ParameterLawRow* laws,
                                 const ParameterDisplayRow* displays) = 0;
};

class DefsBase : public IDefs {
public:
    ~DefsBase() override;
    const char* GetName() const override { return "KavlenPlugins"; }
    int GetNumParameters() const override { return 0; }
    int GetNumParametersAlt() const override { return 0; }
    IParameter* GetParameter(int index) override;
    bool IsValidIndex(int index) const override { return index >= 0 && index < GetNumParameters(); }
    void BuildParameters(const ParameterDescriptorRow* descriptors, const ParameterLawRow* laws,
                         const ParameterDisplayRow* displays) override;
    int ExpectedCount() const { return expectedCount_; }

private:
    std::vector<std::unique_ptr<ParameterBase>> parameters_;
    int expectedCount_ = 0;
    mutable std::recursive_mutex lock_;
};

class GruelParameterDefs : public DefsBase {
public:
    int GetAlternativePluginId() const override { return -1; }
    int GetPluginId() const override { return -1; }
    int GetBankId() const override { return -1; }
    int GetNumPrograms() const override { return 16; }
};

// A new parameter owning both strategies: value 0, automatable, flags 2 and
// 3 set, flag 0 clear, no label, short name or name.
ParameterBase* CreateParameterObject(ILawStrategy* law, IDisplayStrategy* display);
// One parameter from its three rows, with its default in units stored.
ParameterBase* CreateParameter(const ParameterDescriptorRow& descriptor, const ParameterLawRow& law,
                               const ParameterDisplayRow& display);
// The default in units that a descriptor row gives on its parameter's law.
float DefaultInUnits(const ParameterDescriptorRow& descriptor, const ParameterLawRow& lawRow, ILawStrategy& law);

} // namespace Soup
