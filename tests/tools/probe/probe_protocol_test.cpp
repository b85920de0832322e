// The probe's record layout at its offsets, the results block's size check,
// the command line's split and the shared event across a fork.
#include "ProbeCommandLine.h"

#include "ipc/SharedBlock.h"
#include "ipc/SharedEvent.h"
#include "ipc/RandomToken.h"
#include "probe/ProbeChannel.h"
#include "probe/ProbeRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int32_t IntAt(const uint8_t* p, std::size_t offset)
{
    return static_cast<int32_t>(p[offset] | (p[offset + 1] << 8) | (p[offset + 2] << 16) |
                                (static_cast<uint32_t>(p[offset + 3]) << 24));
}

TEST(ProbeRecordTest, FieldsSitAtTheirOffsetsAndLongTextsAreCutAndTerminated)
{
    probe::ProbeRecord record;
    record.name = std::string(400, 'n');
    record.category = "Delay";
    record.shellName = "Sub";
    record.subCategories = "Fx|Delay";
    record.vendor = std::string(150, 'v');
    record.version = "2400";
    record.shellId = -1;
    record.uniqueId = 0x41424344;
    record.kind = 1;
    record.vstCategory = 10;
    record.latency = -1;
    record.tailSamples = 4410;
    uint8_t bytes[probe::kRecordSize];
    std::memset(bytes, 0xEE, sizeof bytes);
    probe::WriteRecord(record, bytes);
    EXPECT_EQ(bytes[258], 'n');
    EXPECT_EQ(bytes[259], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 260), "Delay");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 520), "Sub");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 620), "Fx|Delay");
    EXPECT_EQ(bytes[720 + 98], 'v');
    EXPECT_EQ(bytes[720 + 99], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 820), "2400");
    const struct {
        std::size_t offset;
        int32_t value;
    } ints[] = {{840, -1}, {844, 0x41424344}, {848, 1}, {852, 10}, {856, -1}, {860, 4410}};
    for (const auto& field : ints)
        EXPECT_EQ(IntAt(bytes, field.offset), field.value) << field.offset;
    EXPECT_EQ(bytes[844], 0x44) << "little-endian";

    const probe::ProbeRecord back = probe::ReadRecord(bytes);
    EXPECT_EQ(back.name, std::string(259, 'n'));
    EXPECT_EQ(back.vendor, std::string(99, 'v'));
    EXPECT_EQ(back.tailSamples, 4410);
}

TEST(ProbeRecordTest, TextsWithoutTerminatorAreReadWithinTheirField)
{
    uint8_t bytes[probe::kRecordSize];
    std::memset(bytes, 'x', sizeof bytes);
    const probe::ProbeRecord record = probe::ReadRecord(bytes);
    EXPECT_EQ(record.name.size(), 260u);
    EXPECT_EQ(record.version.size(), 20u);
}

TEST(ProbeResultsTest, ACountLargerThanTheBlockIsRefused)
{
    std::vector<uint8_t> bytes = probe::ResultBytes(2, {probe::ProbeRecord{}, probe::ProbeRecord{}});
    ASSERT_EQ(bytes.size(), 4 + 2 * probe::kRecordSize);
    int32_t count = 0;
    std::vector<probe::ProbeRecord> records;
    EXPECT_TRUE(probe::ReadResults(bytes.data(), bytes.size(), &count, &records));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(records.size(), 2u);
    bytes[0] = 3;
    EXPECT_FALSE(probe::ReadResults(bytes.data(), bytes.size(), &count, &records));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(records.empty());
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    bytes[2] = 0xFF;
    bytes[3] = 0x7F;
    EXPECT_FALSE(probe::ReadResults(bytes.data(), bytes.size(), &count, &records));
    const std::vector<uint8_t> none = probe::ResultBytes(probe::kNoEntryPoint, {});
    ASSERT_EQ(none.size(), 4u);
    EXPECT_TRUE(probe::ReadResults(none.data(), none.size(), &count, &records));
    EXPECT_EQ(count, -2);
    EXPECT_FALSE(probe::ReadResults(none.data(), 3, &count, &records));
}

TEST(ProbeCommandLineTest, SplitsAtTheFirstAtSignThatHasSomethingBeforeIt)
{
    const struct {
        const char* text;
        const char* path;
        int32_t rate;
    } cases[] = {
        {"/p/Delay.so@96000", "/p/Delay.so", 96000},
        {"/p/a@b.so@44100", "/p/a", 0},
        {"@44100", "", 0},
        {"/p/Delay.so", "", 0},
        {"/p/x.so@", "/p/x.so", 0},
    };
    for (const auto& c : cases) {
        const ProbeCommandLine line = ParseProbeCommandLine(c.text);
        EXPECT_EQ(line.path, c.path) << c.text;
        EXPECT_EQ(line.rate, c.rate) << c.text;
    }
}

TEST(ProbeChannelTest, TheControlBlockIsPrivateAndCannotBeMadeTwice)
{
    const std::string token = ipc::RandomToken();
    ASSERT_TRUE(probe::ValidToken(token));
    EXPECT_FALSE(probe::ValidToken("../../etc"));
    const probe::ControlBlock host = probe::ControlBlock::Create(token);
    ASSERT_TRUE(host.Valid());
    EXPECT_FALSE(probe::ControlBlock::Create(token).Valid()) << "a name taken first is refused";
    EXPECT_TRUE(probe::ControlBlock::Open(token).Valid());
    EXPECT_FALSE(ipc::SharedBlock::Open(probe::ControlName(token), 9).Valid()) << "smaller than asked";
}

TEST(SharedEventTest, AnEventSetInAChildWakesTheParent)
{
    const std::string token = ipc::RandomToken();
    const probe::ControlBlock control = probe::ControlBlock::Create(token);
    ASSERT_TRUE(control.Valid());
    EXPECT_FALSE(control.ResultsReady().Wait(10));
    const pid_t child = fork();
    if (child == 0) {
        const probe::ControlBlock mine = probe::ControlBlock::Open(token);
        usleep(20000);
        mine.ResultsReady().Set();
        _exit(mine.ResultsRead().Wait(5000) ? 0 : 1);
    }
    EXPECT_TRUE(control.ResultsReady().Wait(5000));
    control.ResultsRead().Set();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
