// The audio device settings dialog: the device lists as the settings name
// them, and what OK and Cancel write.
#include "OptionsFixture.h"

#include "playbackdevices/DeviceSettings.h"
#include "playbackdevices/AsioSettings.h"
#include "shellui/AsioSettingDialog.h"
#include "shellui/WavePortCapsDialog.h"
#include "shellui/WavePortSetting.h"

#include "resource_devices.h"
#include "win32/nulldevice.h"

#include <functional>

namespace {

// Runs the script once the dialog is up, as a user would act on it.
template <class Dialog>
class Scripted : public Dialog {
public:
    static constexpr UINT kRun = WM_APP + 9;
    std::function<void(CDialog&)> script;
    Scripted() : Dialog(nullptr) {}
    BOOL OnInitDialog() override
    {
        Dialog::OnInitDialog();
        this->PostMessage(kRun);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return Dialog::WindowProc(message, wParam, lParam);
        script(*this);
        return 0;
    }
};

std::string Entry(CDialog& dialog, int id, int index)
{
    char text[100] = {};
    dialog.SendDlgItemMessage(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

int Selection(CDialog& dialog, int id)
{
    return static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCURSEL));
}

// Selects the entry as a user would, with the list's change notice.
void Choose(CDialog& dialog, int id, int index)
{
    dialog.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(index));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

class WavePortSettingTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        NullDevice_HideSystemDevices(TRUE);
        WriteDeviceNameSetting(kOutputDeviceKey, NULLDEVICE_NAME);
        WriteDeviceNameSetting(kInputDeviceKey, NULLDEVICE_NAME);
    }
};

} // namespace

TEST_F(WavePortSettingTest, ListsShowTheDevicesAndOkWritesTheChoice)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Scripted<CQVTWavePortSetting> dialog;
        int count = 0;
        dialog.script = [&](CDialog& d) {
            count = static_cast<int>(d.SendDlgItemMessage(IDC_PORT_OUTPUT, CB_GETCOUNT));
            EXPECT_EQ(Entry(d, IDC_PORT_OUTPUT, Selection(d, IDC_PORT_OUTPUT)), NULLDEVICE_NAME);
            EXPECT_EQ(Entry(d, IDC_PORT_INPUT, Selection(d, IDC_PORT_INPUT)), NULLDEVICE_NAME);
            EXPECT_EQ(Entry(d, IDC_PORT_OUTPUT, count - 1), NoDeviceText()) << "the list ends with no device";
            Choose(d, IDC_PORT_OUTPUT, count - 1);
            // A plain device on one side leaves the other side alone.
            EXPECT_EQ(Entry(d, IDC_PORT_INPUT, Selection(d, IDC_PORT_INPUT)), NULLDEVICE_NAME);
            d.SendMessage(WM_COMMAND, static_cast<WPARAM>(button));
        };
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_GE(count, 2);
        char name[100] = {};
        GetOutputDeviceName(name, sizeof name);
        EXPECT_EQ(std::string(name), button == IDOK ? NoDeviceText() : std::string(NULLDEVICE_NAME));
        GetInputDeviceName(name, sizeof name);
        EXPECT_STREQ(name, NULLDEVICE_NAME);
    }
}


TEST_F(WavePortSettingTest, TheCapabilityListFollowsTheChosenDirection)
{
    NullDevice_Reset();
    WriteDeviceNameSetting(kInputDeviceKey, "No Device");
    Scripted<CQVTWavePortCapsDlg> dialog;
    int playback = 0;
    int record = -1;
    std::string device;
    dialog.script = [&](CDialog& d) {
        playback = static_cast<int>(d.SendDlgItemMessage(IDC_CAPS_FORMATS, LB_GETCOUNT));
        char text[100] = {};
        d.GetDlgItemText(IDC_CAPS_DEVICE, text, sizeof text);
        device = text;
        d.CheckRadioButton(IDC_CAPS_PLAYBACK, IDC_CAPS_RECORD, IDC_CAPS_RECORD);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CAPS_RECORD, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_CAPS_RECORD)->m_hWnd));
        record = static_cast<int>(d.SendDlgItemMessage(IDC_CAPS_FORMATS, LB_GETCOUNT));
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(device, NULLDEVICE_NAME);
    EXPECT_EQ(playback, 4 * 15) << "every width at every rate";
    EXPECT_EQ(record, 0) << "no input device: an empty list and a message";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Failed to open the audio output device.");
    NullDevice_Reset();
}


TEST_F(WavePortSettingTest, TheRateLimitListShowsTheStoredLimitAndOkWritesTheChoice)
{
    struct Case {
        const char* stored;
        int selected;
    };
    // A value that is not offered shows as AUTO.
    const Case cases[] = {{"176400", 2}, {"44100", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteStringSetting("Settings", kAsioMaxRateKey, c.stored, kSettingsFileName, TRUE);
        Scripted<CQVTASIOSettingDialog> dialog;
        int selected = -1;
        std::string first;
        std::string last;
        int pairs = -1;
        dialog.script = [&](CDialog& d) {
            selected = Selection(d, IDC_ASIO_MAX_RATE);
            first = Entry(d, IDC_ASIO_MAX_RATE, 0);
            last = Entry(d, IDC_ASIO_MAX_RATE, 5);
            pairs = static_cast<int>(d.SendDlgItemMessage(IDC_ASIO_OUTPUT, CB_GETCOUNT));
            d.SendDlgItemMessage(IDC_ASIO_MAX_RATE, CB_SETCURSEL, 3);
            d.SendMessage(WM_COMMAND, IDOK);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(first, "AUTO");
        EXPECT_EQ(last, " 384000");
        EXPECT_EQ(pairs, 0) << "no driver loaded, no pairs";
        EXPECT_EQ(ReadAsioMaxFsSetting(), 192000);
        EXPECT_EQ(ReadAsioChoice(kAsioOutputPairKey, -1), -1) << "an empty list leaves its key alone";
    }
    WriteStringSetting("Settings", kAsioMaxRateKey, nullptr, kSettingsFileName, TRUE);
}

namespace {

struct BufferSettingsCall {
    int calls = 0;
    CWnd* parent = nullptr;
    BOOL asio = TRUE;
};

BufferSettingsCall g_bufferSettingsCall;

void RecordBufferSettings(CWnd* parent, BOOL asio)
{
    ++g_bufferSettingsCall.calls;
    g_bufferSettingsCall.parent = parent;
    g_bufferSettingsCall.asio = asio;
}

} // namespace

TEST_F(WavePortSettingTest, AdvancedOpensTheBufferSettingsWhenTheyAreThere)
{
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered);
        SetDeviceBufferSettingsRunner(registered ? &RecordBufferSettings : nullptr);
        g_bufferSettingsCall = {};
        Scripted<CQVTWavePortSetting> dialog;
        bool enabled = false;
        CWnd* self = nullptr;
        dialog.script = [&](CDialog& d) {
            self = &d;
            enabled = d.GetDlgItem(IDC_PORT_ADVANCED)->IsWindowEnabled() != FALSE;
            if (enabled)
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PORT_ADVANCED, BN_CLICKED),
                              reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_PORT_ADVANCED)->m_hWnd));
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(enabled, registered);
        EXPECT_EQ(g_bufferSettingsCall.calls, registered ? 1 : 0);
        if (registered) {
            EXPECT_EQ(g_bufferSettingsCall.parent, self) << "owned by the device dialog";
            EXPECT_FALSE(g_bufferSettingsCall.asio) << "a wave device is selected";
        }
    }
    SetDeviceBufferSettingsRunner(nullptr);
}

namespace {

template <class Dialog>
std::string JapaneseCaption()
{
    Scripted<Dialog> dialog;
    std::string caption;
    dialog.script = [&](CDialog& d) {
        char text[100] = {};
        d.GetWindowText(text, sizeof text);
        caption = text;
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    };
    dialog.DoModal();
    return caption;
}

} // namespace

TEST_F(WavePortSettingTest, TheDeviceDialogsComeInJapanese)
{
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    EXPECT_EQ(JapaneseCaption<CQVTWavePortSetting>(), "オーディオデバイスの設定");
    EXPECT_EQ(JapaneseCaption<CQVTWavePortCapsDlg>(), "オーディオデバイスについて");
    EXPECT_EQ(JapaneseCaption<CQVTASIOSettingDialog>(), "ASIO 設定");
    SetThreadUILanguage(0);
}
