// The one plug-in a bridge process runs: its module, its effect record and
// the rules for opening and closing it.
#pragma once

#include "vst2/aeffect.h"

#include <cstdint>
#include <string>

namespace bridge {

class BridgedPlugin {
public:
    ~BridgedPlugin() { Unload(); }

    // 0 loaded and opened; -1 the module does not load; -2 it has no entry
    // point; -3 the entry gave no effect or one without the magic.
    int32_t Load(const std::string& path, audioMasterCallback host);
    void Unload();

    AEffect* effect() const { return effect_; }
    bool loaded() const { return loaded_; }
    const std::string& name() const { return name_; }

private:
    void* module_ = nullptr;
    AEffect* effect_ = nullptr;
    bool loaded_ = false;
    bool opened_ = false;
    std::string name_;
};

// The module's name: its file name without folder and extension.
std::string ModuleNameOf(const std::string& path);
// A few plug-ins crash in effClose; they are unloaded without it.
bool ClosesOnUnload(const std::string& name);

} // namespace bridge
