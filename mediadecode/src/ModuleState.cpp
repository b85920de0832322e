#include "ModuleState.h"

#include <dlfcn.h>

const std::string& ModuleFolder()
{
    static const std::string folder = [] {
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &self) == 0 || self.dli_fname == nullptr)
            return std::string("./");
        std::string path = self.dli_fname;
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    }();
    return folder;
}

std::mutex& LibraryLock()
{
    static std::mutex lock;
    return lock;
}
