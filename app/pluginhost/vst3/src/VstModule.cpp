// Loading and unloading a VST 3 module: the library, its entry and exit, the
// factory, and the per-library load count.
#include "vst3host/VstModule.h"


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

// The entry is a C symbol whose C++ type is the module maker's own (one
// declares it returning the factory, another an untyped pointer); the call
// goes by the C calling convention, which the sanitizer's type check of
// indirect calls cannot see.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
Steinberg::IPluginFactory* FactoryOf(GetFactoryFn get)
{
    return get();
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
    // One entry and one exit while the library is in the process, however
    // many modules share it: a module that does not count them frees what its
    // factory answers from in its exit, under the feet of the other handles.
    auto& registry = Vst3ModuleRegistry();
    if (++registry[library_] == 1) {
        auto entry = reinterpret_cast<ModuleEntryFn>(::dlsym(library_, "ModuleEntry"));
        if (entry && !entry(library_)) {
            registry.erase(library_);
            ::dlclose(library_);
            library_ = nullptr;
            return;
        }
    }
    if (auto get = reinterpret_cast<GetFactoryFn>(::dlsym(library_, "GetPluginFactory")))
        factory_ = FactoryOf(get);
}

VstModule::~VstModule()
{
    if (factory_)
        factory_->release();
    factory_ = nullptr;
    if (!library_)
        return;
    auto& registry = Vst3ModuleRegistry();
    auto counted = registry.find(library_);
    if (counted != registry.end() && --counted->second == 0) {
        registry.erase(counted);
        if (auto exit = reinterpret_cast<ModuleExitFn>(::dlsym(library_, "ModuleExit")))
            exit();
    }
    ::dlclose(library_);
}
