// Plug-ins of other makers, each on another VST 2 layer, in rack, chain and
// preview slots: a module that exports only "main", one that exports only
// "VSTPluginMain" and whose delay is exact, and one of 64 channels fed and
// read on the two the slot has.
#include "HostFixture.h"

#include "pluginhost/StateBlock.h"

#include <cmath>
#include <dlfcn.h>

namespace {

class OtherMakersTest : public HostTest {
protected:
    // n frames of distinct values on each channel through the rack.
    void Run(int n, std::vector<float>* left, std::vector<float>* right, int offset = 0)
    {
        std::vector<float> inL(static_cast<std::size_t>(n)), inR(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            inL[static_cast<std::size_t>(i)] = 0.25f * std::sin(0.01f * static_cast<float>(i + offset));
            inR[static_cast<std::size_t>(i)] = 0.125f * std::cos(0.013f * static_cast<float>(i + offset));
        }
        left->assign(static_cast<std::size_t>(n), 0.0f);
        right->assign(static_cast<std::size_t>(n), 0.0f);
        float* in[2] = {inL.data(), inR.data()};
        float* out[2] = {left->data(), right->data()};
        int produced = 0;
        host->ProcessRack(in, out, &produced, n);
        input[0] = inL;
        input[1] = inR;
    }
    std::vector<float> input[2];
};

} // namespace

TEST_F(OtherMakersTest, AModuleExportingOnlyMainOpensAndProcesses)
{
    void* module = dlopen(kDpfEqModule.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(dlsym(module, "VSTPluginMain"), nullptr);
    EXPECT_NE(dlsym(module, "main"), nullptr);
    dlclose(module);
    AddEntry("3 Band EQ", kDpfEqModule);
    PluginInstance* instance = LoadRack(0, "3 Band EQ", kDpfEqModule);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->vendor(), "DISTRHO");
    EXPECT_EQ(instance->chunkStateOk, 0) << "it keeps no chunk";
    Prepare(512);
    // All bands at 0 dB pass the signal; the master at its minimum is -24 dB.
    std::vector<float> left, right;
    for (int b = 0; b < 4; ++b)
        Run(512, &left, &right, b * 512);
    for (std::size_t i = 0; i < 512; i += 31)
        ASSERT_NEAR(left[i], input[0][i], 2e-3) << i;
    instance->SetParameter(3, 0.0f);
    for (int b = 0; b < 4; ++b)
        Run(512, &left, &right, b * 512);
    for (std::size_t i = 0; i < 512; i += 31)
        ASSERT_NEAR(left[i], input[0][i] * std::pow(10.0, -24.0 / 20.0), 2e-3) << i;
}

TEST_F(OtherMakersTest, TheDelayCompensatorDelaysByExactlyTheSetSamplesAndItsChunkRoundTrips)
{
    AddEntry("Delay Compensator Stereo", kLspDelayModule);
    PluginInstance* instance = LoadRack(4, "Delay Compensator Stereo", kLspDelayModule);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->chunkStateOk, 1);
    instance->SetParameter(3, 0.025f); // 250 samples
    Prepare(1024);
    host->StartRackProcessing();
    std::vector<float> outL, outR, inL, inR;
    for (int b = 0; b < 4; ++b) {
        std::vector<float> left, right;
        Run(1024, &left, &right, b * 1024);
        outL.insert(outL.end(), left.begin(), left.end());
        outR.insert(outR.end(), right.begin(), right.end());
        inL.insert(inL.end(), input[0].begin(), input[0].end());
        inR.insert(inR.end(), input[1].begin(), input[1].end());
    }
    for (std::size_t i = 1000; i < outL.size(); i += 13) {
        ASSERT_NEAR(outL[i], inL[i - 250], 1e-6) << i;
        ASSERT_NEAR(outR[i], inR[i - 250], 1e-6) << i;
    }
    // The chunk brings the setting back into another instance.
    std::vector<uint8_t> block(static_cast<std::size_t>(GetPluginStateSize(instance)));
    ASSERT_EQ(SavePluginState(instance, block.data(), block.size()), 0);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 11), "VSTBANKDATA");
    PluginInstance* other = LoadRack(5, "Delay Compensator Stereo", kLspDelayModule);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(LoadPluginState(other, block.data(), block.size()), 0);
    float value = 0.0f;
    ASSERT_TRUE(other->GetParameter(3, &value));
    EXPECT_NEAR(value, 0.025f, 1e-6);
}

TEST_F(OtherMakersTest, AMonoPluginHearsTheAverageAndFeedsBothChannels)
{
    const std::string mono = "/usr/lib/vst/lsp-plugins/comp-delay-mono.so";
    AddEntry("Delay Compensator Mono", mono);
    PluginInstance* instance = LoadRack(0, "Delay Compensator Mono", mono);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->inputCount(), 1);
    Prepare(512);
    std::vector<float> left, right;
    for (int b = 0; b < 3; ++b)
        Run(512, &left, &right, b * 512);
    for (std::size_t i = 0; i < 512; i += 11) {
        const float average = (input[0][i] + input[1][i]) * 0.5f;
        ASSERT_NEAR(left[i], average, 1e-6) << i;
        ASSERT_EQ(right[i], left[i]) << i;
    }
}

TEST_F(OtherMakersTest, A64ChannelToolBoxIsFedOnTwoChannelsAndItsGainAndFlipAreExact)
{
    AddEntry("ToolBox", kIemToolBoxModule);
    PluginInstance* instance = LoadRack(0, "ToolBox", kIemToolBoxModule);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->inputCount(), 64);
    ASSERT_EQ(instance->outputCount(), 64);
    EXPECT_EQ(instance->stereoLeft, 0);
    EXPECT_EQ(instance->stereoRight, 1);
    // Flip Y negates the first-order Y channel (the second), +6.02 dB doubles.
    instance->SetParameter(5, 1.0f);
    const float doubling = static_cast<float>((20.0 * std::log10(2.0) + 50.0) / 74.0);
    instance->SetParameter(8, doubling);
    Prepare(512);
    std::vector<float> left, right;
    for (int b = 0; b < 4; ++b)
        Run(512, &left, &right, b * 512);
    for (std::size_t i = 0; i < 512; i += 7) {
        ASSERT_NEAR(left[i], 2.0f * input[0][i], 1e-4) << i;
        ASSERT_NEAR(right[i], -2.0f * input[1][i], 1e-4) << i;
    }
}
