// A gain built by the peer framework's own VST 3 plug-in client: its binary
// interface as our host reads it, blocks through the dispatcher, the view's
// size, and its state moved by chunk into a second instance.
#include "Vst3Fixture.h"

#include <string>
#include <vector>

namespace {

const std::string kPeerBundle = QA_JUCE_GAIN3_BUNDLE;
constexpr char kPeerClass[] = "QA JuceGain3";

std::string Text(VSTHandle& handle, int32_t opcode, int32_t index = 0)
{
    char text[256] = {};
    handle.dispatcher(opcode, index, 0, text, 0);
    return text;
}

// The ratios of output to input over one block of a ramp.
std::vector<float> Ratios(VSTHandle& handle, int frames)
{
    std::vector<float> in[2], out[2];
    float* inputs[2];
    float* outputs[2];
    for (int c = 0; c < 2; ++c) {
        in[c].resize(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            in[c][static_cast<size_t>(i)] = static_cast<float>(i + 1 + c * frames) / static_cast<float>(4 * frames);
        out[c].assign(static_cast<size_t>(frames), -9.0f);
        inputs[c] = in[c].data();
        outputs[c] = out[c].data();
    }
    handle.effect()->processReplacing(handle.effect(), inputs, outputs, frames);
    std::vector<float> ratios;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            ratios.push_back(out[c][static_cast<size_t>(i)] / in[c][static_cast<size_t>(i)]);
    return ratios;
}

std::vector<uint8_t> ChunkOf(VSTHandle& handle)
{
    void* data = nullptr;
    const auto size = static_cast<int32_t>(handle.dispatcher(effGetChunk, 0, 0, &data, 0));
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

void Start(VSTHandle& handle)
{
    handle.dispatcher(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    handle.dispatcher(effSetBlockSize, 0, 512, nullptr, 0);
    handle.dispatcher(effMainsChanged, 0, 1, nullptr, 0);
}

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
    for (float ratio : Ratios(*handle, 512))
        ASSERT_FLOAT_EQ(ratio, 1.0f);
    handle->SetParameter(0, 0.25f); // half of unity
    for (float ratio : Ratios(*handle, 512))
        ASSERT_NEAR(ratio, 0.5f, 1e-6f);
    handle->onTimer();
    const std::vector<uint8_t> saved = ChunkOf(*handle);
    ASSERT_GE(saved.size(), 32u);
    auto other = Open(kPeerBundle, kPeerClass);
    ASSERT_EQ(opened, 1);
    other->dispatcher(effSetChunk, 0, static_cast<intptr_t>(saved.size()), const_cast<uint8_t*>(saved.data()), 0);
    Start(*other);
    for (float ratio : Ratios(*other, 256))
        ASSERT_NEAR(ratio, 0.5f, 1e-6f);
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
    other->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}
