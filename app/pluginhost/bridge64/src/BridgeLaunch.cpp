#include "BridgeLaunch.h"

#include "ipc/ChildProcess.h"

#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace bridge {

namespace {

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

} // namespace

std::string BridgeProgramPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&BridgeProgramPath), &info) == 0 || !info.dli_fname)
        return "PlugHost32";
    const std::string library = info.dli_fname;
    const std::size_t slash = library.find_last_of('/');
    return (slash == std::string::npos ? std::string() : library.substr(0, slash + 1)) + "PlugHost32";
}

pid_t LaunchBridgeProcess(const std::string& commandLine, const std::string& token)
{
    const std::string program = BridgeProgramPath();
    // QA_BRIDGE_EMULATOR names an emulator to start the bridge through
    // always, for systems whose 32-bit support is there but broken.
    const char* forced = std::getenv("QA_BRIDGE_EMULATOR");
    if (!forced || !*forced) {
        const pid_t pid = ipc::StartProcess(program, {program, commandLine, token}, "");
        if (pid > 0)
            return pid;
    }
    const std::string emulator = FindOnPath(forced && *forced ? forced : "qemu-i386");
    if (emulator.empty())
        return -1;
    return ipc::StartProcess(emulator, {emulator, program, commandLine, token}, "");
}

} // namespace bridge
