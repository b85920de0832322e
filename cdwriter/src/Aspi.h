// The driver interface every command goes through: one command record in,
// completion status and sense out; mode pages built on top of it.
#pragma once

#include "scsi/ScsiRequest.h"

#include <string>

namespace vxcdr {

class CAspi {
public:
    CAspi() = default;
    CAspi(const CAspi&) = delete;
    CAspi& operator=(const CAspi&) = delete;
    virtual ~CAspi() = default;

    // 1 when the drive completed it with GOOD status.
    virtual int ModeSelect10(const std::uint8_t* list, int length);
    // The page's offset in the copied data (8 + block descriptor length), 0 on failure.
    virtual int ModeSense10(std::uint8_t* buffer, int length, int pageControl, int pageCode);
    virtual int ExecuteCommand(scsi::ScsiRequest& request) { (void)request; return 0; }
    virtual int IsAvailable() { return 0; }
    virtual int IsWindowsNT() { return 0; }
    virtual void EnumerateDrives() {}
    virtual void ResetRequest() {}
    virtual void ClearStatus() {}
    virtual int IsReady() { return 0; }
    virtual int GetDriveCount() { return 0; }
    virtual void InquireDrive(std::string& vendor, std::string& product, std::string& revision, std::string& root) {
        vendor.clear();
        product.clear();
        revision.clear();
        root.clear();
    }
    virtual void SelectDrive(int index) { (void)index; }
    virtual int GetCurrentDrive() { return 0; }
    virtual int ExecuteWithRetry(scsi::ScsiRequest& request) { (void)request; return 0; }
};

} // namespace vxcdr
