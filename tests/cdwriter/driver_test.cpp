// The pass-through driver as a device sees it.
#include "EmulatedDrive.h"
#include "MmcReader.h"
#include "MmcWriter.h"
#include "Requests.h"
#include "ScriptedDevice.h"
#include "SptiDriver.h"
#include "vxcdr/VxCDR.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace vxcdr;
using cdtest::ScriptedAnswer;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { scsi::SetDeviceSource(source); }
    void TearDown() override { scsi::SetDeviceSource(nullptr); }
    cdtest::ScriptedDevice& Device() { return source->device; }

    std::shared_ptr<cdtest::ScriptedSource> source = std::make_shared<cdtest::ScriptedSource>();
};

TEST_F(DriverTest, TheRecordCarriesTheRequestAsThePassThroughExpects) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    struct Case {
        std::uint8_t flags;
        std::uint8_t dataIn;
    } cases[] = {{scsi::kDataIn, scsi::kTransferIn}, {scsi::kDataOut, scsi::kTransferOut}, {0, scsi::kTransferNone}};
    for (const Case& c : cases) {
        alignas(16) std::uint8_t buffer[64] = {};
        scsi::ScsiRequest request{};
        request.flags = c.flags;
        request.bufferLength = sizeof buffer;
        request.buffer = buffer;
        request.cdbLength = 12;
        for (int i = 0; i < 16; ++i)
            request.cdb[i] = static_cast<std::uint8_t>(0xA0 + i);
        EXPECT_EQ(driver.ExecuteCommand(request), 1);
        EXPECT_EQ(request.status, 1);
        const scsi::PassThroughDirect& sent = Device().sent_.back().header;
        EXPECT_EQ(sent.length, 56);
        EXPECT_EQ(sent.cdbLength, 12);
        EXPECT_EQ(sent.senseInfoLength, 32);
        EXPECT_EQ(sent.senseInfoOffset, 60u);
        EXPECT_EQ(sent.timeOutValue, 65535u);
        EXPECT_EQ(sent.dataIn, c.dataIn);
        EXPECT_EQ(sent.dataTransferLength, 64u);
        EXPECT_EQ(std::memcmp(sent.cdb, request.cdb, 16), 0);
        EXPECT_TRUE(Device().sent_.back().alignedBuffer);
    }
}

TEST_F(DriverTest, AnOddBufferGoesThroughTheAlignedBounceBufferBothWays) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    std::vector<std::uint8_t> storage(3000 + 1);
    std::uint8_t* odd = storage.data() + ((reinterpret_cast<std::uintptr_t>(storage.data()) & 1) ? 0 : 1);
    std::iota(odd, odd + 3000, 0);
    scsi::ScsiRequest out = MakeRequest(scsi::kDataOut, odd, 3000, 10, 0x2A);
    driver.ExecuteCommand(out);
    ASSERT_TRUE(Device().sent_.back().alignedBuffer);
    EXPECT_TRUE(std::equal(odd, odd + 3000, Device().sent_.back().dataOut.begin()));

    ScriptedAnswer answer;
    answer.data.resize(2000);
    std::iota(answer.data.begin(), answer.data.end(), 7);
    Device().answers_[0x28] = answer;
    std::fill(odd, odd + 3000, 0xEE);
    scsi::ScsiRequest in = MakeRequest(scsi::kDataIn, odd, 3000, 10, 0x28);
    driver.ExecuteCommand(in);
    EXPECT_TRUE(Device().sent_.back().alignedBuffer);
    EXPECT_TRUE(std::equal(answer.data.begin(), answer.data.end(), odd));
    // What the drive did not return reads as zero, not as the caller's old bytes.
    EXPECT_TRUE(std::all_of(odd + 2000, odd + 3000, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(DriverTest, CheckConditionIsReportedWithItsSense) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    ScriptedAnswer answer;
    answer.status = scsi::kStatusCheckCondition;
    answer.sense = {0x70, 0, 0x05, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x24, 0x01};
    Device().answers_[0x00] = answer;
    scsi::ScsiRequest request{};
    request.cdbLength = 6;
    EXPECT_EQ(driver.ExecuteCommand(request), 1);
    EXPECT_EQ(request.status, 0);
    EXPECT_EQ(request.sense[2], 0x05);
    EXPECT_EQ(request.sense[12], 0x24);
    EXPECT_EQ(request.sense[13], 0x01);
}

TEST_F(DriverTest, WritesAreRetriedWhileTheDriveReportsCheckCondition) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    std::vector<unsigned> waits;
    driver.SetSleeper([&](unsigned ms) { waits.push_back(ms); });
    ScriptedAnswer busy;
    busy.status = scsi::kStatusCheckCondition;
    Device().answers_[0x2A] = busy;
    scsi::ScsiRequest request{};
    request.cdbLength = 10;
    request.cdb[0] = 0x2A;
    EXPECT_EQ(driver.ExecuteWithRetry(request), 0);
    EXPECT_EQ(waits, (std::vector<unsigned>{100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600}));
    EXPECT_EQ(Device().sent_.size(), 10u);
    // A new call starts without the old wait.
    waits.clear();
    Device().answers_.erase(0x2A);
    EXPECT_EQ(driver.ExecuteWithRetry(request), 1);
    EXPECT_TRUE(waits.empty());
    // Any other status gives up at once.
    ScriptedAnswer conflict;
    conflict.status = 0x18;
    Device().answers_[0x2A] = conflict;
    EXPECT_EQ(driver.ExecuteWithRetry(request), 0);
    EXPECT_TRUE(waits.empty());
}

TEST_F(DriverTest, ModeSenseIsCutTo256BytesAndToTheCallersLength) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    ScriptedAnswer answer;
    answer.data.assign(4096, 0x11);
    answer.data[0] = 0x0F; // mode data length 0FFEh
    answer.data[1] = 0xFE;
    answer.data[6] = 0;
    answer.data[7] = 0;
    Device().answers_[0x5A] = answer;
    std::uint8_t list[300];
    std::memset(list, 0xAB, sizeof list);
    EXPECT_EQ(driver.ModeSense10(list, sizeof list, 0, 0x2A), 8);
    EXPECT_EQ(list[255], 0x11);
    EXPECT_EQ(list[256], 0xAB);
    std::memset(list, 0xAB, sizeof list);
    EXPECT_EQ(driver.ModeSense10(list, 40, 2, 0x05), 8);
    EXPECT_EQ(list[39], 0x11);
    EXPECT_EQ(list[40], 0xAB);
    const auto& cdb = Device().sent_.back().cdb;
    EXPECT_EQ(cdb[0], 0x5A);
    EXPECT_EQ(cdb[2], 0x85);
    EXPECT_EQ(cdb[7] << 8 | cdb[8], 256);
    // A block descriptor length that points past the data is no page; a failure zeroes the buffer.
    answer.data[6] = 0x01;
    Device().answers_[0x5A] = answer;
    EXPECT_EQ(driver.ModeSense10(list, 40, 0, 0x05), 0);
    answer.status = scsi::kStatusCheckCondition;
    Device().answers_[0x5A] = answer;
    EXPECT_EQ(driver.ModeSense10(list, 40, 0, 0x05), 0);
    EXPECT_TRUE(std::all_of(list, list + 40, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(DriverTest, ModeSelectClearsTheHeaderLengths) {
    CSptiDriver driver;
    driver.EnumerateDrives();
    std::uint8_t list[20] = {0x00, 0x12, 0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x05, 0x0A};
    EXPECT_EQ(driver.ModeSelect10(list, 20), 1);
    const auto& sent = Device().sent_.back();
    EXPECT_EQ(sent.cdb[0], 0x55);
    EXPECT_EQ(sent.cdb[1], 0x10);
    EXPECT_EQ(sent.cdb[8], 20);
    EXPECT_EQ(sent.dataOut, (std::vector<std::uint8_t>{0, 0, 1, 2, 0, 0, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DriverSelection, ClampsToTheLastDriveAndKeepsAnOpenDrive) {
    cdtest::EmulatedDrives drives({std::make_shared<scsiemu::EmulatedRecorder>(),
                                   std::make_shared<scsiemu::EmulatedRecorder>()});
    CSptiDriver driver;
    driver.EnumerateDrives();
    EXPECT_EQ(driver.GetDriveCount(), 2);
    EXPECT_EQ(driver.GetCurrentDrive(), 0);
    EXPECT_EQ(drives.Source().OpenCount(), 1);
    driver.SelectDrive(0);
    EXPECT_EQ(drives.Source().OpenCount(), 1);
    driver.SelectDrive(7);
    EXPECT_EQ(driver.GetCurrentDrive(), 1);
    EXPECT_EQ(drives.Source().OpenCount(), 2);
    std::string vendor, product, revision, root;
    driver.InquireDrive(vendor, product, revision, root);
    EXPECT_EQ(vendor + "|" + product + "|" + revision + "|" + root, "EMULATED|MMC RECORDER|1.00|/dev/emu1");
}

TEST(DriverSelection, WithoutDrivesEveryCommandFails) {
    cdtest::EmulatedDrives drives(std::vector<std::shared_ptr<scsiemu::EmulatedRecorder>>{});
    CSptiDriver driver;
    driver.EnumerateDrives();
    EXPECT_EQ(driver.GetDriveCount(), 0);
    EXPECT_EQ(driver.GetCurrentDrive(), -1);
    scsi::ScsiRequest request{};
    request.cdbLength = 6;
    EXPECT_EQ(driver.ExecuteCommand(request), 0);
    CVxCDR cdr;
    ASSERT_EQ(cdr.Initialize(), 1);
    EXPECT_EQ(cdr.GetCurrentCdrDrive(), -1);
    EXPECT_EQ(cdr.IsDiscReady(), 0);
    EXPECT_STREQ(cdr.GetCDWriterErrorMessage(), "No disk in the drive.");
}

} // namespace
