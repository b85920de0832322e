// State blocks byte for byte: the chunk form of the gain plug-in, the
// program form of another maker's plug-in without chunks, and damaged blocks.
#include "HostFixture.h"

#include "pluginhost/StateBlock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

int32_t Le32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                (static_cast<uint32_t>(bytes[at + 3]) << 24));
}

float BeFloat(const std::vector<uint8_t>& bytes, std::size_t at)
{
    const uint32_t bits = (static_cast<uint32_t>(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                          bytes[at + 3];
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

void PutLe32(std::vector<uint8_t>& bytes, std::size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

std::vector<uint8_t> Save(PluginInstance* instance)
{
    const int size = GetPluginStateSize(instance);
    std::vector<uint8_t> block(static_cast<std::size_t>(size), 0xAA);
    EXPECT_EQ(SavePluginState(instance, block.data(), block.size()), 0);
    return block;
}

} // namespace

TEST_F(HostTest, AChunkPluginsBlockCarriesTheHeaderTheBypassAndTheChunk)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    instance->SetParameter(1, GainParameter(9.0));
    instance->SetBypass(1);
    void* data = nullptr;
    const auto chunkSize = static_cast<int32_t>(instance->Dispatch(effGetChunk, 0, 0, &data));
    ASSERT_GT(chunkSize, 0);
    const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + chunkSize);
    const std::vector<uint8_t> block = Save(instance);
    ASSERT_EQ(block.size(), 19u + static_cast<std::size_t>(chunkSize));
    EXPECT_EQ(std::string(block.begin(), block.begin() + 11), "VSTBANKDATA");
    EXPECT_EQ(block[11], 1);
    EXPECT_EQ((std::vector<uint8_t>(block.begin() + 12, block.begin() + 15)), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(Le32(block, 15), chunkSize);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 19, block.end()), chunk);

    // Another instance takes it back, bypassed, at the saved gain.
    PluginInstance* other = LoadRack(1, "Gain", kGainModule);
    ASSERT_NE(other, nullptr);
    ASSERT_FALSE(other->bypassed());
    EXPECT_EQ(LoadPluginState(other, block.data(), block.size()), 0);
    EXPECT_TRUE(other->bypassed());
    float value = 0.0f;
    ASSERT_TRUE(other->GetParameter(1, &value));
    EXPECT_FLOAT_EQ(value, GainParameter(9.0));

    // Without the header the block is the size and the chunk from its start.
    other->SetParameter(1, GainParameter(0.0));
    std::vector<uint8_t> bare(block.begin() + 15, block.end());
    EXPECT_EQ(LoadPluginState(other, bare.data(), bare.size()), 0);
    ASSERT_TRUE(other->GetParameter(1, &value));
    EXPECT_FLOAT_EQ(value, GainParameter(9.0));
}

TEST_F(HostTest, ADamagedBlockIsRefusedAndChangesNothing)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    std::vector<uint8_t> good = Save(instance);
    instance->SetParameter(1, GainParameter(3.0));
    const struct {
        const char* what;
        int32_t size;
        std::size_t keep;
    } cases[] = {
        {"size past the end", static_cast<int32_t>(good.size()), good.size()},
        {"negative size", -4, good.size()},
        {"cut inside the size", 0, 17},
        {"header alone", 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> block = good;
        PutLe32(block, 15, c.size);
        block.resize(c.keep);
        EXPECT_EQ(LoadPluginState(instance, block.data(), block.size()), -2);
        float value = 0.0f;
        ASSERT_TRUE(instance->GetParameter(1, &value));
        EXPECT_FLOAT_EQ(value, GainParameter(3.0));
    }
}

TEST_F(HostTest, AProgramFormBlockHoldsEveryProgramWithItsValuesBigEndian)
{
    AddEntry("3 Band EQ", kDpfEqModule);
    PluginInstance* instance = LoadRack(0, "3 Band EQ", kDpfEqModule);
    ASSERT_NE(instance, nullptr);
    ASSERT_FALSE(instance->ProgramsAreChunks());
    const int32_t programs = instance->ProgramCount();
    const int32_t params = instance->ParameterCount();
    ASSERT_GT(params, 0);
    instance->SetParameter(0, 0.25f);
    instance->SetParameter(3, 0.75f);
    const std::vector<uint8_t> block = Save(instance);
    ASSERT_EQ(block.size(), static_cast<std::size_t>(8 + programs * (32 + 4 * params) + 4));
    EXPECT_EQ(Le32(block, 0), instance->uniqueId());
    EXPECT_EQ(Le32(block, 4), programs);
    EXPECT_EQ(Le32(block, 8), params);
    char name[50] = {};
    instance->GetProgramName(0, name);
    EXPECT_EQ(std::memcmp(block.data() + 12, name, 28), 0);
    EXPECT_NEAR(BeFloat(block, 40), 0.25f, 1e-6);
    EXPECT_NEAR(BeFloat(block, 40 + 12), 0.75f, 1e-6);
    EXPECT_EQ(Le32(block, block.size() - 4), instance->CurrentProgram());

    instance->SetParameter(0, 0.9f);
    EXPECT_EQ(LoadPluginState(instance, block.data(), block.size()), 0);
    float value = 0.0f;
    ASSERT_TRUE(instance->GetParameter(0, &value));
    EXPECT_NEAR(value, 0.25f, 1e-6);

    // Another plug-in's block, and counts that run past the block.
    const struct {
        const char* what;
        std::size_t at;
        int32_t value;
        int result;
    } refusals[] = {
        {"another plug-in", 0, instance->uniqueId() + 1, -1},
        {"negative program count", 4, -1, -2},
        {"programs past the end", 4, 1000, -2},
        {"parameters past the end", 8, 1 << 28, -2},
        {"negative parameter count", 8, -3, -2},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        std::vector<uint8_t> bad = block;
        PutLe32(bad, r.at, r.value);
        instance->SetParameter(0, 0.6f);
        EXPECT_EQ(LoadPluginState(instance, bad.data(), bad.size()), r.result);
        ASSERT_TRUE(instance->GetParameter(0, &value));
        EXPECT_NEAR(value, 0.6f, 1e-6);
    }
}

// A count the block cannot hold is refused before anything is sized by it:
// the parse of a short block claiming 2^28 values (1 GB) stays small.
TEST(StateBlockParseTest, AClaimedParameterCountIsBoundedByTheBlockBeforeMemoryIsTaken)
{
    std::vector<uint8_t> block(8 + 4 + 28 + 16 + 4, 0);
    PutLe32(block, 4, 1);       // one program
    PutLe32(block, 8, 1 << 28); // of 2^28 parameters, four of them present
    rusage own {};
    ::getrusage(RUSAGE_SELF, &own);
    const pid_t child = ::fork();
    if (child == 0) {
        StateImage image;
        ::_exit(ParseStateBlock(block.data(), block.size(), false, &image) == -2 ? 0 : 1);
    }
    int status = -1;
    rusage used {};
    ASSERT_EQ(::wait4(child, &status, 0, &used), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(used.ru_maxrss - own.ru_maxrss, 256L * 1024) << "kilobytes taken by the parse";
}

// A chunk larger than a block can say is refused with a message naming the
// plug-in, before any memory is asked for it or a byte of it is read.
TEST_F(HostTest, AStateTooLargeToHoldIsRefusedWithAMessageAndNoCopy)
{
    const std::string module = QA_HUGE_STATE_MODULE;
    AddEntry("Huge", module);
    PluginInstance* instance = LoadRack(0, "Huge", module);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GetPluginStateSize(instance), kStateTooLarge);
    std::vector<uint8_t> small(64);
    EXPECT_EQ(SavePluginState(instance, small.data(), small.size()), -1);
    std::vector<uint8_t> state{1, 2, 3};
    EXPECT_FALSE(TakePluginState(instance, &state));
    EXPECT_TRUE(state.empty());
    ASSERT_EQ(boxes.size(), 1u);
    const std::string name = instance->listName.empty() ? instance->moduleName() : instance->listName;
    EXPECT_NE(boxes[0].find(name), std::string::npos) << boxes[0];
}
