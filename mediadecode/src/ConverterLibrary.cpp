#include "ConverterLibrary.h"

#include "ModuleState.h"

#include <dlfcn.h>

ConverterLibrary::ConverterLibrary(const std::string& fileName, const char* entryName)
{
    const std::string path = ModuleFolder() + fileName;
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module_ == nullptr) {
        const char* text = dlerror();
        error_ = text ? text : path;
        return;
    }
    entry_ = dlsym(module_, entryName);
    if (entry_ == nullptr) {
        const char* text = dlerror();
        error_ = text ? text : entryName;
    }
}

ConverterLibrary::~ConverterLibrary()
{
    if (module_ != nullptr)
        dlclose(module_);
}
