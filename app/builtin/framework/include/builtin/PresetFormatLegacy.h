// The legacy preset block: one program as a fixed-size big-endian block of
// 288 + 4N bytes (identifier, version, tag at 144, name at 264, normalised
// values at 288), read on load when the state is not an XML document.
#pragma once

#include "builtin/ParameterDefs.h"
#include "builtin/PresetFormat.h"

#include <vector>

namespace Soup {

inline constexpr int kLegacyHeaderBytes = 288;
inline constexpr int kLegacyNameOffset = 264;
inline constexpr int kLegacyNameBytes = 24;
inline constexpr int kLegacyTagOffset = 144;

class CKavlenPresetFormat_Legacy : public CKavlenPresetFormat, public IKavlenPresetFormat_AdditionalVST {
public:
    const void* WriteProgram(const IKavlenPluginState& program, int* size) override;
    int ReadProgram(const void* data, int size, IKavlenPluginState* target) override;
    // No bank is written in this form.
    const void* WritePrograms(IKavlenPluginState* const*, int, int* size) override;
    // A bank block: the 288-byte header, then entries of a 24-byte name and N values.
    int ReadPrograms(const void* data, int size, IKavlenPluginState* const* programs, int count,
                     int* completed) override;
    virtual int GetProgramsPerBank() const { return 16; }

private:
    // Steps shared by the program and bank readers: the values and name of
    // one entry (name, then up to N values) into program.
    void ReadEntry(const unsigned char* name, const unsigned char* values, int valueBytes, IKavlenPluginState& program);
    int BlockBytes() const { return kLegacyHeaderBytes + 4 * GetNumParameters(); }
    // 0 when the header's identity, version and tag let the block load.
    int CheckHeader(const unsigned char* header, int identifier);

    std::vector<unsigned char> output_;
    std::vector<unsigned char> input_;
    GruelProgram scratch_;
};

class GruelPresetFormat_Legacy : public CKavlenPresetFormat_Legacy {
public:
    explicit GruelPresetFormat_Legacy(IDefs& defs) : defs_(defs) {}
    float ToNormalised(int index, float units) const override;
    float FromNormalised(int index, float normalised) const override;
    int GetNumParameters() const override { return defs_.GetNumParameters(); }
    int GetPluginId() const override { return defs_.GetPluginId(); }
    int GetBankId() const override { return defs_.GetBankId(); }
    int GetAlternativePluginId() const override { return defs_.GetAlternativePluginId(); }

private:
    IDefs& defs_;
};

class QVTPresetFormat_Legacy : public GruelPresetFormat_Legacy {
public:
    using GruelPresetFormat_Legacy::GruelPresetFormat_Legacy;
    int GetFormatVersion() const override { return 2; }
    int GetNumChunks() const override { return 1; }
};

} // namespace Soup
