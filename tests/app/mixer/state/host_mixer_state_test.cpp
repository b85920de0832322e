// The mixer state a document keeps, taken from the host's rack and the
// engine's faders and given back to them: a real plug-in in a slot with its
// parameter, the strips' gains as the engine applies them.
#include "HostFixture.h"

#include "VxWaveCore/FaderPan.h"
#include "mixer/HostMixerState.h"
#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/PluginInstance.h"

#include <cstdlib>
#include <string>

namespace {

class HostMixerStateTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        AddEntry("Gain", kGainModule);
    }
    void TearDown() override
    {
        state.SetStrips(MixerStrips{});
        HostTest::TearDown();
    }
    static bool NeverBusy() { return false; }

    HostMixerState state{&NeverBusy};
};

// One unit frame through the engine's output fader and pan.
std::pair<float, float> OutputGain()
{
    float frame[2] = {1.0f, 1.0f};
    wpGetFaderPan()->process(frame, frame);
    return {frame[0], frame[1]};
}

TEST_F(HostMixerStateTest, TheChainAndItsStatesComeBackIntoTheirSlots)
{
    PluginInstance* gain = LoadRack(3, "Gain", kGainModule);
    ASSERT_NE(gain, nullptr);
    ASSERT_TRUE(gain->SetParameter(0, 0.25f));
    state.SetChainName("Vocal");
    const std::vector<unsigned char> saved = state.SerialiseState();

    ParsedFxChain chain;
    ASSERT_EQ(ParseFxChainPayload(saved.data(), saved.size(), &chain), FxChainReadResult::Ok);
    ASSERT_EQ(chain.groups.size(), 8u);
    EXPECT_EQ(chain.groups[3].path, kGainModule);
    EXPECT_EQ(chain.groups[3].name, "Gain");
    EXPECT_EQ(chain.chainName, "Vocal");

    // Another chain in between; the saved one replaces it whole.
    ASSERT_NE(LoadRack(0, "Gain", kGainModule), nullptr);
    ASSERT_TRUE(host->GetSlot(3).instance->SetParameter(0, 0.9f));
    state.ApplyState(saved.data(), static_cast<int>(saved.size()), 48000);
    EXPECT_FALSE(host->GetSlot(0).Loaded());
    ASSERT_TRUE(host->GetSlot(3).Loaded());
    EXPECT_EQ(host->GetSlot(3).instance->sampleRate(), 48000u);
    float value = 0;
    ASSERT_TRUE(host->GetSlot(3).instance->GetParameter(0, &value));
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(state.ChainName(), "Vocal");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HostMixerStateTest, TheStripsGainsReachTheEngineExactly)
{
    MixerStrips strips;
    strips.outputFader = 0.5f;
    state.SetStrips(strips);
    const std::vector<unsigned char> saved = state.SerialiseState();
    state.SetStrips(MixerStrips{});
    EXPECT_EQ(OutputGain(), std::make_pair(1.0f, 1.0f));

    state.ApplyState(saved.data(), static_cast<int>(saved.size()), 44100);
    EXPECT_EQ(state.Strips().outputFader, 0.5f);
    EXPECT_EQ(OutputGain(), std::make_pair(0.5f, 0.5f));

    // No state: the chain empties and both strips are back at unity and centre.
    ASSERT_NE(LoadRack(1, "Gain", kGainModule), nullptr);
    state.ApplyState(nullptr, 0, 44100);
    EXPECT_FALSE(host->GetSlot(1).Loaded());
    EXPECT_EQ(OutputGain(), std::make_pair(1.0f, 1.0f));
}

TEST_F(HostMixerStateTest, AStateThatDoesNotReadChangesNothing)
{
    ASSERT_NE(LoadRack(2, "Gain", kGainModule), nullptr);
    std::vector<unsigned char> saved = state.SerialiseState();
    saved.resize(saved.size() - 2);
    state.ApplyState(saved.data(), static_cast<int>(saved.size()), 44100);
    EXPECT_TRUE(host->GetSlot(2).Loaded());
}

// A chain with a 32-bit plug-in whose state the bridge cannot carry keeps the
// plug-in without its state, and says so naming it; one it can carry keeps
// the state whole.
TEST_F(HostMixerStateTest, ABridgedStateTooLargeToCarryIsLeftOutWithAMessage)
{
    SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
    AddEntry("Big", QA_LARGE_CHUNK32_MODULE);
    for (const std::size_t bytes : {std::size_t{1} << 20, std::size_t{600} << 20}) {
        SCOPED_TRACE(bytes);
        boxes.clear();
        setenv("QA_TEST_CHUNK_BYTES", std::to_string(bytes).c_str(), 1);
        ASSERT_NE(LoadRack(2, "Big", QA_LARGE_CHUNK32_MODULE), nullptr);
        unsetenv("QA_TEST_CHUNK_BYTES");
        const FxChainSlots slots = CaptureRackSlots(*host);
        EXPECT_EQ(slots[2].path, QA_LARGE_CHUNK32_MODULE);
        if (bytes < (std::size_t{512} << 20)) {
            EXPECT_EQ(slots[2].state.size(), 19 + bytes);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_TRUE(slots[2].state.empty());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find("Big"), std::string::npos) << boxes[0];
        }
        host->GetSlot(2).Unload();
    }
    SetBridgeLibraryPath("");
}

} // namespace
