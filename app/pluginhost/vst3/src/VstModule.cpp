// Loading and unloading a VST 3 module: the library, its entry and exit, the
// factory, and the per-library load count.
#include "vst3host/VstModule.h"

#include "vst3host/Vst3Quirks.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

using ModuleEntryFn = bool (*)(void*);
using ModuleExitFn = bool (*)();
using GetFactoryFn = Steinberg::IPluginFactory* (*)();

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::map<void*, uint32_t>& Vst3ModuleRegistry()
{
    static std::map<void*, uint32_t> registry;
    return registry;
}

std::string Vst3BinaryPath(const std::string& bundle)
{
    if (!IsFolder(bundle))
        return bundle;
    std::string folder = bundle;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::string name = folder.substr(folder.rfind('/') + 1);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".vst3") == 0)
        name.resize(name.size() - 5);
    return folder + "/Contents/x86_64-linux/" + name + ".so";
}

VstModule::VstModule(const std::string& path)
{
    library_ = ::dlopen(Vst3BinaryPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        return;
    path_ = path;
    ++Vst3ModuleRegistry()[library_];
    if (auto entry = reinterpret_cast<ModuleEntryFn>(::dlsym(library_, "ModuleEntry"))) {
        if (!entry(library_)) {
            // The count stays raised: only modules that read it care, and
            // they are told of every load that reached their entry.
            ::dlclose(library_);
            library_ = nullptr;
            return;
        }
    }
    if (auto get = reinterpret_cast<GetFactoryFn>(::dlsym(library_, "GetPluginFactory")))
        factory_ = get();
}

VstModule::~VstModule()
{
    if (factory_)
        factory_->release();
    factory_ = nullptr;
    if (!library_)
        return;
    auto exit = reinterpret_cast<ModuleExitFn>(::dlsym(library_, "ModuleExit"));
    auto& registry = Vst3ModuleRegistry();
    auto counted = registry.find(library_);
    if (HasVst3Quirk(Vst3Quirk::ExitOnLastUnload, path_, "") && counted != registry.end()) {
        if (counted->second == 1) {
            if (exit)
                exit();
            registry.erase(counted);
        } else {
            --counted->second;
        }
    } else {
        if (exit)
            exit();
        if (counted != registry.end() && --counted->second == 0)
            registry.erase(counted);
    }
    ::dlclose(library_);
}
