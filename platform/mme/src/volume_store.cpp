#include "VolumeStore.h"

#include <map>
#include <mutex>

namespace mme {

namespace {

struct Volumes {
    std::mutex mutex;
    std::map<std::string, DWORD> levels;
};

// Never destroyed: device threads may still read it at process exit.
Volumes& Store()
{
    static Volumes* volumes = new Volumes;
    return *volumes;
}

} // namespace

DWORD GetDeviceVolume(const std::string& device)
{
    Volumes& volumes = Store();
    std::lock_guard lock(volumes.mutex);
    const auto found = volumes.levels.find(device);
    return found == volumes.levels.end() ? 0xFFFFFFFF : found->second;
}

void SetDeviceVolume(const std::string& device, DWORD volume)
{
    Volumes& volumes = Store();
    std::lock_guard lock(volumes.mutex);
    volumes.levels[device] = volume;
}

} // namespace mme
