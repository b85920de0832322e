// The XML preset document: the state every built-in effect hands to the
// host. A root element named after the effect, one element per program with
// its name and each parameter's value in units.
#pragma once

#include "builtin/PresetFormat.h"

#include <string>

namespace Soup {

// What the XML format reads of the effect it belongs to (its processor).
class IPresetOwner {
public:
    virtual ~IPresetOwner() = default;
    virtual std::string GetEffectName() const = 0;
    virtual std::string GetEffectVersionText() const = 0;
    virtual int GetNumParameters() const = 0;
    // The parameter's name with surrounding white space removed.
    virtual std::string GetParameterName(int index) const = 0;
    virtual float ParameterToNormalised(int index, float units) const = 0;
    virtual float ParameterFromNormalised(int index, float normalised) const = 0;
};

// The effect's name without the characters " <>/&(){}".
std::string PresetRootTag(const std::string& effectName);

class CKavlenPresetFormat_XML : public CKavlenPresetFormat, public IKavlenPresetFormat_AdditionalVST {
public:
    int GetFormatVersion() const override { return 1; }
    virtual std::string GetRootTag() const = 0;
    virtual std::string GetPluginVersionText() const = 0;
};

class GruelPresetFormat_XML : public CKavlenPresetFormat_XML {
public:
    explicit GruelPresetFormat_XML(const IPresetOwner& owner) : owner_(owner) {}

    const void* WriteProgram(const IKavlenPluginState& program, int* size) override;
    int ReadProgram(const void* data, int size, IKavlenPluginState* target) override;
    const void* WritePrograms(IKavlenPluginState* const* programs, int count, int* size) override;
    int ReadPrograms(const void* data, int size, IKavlenPluginState* const* programs, int count,
                     int* completed) override;

    float ToNormalised(int index, float units) const override { return owner_.ParameterToNormalised(index, units); }
    float FromNormalised(int index, float normalised) const override
    {
        return owner_.ParameterFromNormalised(index, normalised);
    }
    int GetNumParameters() const override { return owner_.GetNumParameters(); }
    int GetPluginId() const override { return -1; }
    int GetBankId() const override { return -1; }
    int GetAlternativePluginId() const override { return -1; }
    std::string GetRootTag() const override { return PresetRootTag(owner_.GetEffectName()); }
    std::string GetPluginVersionText() const override { return owner_.GetEffectVersionText(); }

    // The plug-in and preset versions of the last document read.
    const std::string& StoredPluginVersion() const { return storedPluginVersion_; }
    int StoredPresetVersion() const { return storedPresetVersion_; }

private:
    const IPresetOwner& owner_;
    std::string document_;
    GruelProgram scratch_;
    std::string storedPluginVersion_;
    int storedPresetVersion_ = 0;
};

class QVTPresetFormat_XML : public GruelPresetFormat_XML {
public:
    using GruelPresetFormat_XML::GruelPresetFormat_XML;
    int GetNumChunks() const override { return 1; }
};

} // namespace Soup
