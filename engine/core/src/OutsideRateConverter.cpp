#include "OutsideRateConverter.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "VxWaveCore/ProcessorFeatures.h"

namespace rateconv {
namespace {

constexpr char kModuleFile[] = "libVxFormatConv5.so";
constexpr char kDisableVariable[] = "QA_NO_FORMATCONV5";

bool DisabledByEnvironment()
{
    const char* value = std::getenv(kDisableVariable);
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// The module is looked for in the folder this library was loaded from.
std::string ModulePath()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&wvGetBaseIPPoints), &self) != 0 && self.dli_fname != nullptr) {
        const std::string library = self.dli_fname;
        const std::size_t slash = library.rfind('/');
        if (slash != std::string::npos)
            return library.substr(0, slash + 1) + kModuleFile;
    }
    return kModuleFile;
}

OutsideConverter Load()
{
    // The user's 24-bit output choice is theirs; the probe only records the processor.
    ProbeProcessorFeatures();
    if (DisabledByEnvironment())
        return {};
    // Someone else's copy already in the process is never shared.
    if (void* loaded = dlopen(kModuleFile, RTLD_LAZY | RTLD_NOLOAD)) {
        dlclose(loaded);
        return {};
    }
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        return {};
    OutsideConverter found{
        reinterpret_cast<int (*)(FFC_CALLBACKINFO*)>(dlsym(module, "wvFormatConverterCallbackFunc")),
        reinterpret_cast<int (*)(int)>(dlsym(module, "wvGetIPPoints")),
    };
    if (found.command == nullptr || found.points == nullptr) {
        dlclose(module);
        return {};
    }
    std::fputs("\r\nVxFormatConv5.dll : External Format Convertor is Activated!!", stderr);
    return found;
}

}  // namespace

const OutsideConverter* GetOutsideConverter()
{
    static const OutsideConverter loaded = Load();
    return loaded.command != nullptr ? &loaded : nullptr;
}

}  // namespace rateconv
