// The device choice as the settings file holds it, and the name matcher.
#include "playbackdevices/DeviceChoice.h"
#include "playbackdevices/DeviceFormats.h"
#include "playbackdevices/DeviceSettings.h"

#include "resource_devices.h"

#include "shell/SettingsStore.h"
#include "win32/nulldevice.h"

#include <gtest/gtest.h>

namespace {

class DeviceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { NullDevice_HideSystemDevices(TRUE); }
    void TearDown() override
    {
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
        WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
    }
};

TEST_F(DeviceSettingsTest, NamesReadBackWithoutTheirQuotes)
{
    WriteDeviceNameSetting(kOutputDeviceKey, "  Speakers  ");
    char name[100] = {};
    EXPECT_EQ(GetOutputDeviceName(name, sizeof name), 12);
    EXPECT_STREQ(name, "  Speakers  ");
    WriteStringSetting("Settings", kInputDeviceKey, "Line In", kSettingsFileName, TRUE);
    GetInputDeviceName(name, sizeof name);
    EXPECT_STREQ(name, "Line In") << "a name stored without quotes reads back unchanged";
    WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
    GetInputDeviceName(name, sizeof name);
    EXPECT_EQ(name, NoDeviceText());
    EXPECT_EQ(NoDeviceText(), "No Device");
}

TEST_F(DeviceSettingsTest, DeviceIdsFollowTheChosenNames)
{
    struct Case {
        const char* output;
        int outputId;
        int inputId;
        BOOL asio;
    };
    const int nullOutput = static_cast<int>(waveOutGetNumDevs()) - 1;
    const int nullInput = static_cast<int>(waveInGetNumDevs()) - 1;
    const Case cases[] = {
        {"No Device", -3, -2, FALSE},
        {"JACK [ASIO]", 0, 0, TRUE},
        {NULLDEVICE_NAME, nullOutput, nullInput, FALSE},
        {"Gone Card", -2, -2, FALSE},
        {"[ASIO]", -2, -2, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        WriteDeviceNameSetting(kOutputDeviceKey, c.output);
        WriteDeviceNameSetting(kInputDeviceKey, c.output);
        EXPECT_EQ(GetOutputDeviceId(), c.outputId);
        EXPECT_EQ(GetInputDeviceId(), c.inputId);
        EXPECT_EQ(IsAsioOutputSelected(), c.asio);
    }
    WriteDeviceNameSetting(kOutputDeviceKey, "JACK [ASIO]");
    EXPECT_EQ(GetAsioOutputDeviceName(), "JACK");
}

TEST_F(DeviceSettingsTest, FormatSettingsFallBackToTheirDefaults)
{
    WriteIntSetting("WAVEBITSPERSAMPLE", "Port1", 32, kSettingsFileName, TRUE);
    WriteIntSetting("WAVECHANNELS", "In", 6, kSettingsFileName, TRUE);
    WriteIntSetting("WAVEBITSPERSAMPLE", "In", 32, kSettingsFileName, TRUE);
    WriteIntSetting("WAVESAMPLESPERSEC", "Port1", 12345, kSettingsFileName, TRUE);
    WriteIntSetting("WAVESAMPLESPERSEC", "In", 96000, kSettingsFileName, TRUE);
    EXPECT_EQ(GetOutputBitsSetting(), 16);
    EXPECT_EQ(GetInputChannelsSetting(), 2);
    EXPECT_EQ(GetInputBitsSetting(), 32);
    EXPECT_EQ(GetOutputSampleRateSetting(), 44100);
    EXPECT_EQ(GetInputSampleRateSetting(), 96000);
}

TEST(DeviceNameMatcher, FindsByNameThenByWord)
{
    const std::vector<std::string> list = {"Roland Mixer", "Main Capture Mixer", "USB Audio Mixer"};
    EXPECT_EQ(FindDeviceNameIndex("USB Audio Mixer", list), 2);
    EXPECT_EQ(FindDeviceNameIndex("Roland Audio Capture", list), 2) << "through Audio, never Roland";
    EXPECT_EQ(FindDeviceNameIndex("  Roland Capture", list), 1);
    EXPECT_EQ(FindDeviceNameIndex("Roland YAMAHA", list), -1);
    EXPECT_EQ(FindDeviceNameIndex("usb", list), -1) << "words match case-sensitively";
}

} // namespace

TEST_F(DeviceSettingsTest, BothListsNameTheSameDriverOrNone)
{
    const std::vector<std::string> outputs = {"Card A", "Card B", "JACK [ASIO]", "Other [ASIO]", "No Device"};
    const std::vector<std::string> inputs = {"Mic", "JACK [ASIO]", "No Device"};
    struct Case {
        int chosen;
        int otherBefore;
        int otherAfter;
    };
    // Output changes, the input list follows.
    const Case cases[] = {
        {0, 0, 0},  // plain device, plain input stays
        {1, 1, 0},  // plain device while the input names a driver: its name, else the first entry
        {2, 0, 1},  // a driver: the same driver on the input side
        {2, 1, 1},
        {3, 0, 2},  // a driver the input list lacks: no input device
        {4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(PairedDeviceSelection(outputs, c.chosen, inputs, c.otherBefore), c.otherAfter);
    }
    // The input side changing pulls the output list the same way.
    EXPECT_EQ(PairedDeviceSelection(inputs, 1, outputs, 0), 2);
    EXPECT_EQ(PairedDeviceSelection(inputs, 0, outputs, 3), 0);
}

TEST_F(DeviceSettingsTest, AStartWithoutAWorkingSavedDeviceChoosesOneThatExists)
{
    // Without a sound card and a JACK server the null device is the one that exists.
    struct Case {
        const char* output; // null: not saved
        const char* input;
        DeviceChoice choice;
        const char* chosen;
        const char* gone;
        const char* outputAfter;
        const char* inputAfter;
    };
    const Case cases[] = {
        {nullptr, nullptr, DeviceChoice::Chosen, NULLDEVICE_NAME, "", NULLDEVICE_NAME, NULLDEVICE_NAME},
        {"Gone Card", "Gone Card", DeviceChoice::Replaced, NULLDEVICE_NAME, "Gone Card", NULLDEVICE_NAME,
         NULLDEVICE_NAME},
        {"JACK [ASIO]", "JACK [ASIO]", DeviceChoice::Replaced, NULLDEVICE_NAME, "JACK [ASIO]", NULLDEVICE_NAME,
         NULLDEVICE_NAME},
        {NULLDEVICE_NAME, "Gone Mic", DeviceChoice::Replaced, NULLDEVICE_NAME, "Gone Mic", NULLDEVICE_NAME,
         NULLDEVICE_NAME},
        {NULLDEVICE_NAME, nullptr, DeviceChoice::Chosen, NULLDEVICE_NAME, "", NULLDEVICE_NAME, NULLDEVICE_NAME},
        {NULLDEVICE_NAME, NULLDEVICE_NAME, DeviceChoice::Kept, "", "", NULLDEVICE_NAME, NULLDEVICE_NAME},
        {"No Device", "No Device", DeviceChoice::Kept, "", "", "No Device", "No Device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output ? c.output : "(none)") + " / " + (c.input ? c.input : "(none)"));
        WriteStringSetting("Settings", kOutputDeviceKey, nullptr, kSettingsFileName, TRUE);
        WriteStringSetting("Settings", kInputDeviceKey, nullptr, kSettingsFileName, TRUE);
        if (c.output)
            WriteDeviceNameSetting(kOutputDeviceKey, c.output);
        if (c.input)
            WriteDeviceNameSetting(kInputDeviceKey, c.input);
        std::string chosen, gone;
        EXPECT_EQ(ChooseAvailableDevices(&chosen, &gone), c.choice);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(gone, c.gone);
        char name[100] = {};
        GetOutputDeviceName(name, sizeof name);
        EXPECT_STREQ(name, c.outputAfter);
        GetInputDeviceName(name, sizeof name);
        EXPECT_STREQ(name, c.inputAfter);
    }
}

TEST_F(DeviceSettingsTest, AWaveDeviceListsTheWidthsAndRatesItOpensIn)
{
    NullDevice_Reset();
    NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 0, 8, 0, WAVERR_BADFORMAT);
    NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 0, 32, 0, WAVERR_BADFORMAT);
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 705600, 0, 0, WAVERR_BADFORMAT);
    NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 768000, 0, 0, WAVERR_BADFORMAT);
    WriteDeviceNameSetting(kOutputDeviceKey, NULLDEVICE_NAME);
    WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record);
        const DeviceFormatList list = ListDeviceFormats(record);
        EXPECT_EQ(list.errorId, 0);
        EXPECT_EQ(list.name, NULLDEVICE_NAME);
        const std::size_t rates = record ? 13 : 15;
        ASSERT_EQ(list.lines.size(), 2 * rates);
        EXPECT_EQ(list.lines.front(), "16Bit  4000Hz ");
        EXPECT_EQ(list.lines[rates - 1], record ? "16Bit 384000Hz " : "16Bit 768000Hz ");
        EXPECT_EQ(list.lines[rates], "24Bit  4000Hz ");
    }
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u) << "every test open is closed again";
    WriteDeviceNameSetting(kOutputDeviceKey, "No Device");
    const DeviceFormatList none = ListDeviceFormats(false);
    EXPECT_EQ(none.errorId, IDS_DEVICE_OPEN_FAILED);
    EXPECT_TRUE(none.lines.empty());
    NullDevice_Reset();
}
