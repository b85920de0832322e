#include "pluginhost/BridgeLibrary.h"

#include <climits>
#include <mutex>
#include <unistd.h>

int32_t BridgeInstanceNumber = 0;

namespace {

std::mutex pathLock;
std::string chosenPath;

std::string ProgramFolder()
{
    char buffer[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/') + 1);
}

} // namespace

std::string BridgeLibraryPath()
{
    const std::lock_guard<std::mutex> hold(pathLock);
    return chosenPath.empty() ? ProgramFolder() + "PlugBridge64.so" : chosenPath;
}

void SetBridgeLibraryPath(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(pathLock);
    chosenPath = path;
}
