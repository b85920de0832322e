// The driver on the platform's SCSI pass-through: finds the CD drives, opens
// one, sends each request through the pass-through record and retries writes
// while the drive reports CHECK CONDITION.
#pragma once

#include "AlignedBuffer.h"
#include "Aspi.h"
#include "scsi/PassThroughRecord.h"
#include "scsi/ScsiDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vxcdr {

class CSptiDriver : public CAspi {
public:
    static constexpr int kMaxDrives = 26;
    static constexpr unsigned kLongestWaitMs = 25600;

    CSptiDriver();
    ~CSptiDriver() override;

    int ExecuteCommand(scsi::ScsiRequest& request) override;
    int IsAvailable() override { return 1; }
    int IsWindowsNT() override { return 1; }
    void EnumerateDrives() override;
    void ResetRequest() override;
    void ClearStatus() override;
    int IsReady() override { return 1; }
    int GetDriveCount() override { return static_cast<int>(roots_.size()); }
    void InquireDrive(std::string& vendor, std::string& product, std::string& revision, std::string& root) override;
    void SelectDrive(int index) override;
    int GetCurrentDrive() override { return selected_; }
    int ExecuteWithRetry(scsi::ScsiRequest& request) override;

    // Replaces the sleep between write retries of this driver, or of every
    // driver created afterwards (tests count the waits instead of sleeping).
    void SetSleeper(std::function<void(unsigned)> sleeper) { sleep_ = std::move(sleeper); }
    static void SetDefaultSleeper(std::function<void(unsigned)> sleeper);

private:
    // 1 when the device took the command; the SCSI status stays in the record.
    int Send(scsi::ScsiRequest& request);

    std::vector<std::string> roots_;
    int selected_ = -1;
    std::unique_ptr<scsi::ScsiDevice> device_;
    AlignedBuffer bounce_;
    unsigned waitMs_ = 0;
    scsi::PassThroughRecord record_{};
    std::function<void(unsigned)> sleep_;
};

} // namespace vxcdr
