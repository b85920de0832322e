// A plug-in of a third maker's framework, on that framework's own VST 3
// layer: the class opens through the same path as any user's plug-in, its
// parameter and blocks go through the dispatcher, and its state survives
// the chunk into a second instance.
#include "GainPluginDrive.h"
#include "Vst3Fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kDpfBundle = QA_DPF_GAIN_BUNDLE;
constexpr char kDpfClass[] = "QA DpfGain";

} // namespace

TEST_F(Vst3Test, AThirdMakersClassOpensWithItsNamesPinsAndParameter)
{
    auto handle = Open(kDpfBundle, kDpfClass);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(handle->GetFactoryVendor(), "QA Third Makers");
    AEffect* effect = handle->effect();
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_STREQ(handle->classInfo().name, kDpfClass);
    ASSERT_GE(effect->numParams, 1);
    const std::string name = Text(*handle, effGetParamName, 0);
    EXPECT_EQ(name.substr(name.size() - std::min<size_t>(name.size(), 4)), "Gain") << name;
    // Its default 1.0 of the range 0..2 reads as the middle.
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.5f);
}

TEST_F(Vst3Test, AThirdMakersBlocksFollowTheParameterAndItsStateMovesByChunk)
{
    auto handle = Open(kDpfBundle, kDpfClass);
    ASSERT_EQ(opened, 1);
    Start(*handle);
    for (float ratio : GainRatios(*handle, 512))
        ASSERT_FLOAT_EQ(ratio, 1.0f);
    handle->SetParameter(0, 0.25f); // half of unity
    for (float ratio : GainRatios(*handle, 512))
        ASSERT_FLOAT_EQ(ratio, 0.5f);
    handle->onTimer();
    EXPECT_FLOAT_EQ(handle->GetParameter(0), 0.25f);

    const std::vector<uint8_t> saved = ChunkOf(*handle);
    ASSERT_GE(saved.size(), 32u);
    auto other = Open(kDpfBundle, kDpfClass);
    ASSERT_EQ(opened, 1);
    other->dispatcher(effSetChunk, 0, static_cast<intptr_t>(saved.size()), const_cast<uint8_t*>(saved.data()), 0);
    EXPECT_FLOAT_EQ(other->GetParameter(0), 0.25f);
    Start(*other);
    for (float ratio : GainRatios(*other, 256))
        ASSERT_FLOAT_EQ(ratio, 0.5f);
    handle->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
    other->dispatcher(effMainsChanged, 0, 0, nullptr, 0);
}
