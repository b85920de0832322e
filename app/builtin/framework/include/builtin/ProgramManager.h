// An effect's bank of programs, its current program and defaults, and the
// preset formats that turn them into the host's state block and back.
#pragma once

#include "builtin/ParameterDefs.h"
#include "builtin/PresetFormatXml.h"
#include "builtin/Program.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class GruelPresetFormatCreator {
public:
    virtual ~GruelPresetFormatCreator();
    virtual Soup::IKavlenPresetFormat* CreateWriteFormat() = 0;
    virtual std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>> CreateReadFormats() = 0;

protected:
    std::unique_ptr<Soup::IKavlenPresetFormat> writeFormat_;
    std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>> readFormats_;
};

class GruelProgramManager : public GruelPresetFormatCreator {
public:
    // N programs named "Default 1" .. "Default N", no values yet.
    GruelProgramManager(const Soup::IPresetOwner& owner, Soup::IDefs& defs, int programCount);

    void ApplyDefaultsToAllPrograms();
    const std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>>& GetReadFormats();

    // The host's four state requests; the set-requests report nothing.
    void SetBankState(const void* data, int size);
    void SetCurrentProgramState(const void* data, int size);
    void GetBankState(juce::MemoryBlock& block);
    void GetCurrentProgramState(juce::MemoryBlock& block);

    int GetNumPrograms() const { return static_cast<int>(programs_.size()); }
    int GetCurrentIndex() const { return current_; }
    void SetCurrentIndex(int index) { current_ = index; }
    GruelProgram& Program(int index) { return programs_[static_cast<std::size_t>(index)]; }
    GruelProgram& CurrentProgram() { return programs_[static_cast<std::size_t>(current_)]; }
    GruelProgram& Defaults() { return defaults_; }

protected:
    const Soup::IPresetOwner& owner_;
    Soup::IDefs& defs_;

private:
    Soup::IKavlenPresetFormat& WriteFormat();
    std::vector<Soup::IKavlenPluginState*> Bank();

    int current_ = 0;
    std::vector<GruelProgram> programs_;
    GruelProgram defaults_;
};

class QVTProgramManager : public GruelProgramManager {
public:
    using GruelProgramManager::GruelProgramManager;
    Soup::IKavlenPresetFormat* CreateWriteFormat() override;
    std::vector<std::unique_ptr<Soup::IKavlenPresetFormat>> CreateReadFormats() override;
};
