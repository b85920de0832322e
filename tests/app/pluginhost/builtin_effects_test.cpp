// The effects compiled into the program in the host's slots, opened through
// their entries by name or virtual path and driven like any loaded plug-in:
// blocks, parameters, and their state as an XML chunk in the state block.
#include "HostFixture.h"

#include "builtin/BuiltinEntry.h"
#include "pluginhost/StateBlock.h"

#include <string>
#include <vector>

namespace {

struct Stereo {
    explicit Stereo(int n, float scale) : left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n))
    {
        for (int i = 0; i < n; ++i) {
            left[static_cast<std::size_t>(i)] = scale * static_cast<float>(i % 50 - 25);
            right[static_cast<std::size_t>(i)] = -0.5f * scale * static_cast<float>(i % 30);
        }
    }
    float* const* p()
    {
        planes[0] = left.data();
        planes[1] = right.data();
        return planes;
    }
    std::vector<float> left, right;
    float* planes[2] = {nullptr, nullptr};
};

std::string Display(PluginInstance* instance, int index)
{
    char text[64] = {};
    instance->Dispatch(effGetParamDisplay, index, 0, text);
    return text;
}

std::vector<uint8_t> Save(PluginInstance* instance)
{
    std::vector<uint8_t> block(static_cast<std::size_t>(GetPluginStateSize(instance)));
    EXPECT_EQ(SavePluginState(instance, block.data(), block.size()), 0);
    return block;
}

class BuiltinHostTest : public HostTest {
protected:
    // A list entry as the scan registers a built-in: a virtual path under the plug-in folder.
    std::string VirtualPath(const std::string& folder, const std::string& name)
    {
        return dir.path() + "/" + folder + "/" + name + ".so";
    }
};

} // namespace

TEST_F(BuiltinHostTest, EachBuiltinOpensByItsKeywordWithItsIdentity)
{
    struct Case {
        const char* text;
        int32_t uniqueId;
        const char* moduleName;
    };
    const Case cases[] = {
        {"DE-BUZZER", vst2::FourCC('K', 'v', 'D', 'B'), "DE-BUZZER"},
        {"DE-CLICKER", vst2::FourCC('K', 'v', 'D', 'C'), "DE-CLICKER"},
        {"DE-NOISER", vst2::FourCC('K', 'v', 'D', 'N'), "DE-NOISER"},
        {"/opt/fx/EQ Filter/KavlenEQ.so", vst2::FourCC('N', 'T', 'E', 'Q'), "KavlenEQ"},
        {"/opt/fx/Dynamics/KavlenLimiter.so", vst2::FourCC('O', 'L', 'N', 'T'), "KavlenLimiter"},
        {"/opt/fx/RoomFx/KavlenReverb.so", vst2::FourCC('r', 'r', 'r', 'r'), "KavlenReverb"},
        // The first keyword in the host's order wins.
        {"KavlenReverb DE-CLICKER", vst2::FourCC('K', 'v', 'D', 'C'), "KavlenReverb DE-CLICKER"},
    };
    for (const Case& c : cases) {
        PluginInstance instance(host.get());
        ASSERT_EQ(instance.LoadBuiltinEffect(c.text), 0) << c.text;
        EXPECT_TRUE(instance.loaded());
        EXPECT_EQ(instance.uniqueId(), c.uniqueId) << c.text;
        EXPECT_EQ(instance.vendor(), "Kavlen");
        EXPECT_EQ(instance.vendorVersion(), 360);
        EXPECT_EQ(instance.moduleName(), c.moduleName);
        EXPECT_EQ(instance.path(), c.text);
        EXPECT_EQ(instance.shellSubId(), -1);
        EXPECT_EQ(instance.inputCount(), 2);
        EXPECT_EQ(instance.effect()->resvd1, reinterpret_cast<intptr_t>(&instance));
        EXPECT_TRUE(instance.ProgramsAreChunks());
        EXPECT_EQ(builtin::LiveAdapterCount(), 1);
        instance.Unload();
        EXPECT_EQ(builtin::LiveAdapterCount(), 0) << "unloading closes the effect";
    }
    PluginInstance unknown(host.get());
    EXPECT_EQ(unknown.LoadBuiltinEffect("KavlenChorus"), -3);
    EXPECT_FALSE(unknown.loaded());
    EXPECT_EQ(unknown.effect(), nullptr);
}

TEST_F(BuiltinHostTest, ARackSlotRendersThroughABuiltinAndKeepsItsParameters)
{
    const std::string path = VirtualPath("EQ Filter", "KavlenEQ");
    AddEntry("KavlenEQ", path);
    PluginInstance* instance = LoadRack(2, "KavlenEQ", path);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->uniqueId(), vst2::FourCC('N', 'T', 'E', 'Q'));
    Prepare(512);
    Stereo in(512, 0.01f), out(512, 0.0f);
    int produced = 0;
    for (int block = 0; block < 4; ++block) {
        ASSERT_EQ(host->ProcessRack(in.p(), out.p(), &produced, 512), 1);
        EXPECT_EQ(produced, 512);
        // At its defaults the EQ passes its input, but for the denormal offset it adds.
        for (std::size_t i = 0; i < out.left.size(); ++i) {
            ASSERT_NEAR(out.left[i], in.left[i], 1e-7) << "block " << block;
            ASSERT_NEAR(out.right[i], in.right[i], 1e-7) << "block " << block;
        }
    }
    ASSERT_TRUE(instance->SetParameter(15, 1.0f));
    float value = 0.0f;
    ASSERT_TRUE(instance->GetParameter(15, &value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Display(instance, 15), "+20.0  ");
}

TEST_F(BuiltinHostTest, TheStateBlockCarriesTheXmlChunkAndRestoresIt)
{
    const std::string path = VirtualPath("Dynamics", "KavlenLimiter");
    AddEntry("KavlenLimiter", path);
    PluginInstance* instance = LoadRack(0, "KavlenLimiter", path);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->SetParameter(4, 1.0f));
    instance->SetBypass(1);
    const std::vector<uint8_t> block = Save(instance);
    ASSERT_GT(block.size(), 19u);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 11), "VSTBANKDATA");
    const std::string chunk(block.begin() + 19, block.end());
    EXPECT_EQ(chunk.rfind("<?xml", 0), 0u) << chunk.substr(0, 80);
    EXPECT_NE(chunk.find("<KavlenLimiter"), std::string::npos) << "the root is the effect's name without blanks";
    EXPECT_NE(chunk.find("Threshold"), std::string::npos);

    PluginInstance* other = LoadRack(1, "KavlenLimiter", path);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Display(other, 4), "0.0 ");
    EXPECT_EQ(LoadPluginState(other, block.data(), block.size()), 0);
    EXPECT_TRUE(other->bypassed());
    EXPECT_EQ(Display(other, 4), "+6.0  ");
    float value = 0.0f;
    ASSERT_TRUE(other->GetParameter(4, &value));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(BuiltinHostTest, TheRestorationChainTakesABuiltinByName)
{
    ASSERT_EQ(host->LoadChainPlugin(0, 1, 0, "DE-NOISER", 44100), 1);
    const PluginSlot& slot = host->GetSlot(kFirstChainSlot + 1);
    ASSERT_TRUE(slot.Loaded());
    EXPECT_EQ(slot.instance->uniqueId(), vst2::FourCC('K', 'v', 'D', 'N'));
    EXPECT_EQ(slot.instance->sampleRate(), 44100u);
    EXPECT_TRUE(boxes.empty());
    // Taking it out again closes the effect.
    ASSERT_EQ(host->LoadChainPlugin(0, 1, 0, "None", 44100), 1);
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
}
