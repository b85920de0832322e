// A gain built by the peer framework's own VST 3 plug-in client: its binary
// interface as our host reads it, blocks through the dispatcher, the view's
// size, and its state moved by chunk into a second instance.
#include "GainPluginDrive.h"
#include "Vst3Fixture.h"

#include <string>
#include <vector>

namespace {

const std::string kPeerBundle = QA_JUCE_GAIN3_BUNDLE;
constexpr char kPeerClass[] = "QA JuceGain3";

} // namespace

TEST_F(Vst3Test, APeerClientsClassOpensWithItsPinsParameterAndView)
{
    auto handle = Open(kPeerBundle, kPeerClass);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(handle->GetFactoryVendor(), "QA Peer Makers");
    AEffect* effect = handle->effect();
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    ASSERT_GE(effect->numParams, 1);
    EXPECT_NE(Text(*handle, effGetParamName, 0).find("Gain"), std::string::npos) << Text(*handle, effGetParamName, 0);
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.5f);
    ERect* rect = nullptr;
    ASSERT_NE(handle->dispatcher(effEditGetRect, 0, 0, &rect, 0), 0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 240);
    EXPECT_EQ(rect->bottom - rect->top, 120);
}

TEST_F(Vst3Test, APeerClientsBlocksFollowTheParameterAndItsStateMovesByChunk)
{
    auto handle = Open(kPeerBundle, kPeerClass);
    ASSERT_EQ(opened, 1);
    Start(*handle);
    for (float ratio : GainRatios(*handle, 512))
        ASSERT_FLOAT_EQ(ratio, 1.0f);
    handle->SetParameter(0, 0.25f); // half of unity
    for (float ratio : GainRatios(*handle, 512))
        ASSERT_NEAR(ratio, 0.5f, 1e-6f);
    handle->onTimer();
    const std::vector<uint8_t> saved = ChunkOf(*handle);
    ASSERT_GE(saved.size(), 32u);
    auto other = Open(kPeerBundle, kPeerClass);
    ASSERT_EQ(opened, 1);
    other->dispatcher(effSetChunk, 0, static_cast<intptr_t>(saved.size()), const_cast<uint8_t*>(saved.data()), 0);
    Start(*other);
    for (float ratio : GainRatios(*other, 256))
        ASSERT_NEAR(ratio, 0.5f, 1e-6f);
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
    other->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}
