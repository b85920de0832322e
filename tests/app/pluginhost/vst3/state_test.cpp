// The state chunk: its layout, a round trip that restores the plug-in byte
// for byte, and chunks whose sizes cannot be trusted.
#include "Vst3Fixture.h"

#include "vst3host/Vst3StateChunk.h"

#include <cstring>

namespace {

int64_t Field(const std::vector<uint8_t>& chunk, size_t at)
{
    int64_t value = 0;
    std::memcpy(&value, chunk.data() + at, 8);
    return value;
}

std::vector<uint8_t> ChunkOf(VSTHandle& handle)
{
    void* data = nullptr;
    const auto size = static_cast<int32_t>(handle.dispatcher(effGetChunk, 0, 0, &data, 0));
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

void SetGainAndRun(VSTHandle& handle, float gain)
{
    handle.SetParameter(0, gain);
    float in[2][16] = {}, out[2][16] = {};
    float* inputs[4] = {in[0], in[1], in[0], in[1]}; // main and side-chain pairs
    float* outputs[2] = {out[0], out[1]};
    handle.Vst3Process(inputs, outputs, 16);
    handle.onTimer();
}

} // namespace

TEST_F(Vst3Test, TheChunkHoldsTheHeaderAndBothStates)
{
    auto handle = Open();
    const std::vector<uint8_t> chunk = ChunkOf(*handle);
    ASSERT_EQ(chunk.size(), 32 + sizeof(testgain3::ComponentState) + 8);
    EXPECT_EQ(Field(chunk, 0), 1);  // the first output bus
    EXPECT_EQ(Field(chunk, 8), 1);  // side-chain enabled, as constructed
    EXPECT_EQ(Field(chunk, 16), static_cast<int64_t>(sizeof(testgain3::ComponentState)));
    EXPECT_EQ(Field(chunk, 24), 8);
    int magic = 0;
    std::memcpy(&magic, chunk.data() + 32, 4);
    EXPECT_EQ(magic, testgain3::kStateMagic);
    std::memcpy(&magic, chunk.data() + 32 + sizeof(testgain3::ComponentState), 4);
    EXPECT_EQ(magic, testgain3::kControllerMagic);
}

TEST_F(Vst3Test, ARoundTripRestoresThePluginByteForByte)
{
    auto handle = Open();
    SetGainAndRun(*handle, 0.3f);
    const std::vector<uint8_t> saved = ChunkOf(*handle);
    SetGainAndRun(*handle, 0.9f);
    ASSERT_NE(ChunkOf(*handle), saved);
    handle->dispatcher(effSetChunk, 0, static_cast<intptr_t>(saved.size()), const_cast<uint8_t*>(saved.data()), 0);
    EXPECT_EQ(ChunkOf(*handle), saved);
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.3f);

    // Into a second instance, as a restored slot gets it.
    auto other = Open();
    other->dispatcher(effSetChunk, 0, static_cast<intptr_t>(saved.size()), const_cast<uint8_t*>(saved.data()), 0);
    EXPECT_EQ(ChunkOf(*other), saved);
}

TEST_F(Vst3Test, AChunkWhoseSizesCannotBeTrustedChangesNothing)
{
    auto handle = Open();
    SetGainAndRun(*handle, 0.3f);
    const std::vector<uint8_t> before = ChunkOf(*handle);
    const auto withSizes = [&before](int64_t n1, int64_t n2) {
        std::vector<uint8_t> bad = before;
        std::memcpy(bad.data() + 16, &n1, 8);
        std::memcpy(bad.data() + 24, &n2, 8);
        return bad;
    };
    const int64_t n1 = Field(before, 16);
    const std::vector<uint8_t> cases[] = {
        withSizes(-1, 8),
        withSizes(n1, -8),
        withSizes(n1 + 1, 8),
        withSizes(n1, 9),
        withSizes(INT64_MAX, INT64_MAX),
        withSizes(8, INT64_MAX - 4),
        std::vector<uint8_t>(before.begin(), before.begin() + 31),
    };
    for (const auto& bad : cases) {
        handle->dispatcher(effSetChunk, 0, static_cast<intptr_t>(bad.size()), const_cast<uint8_t*>(bad.data()), 0);
        EXPECT_EQ(ChunkOf(*handle), before);
    }
}

TEST(Vst3StateChunk, BuildsAndParsesTheLayout)
{
    const std::vector<uint8_t> component(10, 0xAB);
    std::vector<uint8_t> chunk;
    BuildVst3StateChunk(&chunk, 1, 0, component, {});
    ASSERT_EQ(chunk.size(), 42u);
    Vst3StateChunkParts parts;
    ASSERT_TRUE(ParseVst3StateChunk(chunk.data(), chunk.size(), &parts));
    EXPECT_EQ(parts.outputBusMask, 1);
    EXPECT_EQ(parts.sideChainEnabled, 0);
    EXPECT_EQ(parts.componentSize, 10u);
    EXPECT_EQ(parts.component, chunk.data() + 32);
    EXPECT_EQ(parts.controllerSize, 0u);
    EXPECT_FALSE(ParseVst3StateChunk(chunk.data(), 41, &parts));
    EXPECT_FALSE(ParseVst3StateChunk(nullptr, 42, &parts));
}
