#include "DeviceList.h"

#include "AlsaDevices.h"
#include "NullConfig.h"
#include "win32/nulldevice.h"

#include <mutex>

namespace mme {

namespace {

struct DeviceLists {
    std::mutex mutex;
    DeviceSnapshot output;
    DeviceSnapshot input;
};

// Never destroyed: device threads may still ask at process exit.
DeviceLists& Lists()
{
    static DeviceLists* lists = new DeviceLists;
    return *lists;
}

DeviceSnapshot Build(bool output)
{
    auto devices = std::make_shared<std::vector<DeviceEntry>>();
    if (!SystemDevicesHidden())
        *devices = EnumerateAlsaDevices(output);
    devices->push_back(NullDeviceEntry(output));
    return devices;
}

} // namespace

DeviceEntry NullDeviceEntry(bool output)
{
    DeviceEntry entry;
    entry.backend = Backend::Null;
    entry.name = NULLDEVICE_NAME;
    entry.pcm = output ? "null-out" : "null-in";
    entry.formats = 0x000FFFFF;  // every standard format
    entry.channels = 2;
    entry.support = output ? (WAVECAPS_VOLUME | WAVECAPS_LRVOLUME | WAVECAPS_SAMPLEACCURATE) : 0;
    return entry;
}

DeviceSnapshot ListDevices(bool output)
{
    DeviceLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    DeviceSnapshot& slot = output ? lists.output : lists.input;
    if (!slot)
        slot = Build(output);
    return slot;
}

bool FindDevice(UINT deviceId, bool output, DeviceEntry& entry)
{
    const DeviceSnapshot devices = ListDevices(output);
    const std::size_t index = deviceId == WAVE_MAPPER ? 0 : deviceId;
    if (index >= devices->size())
        return false;
    entry = (*devices)[index];
    return true;
}

void InvalidateDeviceList()
{
    DeviceLists& lists = Lists();
    std::lock_guard lock(lists.mutex);
    lists.output.reset();
    lists.input.reset();
}

} // namespace mme
