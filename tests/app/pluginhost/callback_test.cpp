// What the host callback answers a slot's plug-in.
#include "HostFixture.h"

#include "pluginhost/HostCallbacks.h"
#include "pluginhost/ModuleFiles.h"

#include <cstring>

static_assert(sizeof(VstTimeInfo) == 88, "the time record crosses the callback in its binary layout");

TEST_F(HostTest, TheCallbackAnswersFromTheAskingPluginsInstance)
{
    AddEntry("Gain", kGainModule);
    PluginInstance* instance = LoadRack(0, "Gain", kGainModule);
    ASSERT_NE(instance, nullptr);
    AEffect* effect = instance->effect();
    const auto ask = [&](int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
        return PluginHostCallback(effect, opcode, index, value, ptr, 0.0f);
    };
    EXPECT_EQ(ask(audioMasterVersion), 2400);
    EXPECT_EQ(ask(audioMasterGetVendorVersion), 7);
    EXPECT_EQ(ask(audioMasterCurrentId), vst2::FourCC('Q', 'A', 't', 'g'));
    EXPECT_EQ(ask(audioMasterGetNumAutomatableParameters), 16384);
    EXPECT_EQ(ask(audioMasterGetCurrentProcessLevel), 2);
    EXPECT_EQ(ask(audioMasterGetAutomationState), 4);
    EXPECT_EQ(ask(audioMasterGetLanguage), 1);
    EXPECT_EQ(ask(audioMasterPinConnected, 0), 0);
    EXPECT_EQ(ask(audioMasterPinConnected, 2), 1);
    char vendor[64] = {};
    EXPECT_EQ(ask(audioMasterGetVendorString, 0, 0, vendor), 1);
    EXPECT_STREQ(vendor, "Brannox");
    EXPECT_STREQ(reinterpret_cast<const char*>(ask(audioMasterGetDirectory)), FolderOf(kGainModule).c_str());

    EditorTempo = 13550;
    EXPECT_EQ(ask(audioMasterTempoAt), 1355000);
    // At another rate than the host's the plug-in hears its own.
    instance->SetRateAndBlock(96000, 512);
    EXPECT_EQ(ask(audioMasterGetSampleRate), 96000);
    const auto* time = reinterpret_cast<const VstTimeInfo*>(ask(audioMasterGetTime));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->sampleRate, 96000.0);
    EXPECT_EQ(time->tempo, 135.5);
    EXPECT_EQ(time->flags, 0x2400);
    EXPECT_EQ(time->timeSigNumerator, 4);
    EXPECT_EQ(time->timeSigDenominator, 4);
    EXPECT_EQ(time->samplePos, 0.0);
    EditorTempo = 12000;

    const int32_t before = instance->displayChangeCount;
    EXPECT_EQ(ask(audioMasterUpdateDisplay), 1);
    EXPECT_EQ(instance->displayChangeCount, before + 1);

    // The bridge's private requests that need no window.
    EXPECT_EQ(ask(kBridgeBypassSwitch, 0, 1), 0);
    EXPECT_TRUE(instance->bypassed());
    EXPECT_EQ(ask(kBridgeIsPreviewing), 0);
    EXPECT_EQ(ask(kBridgeAlive), 1);
    EXPECT_EQ(ask(kBridgeForwardKey, 0, 0, vendor), 1);
}

TEST(HostCallback, OnlyTheSixCanDoTextsAreAnsweredYes)
{
    const struct {
        const char* text;
        intptr_t answer;
    } cases[] = {
        {"supportShell", 1},     {"shellCategory", 1},    {"sendVstTimeInfo", 1}, {"sendVstEvents", 1},
        {"sendVstMidiEvent", 1}, {"acceptIOChanges", 1},  {"sendVstMidiEvents", 0}, {"supportshell", 0},
        {"acceptIOChanges ", 0}, {"receiveVstEvents", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluginHostCallback(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>(c.text), 0.0f), c.answer)
            << c.text;
    EXPECT_EQ(PluginHostCallback(nullptr, audioMasterCanDo, 0, 0, nullptr, 0.0f), 0);
}

TEST(HostCallback, BeforeItsInstanceExistsAPluginHearsTheLoadsSubPluginAndTheHostsRate)
{
    AEffect effect{};
    effect.uniqueID = 77;
    CurrentSubPluginId = 1234;
    EXPECT_EQ(PluginHostCallback(&effect, audioMasterCurrentId, 0, 0, nullptr, 0.0f), 1234);
    CurrentSubPluginId = -1;
    EXPECT_EQ(PluginHostCallback(&effect, audioMasterCurrentId, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(PluginHostCallback(&effect, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f), 44100);
    // A plug-in that asks for idle gets it, unless it is one that must not.
    int idles = 0;
    static int* counter = nullptr;
    counter = &idles;
    effect.dispatcher = [](AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) -> intptr_t {
        *counter += opcode == effIdle ? 1 : 0;
        return 0;
    };
    EXPECT_EQ(PluginHostCallback(&effect, audioMasterNeedIdle, 0, 0, nullptr, 0.0f), 1);
    effect.uniqueID = 0x4E6F4566;
    EXPECT_EQ(PluginHostCallback(&effect, audioMasterNeedIdle, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(idles, 1);
}
