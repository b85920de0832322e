// A VST 3 entry of the plug-in list in a rack slot: the host opens it
// through its handle and drives it as any other plug-in, state blocks and
// latency included.
#include "TempDir.h"
#include "plugin/TestGain3Ids.h"

#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"
#include "vst3host/VSTHandle.h"

#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string kBundle = QA_GAIN3_BUNDLE;
// The module's instrument class.
const std::string kSynth = "QA Synth3";

class Vst3SlotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("HOME", home.path().c_str(), 1);
        host = std::make_unique<PluginHost>();
        SetPluginHost(host.get());
        previous = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
        PluginListEntry entry;
        entry.name = testgain3::kClassName;
        entry.path = kBundle;
        entry.kind = 0;
        entry.isVst3 = 1;
        host->PluginList().push_back(entry);
    }
    void TearDown() override
    {
        SetPluginHost(nullptr);
        host.reset();
        winui::SetMessageBoxResponder(previous);
    }
    void Prepare(int block)
    {
        WAVEFORMATEX format{};
        format.wFormatTag = 3;
        format.nChannels = 2;
        format.nSamplesPerSec = 48000;
        format.wBitsPerSample = 32;
        host->PrepareRackAndChains(format, block);
    }

    TempDir home;
    std::unique_ptr<PluginHost> host;
    std::vector<std::string> boxes;
    winui::MessageBoxResponder previous;
};

} // namespace

TEST_F(Vst3SlotTest, ARackSlotHoldsTheClassAndRunsItsBlocks)
{
    ASSERT_EQ(host->LoadSlotPlugin(kBundle, testgain3::kClassName, 48000, 0, -1), 1);
    PluginInstance* instance = host->GetSlot(0).instance.get();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->vst3(), nullptr);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(instance->vstVersion(), 3);
    EXPECT_EQ(instance->moduleName(), "QaGain3");
    EXPECT_EQ(instance->vendor(), testgain3::kVendor);
    EXPECT_EQ(instance->inputCount(), 2); // the side-chain starts off
    EXPECT_EQ(instance->outputCount(), 2);
    EXPECT_EQ(instance->ParameterCount(), 4);
    EXPECT_EQ(instance->ProgramCount(), 4);
    EXPECT_EQ(instance->chunkStateOk, 1);
    EXPECT_EQ(instance->presetFolder, home.path() + "/.vst3/presets/" + testgain3::kVendor + "/" + testgain3::kClassName);

    Prepare(256);
    EXPECT_EQ(instance->Latency(), testgain3::kLatency);
    ASSERT_TRUE(instance->SetParameter(0, 0.25f));
    std::vector<float> left(256, 0.5f), right(256, -0.25f), outLeft(256), outRight(256), scratchA(256), scratchB(256);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    float* scratch[2] = {scratchA.data(), scratchB.data()};
    instance->ProcessBlock(256, in, out, scratch);
    EXPECT_EQ(outLeft[255], 0.25f);
    EXPECT_EQ(outRight[0], -0.125f);

    // A state block of the slot restores into a fresh load.
    const int size = host->GetSlotStateSize(0);
    ASSERT_GT(size, 32);
    std::vector<uint8_t> block(static_cast<size_t>(size));
    ASSERT_GT(host->SaveSlotState(0, block.data(), block.size()), 0);
    ASSERT_EQ(host->LoadSlotPlugin("None", "None", 48000, 0, -1), 1);
    ASSERT_EQ(host->LoadSlotPlugin(kBundle, testgain3::kClassName, 48000, 0, -1), 1);
    instance = host->GetSlot(0).instance.get();
    EXPECT_FLOAT_EQ(instance->vst3()->GetParameter(0), 0.5f);
    ASSERT_EQ(host->LoadSlotState(0, block.data(), block.size()), 1);
    EXPECT_FLOAT_EQ(instance->vst3()->GetParameter(0), 0.25f);
}

TEST_F(Vst3SlotTest, AClassTheModuleDoesNotHaveFailsTheLoadWithItsMessage)
{
    host->PluginList().back().name = "Missing Class";
    EXPECT_EQ(host->LoadSlotPlugin(kBundle, "Missing Class", 48000, 0, -1), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(host->GetSlot(0).Loaded());
}

TEST_F(Vst3SlotTest, AnInstrumentClassIsRefusedInEverySlot)
{
    host->PluginList().back().name = kSynth;
    const auto refused = [this](int slot, int loaded) {
        EXPECT_EQ(loaded, 0) << slot;
        EXPECT_FALSE(host->GetSlot(slot).Loaded()) << slot;
        ASSERT_EQ(boxes.size(), 1u) << slot;
        EXPECT_NE(boxes[0].find("QaGain3"), std::string::npos) << boxes[0];
        boxes.clear();
    };
    for (int slot : {0, kRackSlots - 1})
        refused(slot, host->LoadSlotPlugin(kBundle, kSynth, 48000, slot, -1));
    refused(kPreviewSlot, host->LoadPreviewPlugin(kBundle, kSynth, 48000));
}
