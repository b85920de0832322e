#include "cdui/EmulatedRecorderSwitch.h"

#include "scsiemu/EmulatedRecorder.h"

#include <cstdlib>
#include <cstring>
#include <memory>

void InstallEmulatedRecorderWhenAsked()
{
    const char* value = std::getenv("QA_CD_EMULATED_RECORDER");
    if (value == nullptr || std::strcmp(value, "1") != 0)
        return;
    auto recorder = std::make_shared<scsiemu::EmulatedRecorder>();
    // QA_CD_EMULATED_UNREADABLE=<frame>: that frame of a burnt disc reads as damaged.
    if (const char* frame = std::getenv("QA_CD_EMULATED_UNREADABLE"))
        recorder->MakeUnreadable(std::atoi(frame));
    scsi::SetDeviceSource(std::make_shared<scsiemu::EmulatedDeviceSource>(
        std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>>{recorder}));
}
