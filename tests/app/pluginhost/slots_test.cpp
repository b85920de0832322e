// Loading plug-ins into the rack and the preview slot: what is found in the
// list, what is refused with which message, and what a slot holds after.
#include "HostFixture.h"

#include "pluginhost/ModuleFiles.h"

#include <cstdio>
#include <dlfcn.h>
#include <fstream>

namespace {

const std::string kFailed = "Failed to load VST FX.-";

} // namespace

TEST_F(HostTest, ARackSlotHoldsTheListedPluginReadyAtTheOperationsRate)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(3, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->Ready());
    EXPECT_FALSE(instance->bypassed());
    EXPECT_EQ(instance->sampleRate(), 44100u);
    EXPECT_EQ(instance->blockSize(), 256);
    EXPECT_EQ(instance->editorSlotIndex, 3);
    EXPECT_EQ(instance->listName, "Gain");
    EXPECT_EQ(instance->uniqueId(), vst2::FourCC('Q', 'A', 't', 'g'));
    EXPECT_EQ(instance->moduleName(), "ShellTestGain");
    EXPECT_EQ(instance->pluginFolder(), FolderOf(kGainModule));
    EXPECT_EQ(instance->chunkStateOk, 1) << "it keeps its state as a chunk";
    EXPECT_TRUE(boxes.empty());

    // The same plug-in again keeps the instance; "None" empties the slot.
    instance->SetBypass(1);
    EXPECT_EQ(host->LoadSlotPlugin(kGainModule, "gain", 44100, 3, -1), 1);
    EXPECT_EQ(host->GetSlot(3).instance.get(), instance);
    EXPECT_TRUE(instance->bypassed());
    EXPECT_EQ(host->LoadSlotPlugin("None", "", 44100, 3, -1), 1);
    EXPECT_EQ(host->GetSlot(3).state, -1);
    EXPECT_EQ(host->GetSlot(3).instance, nullptr);
}

TEST_F(HostTest, AModuleThatCannotBeOpenedIsRefusedAndLeavesTheSlotEmpty)
{
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"no such file", dir.path() + "/missing.so"},
        {"no entry", kNoEntryModule},
        {"no effect record", kNullModule},
        {"a wrong magic", kBadMagicModule},
        {"an instrument", kInstrumentModule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        AddEntry("Broken", c.path);
        EXPECT_EQ(host->LoadSlotPlugin(c.path, "Broken", 44100, 0, -1), 0);
        EXPECT_EQ(host->GetSlot(0).instance, nullptr);
        EXPECT_EQ(host->GetSlot(0).state, -1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], kFailed + ModuleNameOf(c.path)) << "pass 2 searched by the file name";
        EXPECT_EQ(host->LoadPreviewPlugin(c.path, "Broken", 44100), 0);
        EXPECT_EQ(host->GetSlot(kPreviewSlot).instance, nullptr);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], kFailed + c.path);
        host->PluginList().clear();
    }
}

TEST_F(HostTest, AMovedPluginIsFoundByItsFileNameWhenTheIdsAgree)
{
    // The list knows the module under its file name; the chain file had
    // another folder.
    const int32_t id = vst2::FourCC('Q', 'A', 't', 'g');
    AddEntry("ShellTestGain", kGainModule, id);
    const std::string moved = "/old/folder/ShellTestGain.so";
    const struct {
        int32_t asked;
        bool loads;
    } cases[] = {{id, true}, {-1, true}, {id + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        host->LoadSlotPlugin("None", "", 44100, 5, -1);
        boxes.clear();
        EXPECT_EQ(host->LoadSlotPlugin(moved, "", 44100, 5, c.asked), c.loads ? 1 : 0);
        EXPECT_EQ(host->GetSlot(5).instance != nullptr, c.loads);
        EXPECT_EQ(boxes.empty(), c.loads);
    }
}

TEST_F(HostTest, RatesSomePluginsCannotRunAtAreRefusedBeforeTheSlotChanges)
{
    AddEntry("Gain", kGainModule);
    ASSERT_NE(LoadRack(0, "Gain", kGainModule), nullptr);
    PluginInstance* held = host->GetSlot(0).instance.get();
    const struct {
        std::string path;
        std::string name;
        uint32_t rate;
        const char* message;
    } cases[] = {
        {"/x/PitchTime.so", "PitchTime", 32000, "This plugin doesn't support under 44100Hz sampling rate."},
        {"/x/PitchTime/PitchShift.so", "Pitch", 22049, "This plugin doesn't support under 22050Hz sampling rate."},
        {"/x/Reverb/Reverb.so", "Reverb", 192001, "This plugin doesn't support over 192000Hz sampling rate."},
        {"/x/KavlenEQ", "KavlenEQ", 44099, "This plugin doesn't support under 44100Hz sampling rate."},
        {"/x/y", "DE-NOISER", 192001, "This plugin doesn't support over 192000Hz sampling rate."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        EXPECT_EQ(host->LoadSlotPlugin(c.path, c.name, c.rate, 0, -1), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_EQ(host->GetSlot(0).instance.get(), held) << "the slot keeps what it held";
    }
    // The chain loader refuses only rates above 192000.
    boxes.clear();
    EXPECT_EQ(host->LoadChainPlugin(1, 0, 0, "KavlenEQ", 192001), 0);
    EXPECT_EQ(boxes, std::vector<std::string>{"This plugin doesn't support over 192000Hz sampling rate."});
}

TEST_F(HostTest, TheBuiltInEffectsOpenInThePreviewAndChainSlotsAndOthersAreRefused)
{
    AddEntry("KavlenEQ", "/prog/VSTPlugins/KavlenEQ");
    EXPECT_EQ(host->LoadPreviewPlugin("/prog/VSTPlugins/KavlenEQ", "KavlenEQ", 44100), 1);
    ASSERT_TRUE(host->GetSlot(kPreviewSlot).Loaded());
    EXPECT_EQ(host->GetSlot(kPreviewSlot).instance->uniqueId(), vst2::FourCC('N', 'T', 'E', 'Q'));
    EXPECT_EQ(host->LoadChainPlugin(1, 2, 0, "DE-CLICKER", 44100), 1);
    EXPECT_EQ(host->GetSlot(kFirstChainSlot + 2).instance->uniqueId(), vst2::FourCC('K', 'v', 'D', 'C'));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(host->LoadChainPlugin(1, 3, 0, "Chorus", 44100), 0);
    EXPECT_EQ(host->GetSlot(kFirstChainSlot + 3).instance, nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{kFailed + "Chorus"}));
}

TEST_F(HostTest, DestroyingTheHostReleasesEveryModule)
{
    AddEntry("Gain", kGainModule);
    AddEntry("Delay", kLatencyModule);
    ASSERT_NE(LoadRack(0, "Gain", kGainModule), nullptr);
    ASSERT_EQ(host->LoadPreviewPlugin(kLatencyModule, "Delay", 44100), 1);
    SetPluginHost(nullptr);
    host.reset();
    // RTLD_NOLOAD finds a module only while something still holds it.
    for (const std::string& path : {kGainModule, kLatencyModule})
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << path;
}

TEST(ModuleFiles, OnlyA32BitX86ElfIsABridgeCandidate)
{
    TempDir dir;
    const auto write = [&](const std::string& name, std::vector<unsigned char> bytes) {
        bytes.resize(64, 0);
        std::ofstream(dir.path() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir.path() + "/" + name;
    };
    const std::vector<unsigned char> elf = {0x7f, 'E', 'L', 'F'};
    auto with = [&](unsigned char elfClass, unsigned char data, unsigned char m0, unsigned char m1) {
        std::vector<unsigned char> bytes = elf;
        bytes.resize(20, 0);
        bytes[4] = elfClass;
        bytes[5] = data;
        bytes[18] = m0;
        bytes[19] = m1;
        return bytes;
    };
    const struct {
        const char* what;
        std::string path;
        bool bridged;
    } cases[] = {
        {"our own module", kGainModule, false},
        {"32-bit x86", write("i386.so", with(1, 1, 3, 0)), true},
        {"32-bit ARM", write("arm.so", with(1, 1, 40, 0)), false},
        {"64-bit x86 claiming machine 3", write("odd.so", with(2, 1, 3, 0)), false},
        {"a PE header anywhere", write("pe.dll", {'M', 'Z', 'P', 'E', 0, 0, 0x4C, 0x01}), false},
        {"too short", dir.path() + "/none.so", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsModule32Bit(c.path), c.bridged) << c.what;
}
