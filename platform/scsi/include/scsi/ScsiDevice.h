// One opened drive and the source that finds and opens drives. The Linux
// source lists /dev/sr* through /sys/block; tests install an emulated one.
#pragma once

#include "scsi/PassThroughRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace scsi {

class ScsiDevice {
public:
    virtual ~ScsiDevice() = default;
    // Runs the command of the record on the record's buffer; sets the SCSI
    // status, fills the sense buffer and leaves in dataTransferLength the bytes
    // actually moved. False when the command could not be sent.
    virtual bool Send(PassThroughRecord& record) = 0;
};

class DeviceSource {
public:
    virtual ~DeviceSource() = default;
    // The roots of the CD drives, in the order they are offered.
    virtual std::vector<std::string> Drives() = 0;
    // Null when the drive cannot be opened.
    virtual std::unique_ptr<ScsiDevice> Open(const std::string& root) = 0;
};

// The source drivers enumerate from; the Linux one unless replaced. A null
// source restores the Linux one.
std::shared_ptr<DeviceSource> CurrentDeviceSource();
void SetDeviceSource(std::shared_ptr<DeviceSource> source);

std::shared_ptr<DeviceSource> MakeLinuxDeviceSource();

} // namespace scsi
