// Installs emulated recorders as the process's CD drives for one test.
#pragma once

#include "SptiDriver.h"
#include "scsiemu/EmulatedRecorder.h"
#include "vxcdr/CallbackRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cdtest {

class EmulatedDrives {
public:
    explicit EmulatedDrives(std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>> recorders)
        : recorders_(recorders), source_(std::make_shared<scsiemu::EmulatedDeviceSource>(recorders)) {
        scsi::SetDeviceSource(source_);
        vxcdr::CSptiDriver::SetDefaultSleeper([this](unsigned ms) { waits.push_back(ms); });
    }
    explicit EmulatedDrives(scsiemu::RecorderOptions options = {})
        : EmulatedDrives(std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>>{
              std::make_shared<scsiemu::EmulatedRecorder>(options)}) {}
    ~EmulatedDrives() {
        scsi::SetDeviceSource(nullptr);
        vxcdr::CSptiDriver::SetDefaultSleeper(nullptr);
    }
    EmulatedDrives(const EmulatedDrives&) = delete;
    EmulatedDrives& operator=(const EmulatedDrives&) = delete;

    scsiemu::EmulatedRecorder& Drive(std::size_t index = 0) { return *recorders_[index]; }
    const scsiemu::EmulatedDeviceSource& Source() const { return *source_; }

    std::vector<unsigned> waits; // retry waits the drivers asked for

private:
    std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>> recorders_;
    std::shared_ptr<scsiemu::EmulatedDeviceSource> source_;
};

// A callback that records every percent and message and can stop on request.
struct CallbackLog {
    std::vector<int> percents;
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> trackFields; // ordinal and count of each progress call
    int stopAtPercent = 1000;
    int stopAfterCalls = -1;
    int calls = 0;
};

inline int RecordingCallback(int percent, VxCDR_CBFuncParam* record) {
    auto* log = static_cast<CallbackLog*>(record->userData);
    log->percents.push_back(percent);
    log->messages.push_back(record->message);
    if (percent >= 0)
        log->trackFields.emplace_back(record->trackOrdinal, record->trackCount);
    ++log->calls;
    if (percent >= log->stopAtPercent || log->calls == log->stopAfterCalls) {
        record->cancelled = 1;
        return 0;
    }
    return 1;
}

} // namespace cdtest
