#include "scsi/ScsiDevice.h"

#include <mutex>

namespace scsi {

namespace {
std::mutex sourceLock;
std::shared_ptr<DeviceSource> installed;
} // namespace

std::shared_ptr<DeviceSource> CurrentDeviceSource() {
    std::lock_guard<std::mutex> lock(sourceLock);
    if (!installed)
        installed = MakeLinuxDeviceSource();
    return installed;
}

void SetDeviceSource(std::shared_ptr<DeviceSource> source) {
    std::lock_guard<std::mutex> lock(sourceLock);
    installed = source ? std::move(source) : MakeLinuxDeviceSource();
}

} // namespace scsi
