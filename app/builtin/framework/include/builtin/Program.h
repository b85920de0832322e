// One program of a built-in effect: every parameter's normalised value and
// value in units, in parameter order, and a name.
#pragma once

#include <string>
#include <vector>

namespace Soup {

class IKavlenPluginState {
public:
    virtual ~IKavlenPluginState() = default;
    virtual void CopyFrom(const IKavlenPluginState& other) = 0;
    virtual int GetNumValues() const = 0;
    virtual float GetValueInUnits(int index) const = 0;
    virtual float GetNormalisedValue(int index) const = 0;
    virtual void SetValue(int index, float normalised, float units) = 0;
    virtual const char* GetName() const = 0;
    virtual void SetName(const char* name) = 0;
};

} // namespace Soup

class GruelProgram : public Soup::IKavlenPluginState {
public:
    explicit GruelProgram(std::string name = {}) : name_(std::move(name)) {}

    void CopyFrom(const Soup::IKavlenPluginState& other) override;
    int GetNumValues() const override { return static_cast<int>(normalised_.size()); }
    float GetValueInUnits(int index) const override { return units_[static_cast<std::size_t>(index)]; }
    float GetNormalisedValue(int index) const override { return normalised_[static_cast<std::size_t>(index)]; }
    void SetValue(int index, float normalised, float units) override;
    const char* GetName() const override { return name_.c_str(); }
    void SetName(const char* name) override { name_ = name ? name : ""; }

    // Appends one parameter's values (while the defaults program is filled).
    void AddParameter(float normalised, float units);
    // Takes the other program's values, keeping this one's name.
    void TakeValues(const GruelProgram& other);

private:
    std::vector<float> normalised_;
    std::vector<float> units_;
    std::string name_;
};
