#include "ModuleState.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

const std::string& ModuleFolder()
{
    static const std::string folder = [] {
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &self) == 0 || self.dli_fname == nullptr)
            return std::string("./");
        char resolved[PATH_MAX];
        std::string path = realpath(self.dli_fname, resolved) ? resolved : self.dli_fname;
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

namespace {

// Taken when the library is loaded, before a caller can change the current
// folder under a relative load path.
const bool kFolderTaken = !ModuleFolder().empty();

}  // namespace
