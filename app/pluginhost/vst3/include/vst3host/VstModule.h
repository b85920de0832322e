// One loaded VST 3 module file: its library, its factory, and the count of
// loads per library that modules which must see their exit only once read.
#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <cstdint>
#include <map>
#include <string>

class VstModule : public Steinberg::FObject {
public:
    explicit VstModule(const std::string& path);
    ~VstModule() override;

    bool IsLoaded() const { return library_ != nullptr && factory_ != nullptr; }
    Steinberg::IPluginFactory* factory() const { return factory_; }
    const std::string& path() const { return path_; }
    void* library() const { return library_; }

    OBJ_METHODS(VstModule, FObject)

private:
    void* library_ = nullptr;
    Steinberg::IPluginFactory* factory_ = nullptr;
    std::string path_;
};

// Library handle to the number of modules loaded from it.
std::map<void*, uint32_t>& Vst3ModuleRegistry();

// The binary inside a bundle: Name.vst3/Contents/x86_64-linux/Name.so; a path
// that is not a bundle folder is taken as the library itself.
std::string Vst3BinaryPath(const std::string& bundle);
