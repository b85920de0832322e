// Preset formats: programs to a state block and back. The base level holds
// the stream information and the hooks; the legacy binary format and the
// XML document format stand on it.
#pragma once

#include "builtin/Program.h"

#include <cstdint>

namespace Soup {

// A result counts as success when its low 8 bits are 0.
enum PresetResult : int {
    kPresetLoaded = 0,
    kPresetForeign = 1,   // legacy: another effect's block; XML: not an XML document
    kPresetInvalid = 2,
    kPresetOtherEffect = 3,
    kPresetNewerDeclined = 4,
    kPresetNoData = 6,
    kPresetNoPrograms = 7,
};

inline constexpr std::uint32_t kPresetHeaderTag = 0x5F414158u;

class IKavlenPresetFormat {
public:
    virtual ~IKavlenPresetFormat() = default;
    virtual const void* WriteProgram(const IKavlenPluginState& program, int* size) = 0;
    virtual int ReadProgram(const void* data, int size, IKavlenPluginState* target) = 0;
    virtual void SetStreamInfo(int channels, int sampleRate, int third) = 0;
    virtual int Probe(const void* data, int size, int* channels, int* sampleRate) = 0;
};

class IKavlenPresetFormat_AdditionalVST {
public:
    virtual ~IKavlenPresetFormat_AdditionalVST() = default;
    virtual const void* WritePrograms(IKavlenPluginState* const* programs, int count, int* size) = 0;
    virtual int ReadPrograms(const void* data, int size, IKavlenPluginState* const* programs, int count,
                             int* completed) = 0;
};

class CKavlenPresetFormat : public IKavlenPresetFormat {
public:
    void SetStreamInfo(int channels, int sampleRate, int third) override;
    int Probe(const void* data, int size, int* channels, int* sampleRate) override;

    virtual int GetFormatVersion() const = 0;
    virtual std::uint32_t GetHeaderTag() const { return kPresetHeaderTag; }
    virtual int GetHeaderReserved() const { return 0; }
    virtual float ToNormalised(int index, float units) const = 0;
    virtual float FromNormalised(int index, float normalised) const = 0;
    // Answers yes without showing anything: newer presets always load.
    virtual bool AskUser(const char* title, const char* text);
    virtual int GetNumParameters() const = 0;
    virtual int GetPluginId() const = 0;
    virtual int GetBankId() const = 0;
    virtual int GetAlternativePluginId() const = 0;
    virtual int GetNumChunks() const { return 2; }

protected:
    // Asks about a preset of a newer version once per format object: true
    // when it may load.
    bool MayLoadVersion(int storedVersion, const char* text);

private:
    int channels_ = 2;
    int sampleRate_ = 44100;
    int third_ = 0;
    int asked_ = -1;
};

} // namespace Soup
