// The Linux device source and the switch to another source.
#include "scsi/ScsiDevice.h"
#include "scsiemu/EmulatedRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(LinuxDevices, ListsTheSrBlockDevices) {
    const auto drives = scsi::MakeLinuxDeviceSource()->Drives();
    std::size_t expected = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/block", error))
        expected += entry.path().filename().string().rfind("sr", 0) == 0;
    EXPECT_EQ(drives.size(), std::min<std::size_t>(expected, 26));
    for (const auto& root : drives)
        EXPECT_EQ(root.rfind("/dev/sr", 0), 0u) << root;
    EXPECT_EQ(scsi::MakeLinuxDeviceSource()->Open("/dev/no-such-drive"), nullptr);
}

TEST(LinuxDevices, ASourceCanBeInstalledAndRemoved) {
    auto emulated = std::make_shared<scsiemu::EmulatedDeviceSource>(
        std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>>{std::make_shared<scsiemu::EmulatedRecorder>()});
    scsi::SetDeviceSource(emulated);
    EXPECT_EQ(scsi::CurrentDeviceSource()->Drives(), (std::vector<std::string>{"/dev/emu0"}));
    EXPECT_NE(scsi::CurrentDeviceSource()->Open("/dev/emu0"), nullptr);
    EXPECT_EQ(scsi::CurrentDeviceSource()->Open("/dev/emu1"), nullptr);
    scsi::SetDeviceSource(nullptr);
    EXPECT_NE(scsi::CurrentDeviceSource(), emulated);
}

} // namespace
