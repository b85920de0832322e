// Blocks through the rack, a chain and the preview slot with the gain
// plug-in: stage order, bypass and its delay line, copies where nothing runs.
#include "HostFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace {

struct Block {
    explicit Block(int n) : left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            left[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i + 1);
            right[static_cast<std::size_t>(i)] = -0.002f * static_cast<float>(i + 1);
        }
    }
    float* planes[2] = {nullptr, nullptr};
    float* const* p()
    {
        planes[0] = left.data();
        planes[1] = right.data();
        return planes;
    }
    std::vector<float> left, right;
};

class ProcessingTest : public HostTest {
protected:
    // The gain plug-in in a slot at that many dB; its linear factor.
    double LoadGain(int slot, double decibels)
    {
        PluginInstance* instance = nullptr;
        if (slot < kRackSlots) {
            if (host->PluginList().empty())
                AddEntry("Gain", kGainModule);
            instance = LoadRack(slot, "Gain", kGainModule);
        } else {
            instance = PutInSlot(slot, kGainModule);
        }
        EXPECT_NE(instance, nullptr);
        instance->SetParameter(1, GainParameter(decibels));
        return std::pow(10.0, decibels / 20.0);
    }
    // Chain slots take only the built-in effects by name; a module goes in as
    // the loaders put one there.
    PluginInstance* PutInSlot(int slot, const std::string& path)
    {
        PluginSlot& target = host->GetSlot(slot);
        target.instance = std::make_unique<PluginInstance>(host.get());
        target.state = 0;
        if (target.instance->LoadForSlot(path, -1, 0) != 0)
            return nullptr;
        target.instance->SetRateAndBlock(44100, 256);
        target.instance->SetReady(true);
        return target.instance.get();
    }
};

} // namespace

TEST_F(ProcessingTest, RackSlotsRunInOrderAndTheirGainsMultiply)
{
    const double total = LoadGain(1, 6.0) * LoadGain(4, -3.0) * LoadGain(6, 12.0);
    Prepare(512);
    Block in(512), out(512);
    int produced = 0;
    EXPECT_EQ(host->ProcessRack(in.p(), out.p(), &produced, 512), 1);
    EXPECT_EQ(produced, 512);
    for (int i = 0; i < 512; i += 17) {
        ASSERT_NEAR(out.left[i], in.left[i] * total, 1e-5) << i;
        ASSERT_NEAR(out.right[i], in.right[i] * total, 1e-5) << i;
    }
    // The rack bypass copies, also a whole rack block for count -1.
    host->SetRackBypass(1);
    Block bypassed(512);
    EXPECT_EQ(host->ProcessRack(in.p(), bypassed.p(), &produced, -1), 1);
    EXPECT_EQ(produced, 512);
    EXPECT_EQ(bypassed.left, in.left);
    EXPECT_EQ(bypassed.right, in.right);
}

TEST_F(ProcessingTest, APluginBeingLoadedIsCopiedThrough)
{
    LoadGain(0, 12.0);
    Prepare(256);
    host->GetSlot(0).instance->SetReady(false);
    Block in(256), out(256);
    int produced = 0;
    EXPECT_EQ(host->ProcessRack(in.p(), out.p(), &produced, 256), 1);
    EXPECT_EQ(out.left, in.left);
}

TEST_F(ProcessingTest, ABypassedRackPluginDelaysByItsLatencyAndInAChainByNothing)
{
    AddEntry("Delay", kLatencyModule);
    PluginInstance* rack = LoadRack(2, "Delay", kLatencyModule);
    ASSERT_NE(rack, nullptr);
    rack->SetParameter(1, GainParameter(12.0));
    PluginInstance* chained = PutInSlot(kFirstChainSlot + 1, kLatencyModule);
    ASSERT_NE(chained, nullptr);
    chained->SetParameter(1, GainParameter(12.0));
    Prepare(256);
    EXPECT_EQ(host->GetRackLatency(), 64);
    EXPECT_EQ(host->GetChainSlotLatency(1, 0), 64);
    rack->SetBypass(1);
    chained->SetBypass(1);
    host->StartRackProcessing();
    // Three blocks of a ramp: the output is the input 64 frames late, dry.
    std::vector<float> input, rackOut, chainOut;
    for (int b = 0; b < 3; ++b) {
        Block in(200), out(200), chainBlock(200);
        for (int i = 0; i < 200; ++i)
            in.left[i] = in.right[i] = static_cast<float>(b * 200 + i + 1);
        int produced = 0;
        host->ProcessRack(in.p(), out.p(), &produced, 200);
        host->ProcessChain(in.p(), chainBlock.p(), 0, &produced, 200);
        input.insert(input.end(), in.left.begin(), in.left.end());
        rackOut.insert(rackOut.end(), out.right.begin(), out.right.end());
        chainOut.insert(chainOut.end(), chainBlock.left.begin(), chainBlock.left.end());
    }
    for (std::size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ(rackOut[i], i < 64 ? 0.0f : input[i - 64]) << i;
    EXPECT_EQ(chainOut, input);
}

TEST_F(ProcessingTest, AChainRunsItsUnbypassedSlotsAndAnEmptyOneCopiesWhatItWasGiven)
{
    Prepare(1024);
    Block in(300), out(300);
    int produced = 0;
    EXPECT_EQ(host->ProcessChain(in.p(), out.p(), 0, &produced, 300), 1);
    EXPECT_EQ(produced, 300);
    EXPECT_EQ(out.left, in.left);
    // Three stages: the output block serves the first and the last.
    const double total = LoadGain(12, 6.0) * LoadGain(13, 6.0) * LoadGain(15, -18.0);
    Block result(300);
    EXPECT_EQ(host->ProcessChain(in.p(), result.p(), 0, &produced, 300), 1);
    for (int i = 0; i < 300; i += 7)
        ASSERT_NEAR(result.left[i], in.left[i] * total, 1e-5) << i;
}

TEST_F(ProcessingTest, ThePreviewSlotProcessesUnderTheHostLockAndEmptyLeavesTheOutputAlone)
{
    Prepare(256);
    Block in(256), out(256);
    std::fill(out.left.begin(), out.left.end(), 7.0f);
    int produced = -5;
    EXPECT_EQ(host->ProcessPreview(in.p(), out.p(), &produced, -1), 0);
    EXPECT_EQ(produced, -5);
    EXPECT_EQ(out.left[0], 7.0f);
    AddEntry("Gain", kGainModule);
    ASSERT_EQ(host->LoadPreviewPlugin(kGainModule, "Gain", 44100), 1);
    host->GetSlot(kPreviewSlot).instance->SetParameter(1, GainParameter(-6.0));
    EXPECT_EQ(host->ProcessPreview(in.p(), out.p(), &produced, -1), 1);
    EXPECT_EQ(produced, 256);
    EXPECT_NEAR(out.left[99], in.left[99] * std::pow(10.0, -6.0 / 20.0), 1e-6);
    EXPECT_EQ(host->GetSlot(kPreviewSlot).instance->editorSlotIndex, -1);
}

TEST_F(ProcessingTest, TheFacadeReportsThePreviewAndTheRestorationChainAndZeroWhenEmpty)
{
    EXPECT_EQ(GetPreviewLatency(), 0);
    EXPECT_EQ(IsPreviewVariableIo(), 0);
    EXPECT_EQ(GetRestorationChainLatency(), 0);
    EXPECT_EQ(GetChainSlotStateSize(0), 0);
    int produced = 0;
    Block in(64), out(64);
    EXPECT_EQ(ProcessPreviewSlot(in.p(), out.p(), &produced, 64), 0);
    AddEntry("Delay", kLatencyModule);
    ASSERT_EQ(host->LoadPreviewPlugin(kLatencyModule, "Delay", 44100), 1);
    ASSERT_NE(PutInSlot(kFirstChainSlot + 3, kLatencyModule), nullptr);
    ASSERT_NE(PutInSlot(kFirstChainSlot, kLatencyModule), nullptr);
    Prepare(256);
    EXPECT_EQ(GetPreviewLatency(), 64);
    EXPECT_EQ(GetRestorationChainLatency(), 128);
    // The chain's state goes out and comes back through the facade.
    std::vector<uint8_t> state(static_cast<std::size_t>(GetChainSlotStateSize(3)));
    ASSERT_FALSE(state.empty());
    host->GetSlot(kFirstChainSlot + 3).instance->SetParameter(1, GainParameter(5.0));
    EXPECT_EQ(SaveChainSlotState(3, state.data(), state.size()), 1);
    EXPECT_EQ(LoadChainSlotState(0, state.data(), state.size()), 1);
    float value = 0.0f;
    ASSERT_TRUE(host->GetSlot(kFirstChainSlot).instance->GetParameter(1, &value));
    EXPECT_FLOAT_EQ(value, GainParameter(5.0));
    EXPECT_EQ(LoadChainSlotState(1, state.data(), state.size()), 0) << "an empty position";
}

TEST_F(ProcessingTest, ThePreviewSlotCanBeEmptiedWhileBlocksArriveOnAnotherThread)
{
    AddEntry("Gain", kGainModule);
    Prepare(256);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread worker([&] {
        Block in(256), out(256);
        int produced = 0;
        while (!stop) {
            host->ProcessPreview(in.p(), out.p(), &produced, 256);
            ++blocks;
        }
    });
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(host->LoadPreviewPlugin(kGainModule, "Gain", 44100), 1);
        const int seen = blocks;
        while (blocks < seen + 2)
            std::this_thread::yield();
        ASSERT_EQ(host->LoadPreviewPlugin("None", "", 44100), 1);
    }
    stop = true;
    worker.join();
    EXPECT_EQ(host->GetSlot(kPreviewSlot).instance, nullptr);
}
