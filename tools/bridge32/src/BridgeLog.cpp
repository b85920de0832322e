#include "BridgeLog.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace bridge {

namespace {

std::string ConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config)
        return config;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.config" : std::string();
}

} // namespace

std::string BridgeLogFolder()
{
    const std::string config = ConfigFolder();
    if (config.empty())
        return {};
    const std::string maker = config + "/Brannox";
    mkdir(config.c_str(), 0700);
    mkdir(maker.c_str(), 0700);
    mkdir((maker + "/PARVANEPro64").c_str(), 0700);
    const std::string folder = maker + "/PARVANEPro";
    if (mkdir(folder.c_str(), 0700) != 0) {
        struct stat info{};
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return {};
    }
    return folder + "/";
}

std::string BridgeLogPath(int32_t number)
{
    const std::string folder = BridgeLogFolder();
    return folder.empty() ? std::string() : folder + "PlugHost32" + std::to_string(number) + ".log";
}

BridgeLog::BridgeLog(int32_t number, const std::string& dllPath) : path_(BridgeLogPath(number))
{
    if (path_.empty())
        return;
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (!file) {
        path_.clear();
        return;
    }
    // The path with its terminating zero.
    std::fwrite(dllPath.c_str(), 1, dllPath.size() + 1, file);
    std::fclose(file);
}

BridgeLog::~BridgeLog()
{
    if (!path_.empty())
        std::remove(path_.c_str());
}

} // namespace bridge
