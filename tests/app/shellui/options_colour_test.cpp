// The waveform colours: "WINDOW_COLOR" as decimal COLORREF values, the
// gradient switches, and the modeless dialog's Default, Apply and Close.
#include "OptionsFixture.h"

#include "shellui/ColourSettings.h"
#include "shellui/MainFrame.h"

#include "resource_options.h"

namespace {

class ColourSettingsTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        for (size_t i = 0; i < kWaveColorEntries.size(); ++i)
            WaveColorTable[i] = kWaveColorEntries[i].defaultColour;
    }
    void TearDown() override
    {
        SetColourChooserScript(nullptr);
        if (dialog && ::IsWindow(hwnd))
            dialog->DestroyWindow();
        OptionsFixture::TearDown();
    }
    CColorSettingDialog& Open()
    {
        dialog = new CColorSettingDialog(nullptr);
        hwnd = dialog->m_hWnd;
        EXPECT_NE(hwnd, nullptr);
        return *dialog;
    }
    COLORREF Cell(int id) { return dialog->GetCell(id)->GetColour(); }
    void Press(int id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
    static std::string ColourKey(const char* key)
    {
        return ReadStringSettingCString("WINDOW_COLOR", key, "<missing>", kSettingsFileName, TRUE);
    }

    CColorSettingDialog* dialog = nullptr; // deletes itself
    HWND hwnd = nullptr;
};

TEST_F(ColourSettingsTest, AFreshFileShowsTheDefaultsAndBothGradientsOn)
{
    Open();
    EXPECT_EQ(ColorSettingsOpen, 1);
    EXPECT_TRUE(dialog->IsWindowVisible()) << "a modeless dialog shows itself";
    for (const WaveColorEntry& entry : kWaveColorEntries)
        EXPECT_EQ(Cell(entry.cell), entry.defaultColour) << entry.key;
    EXPECT_EQ(Cell(1000), RGB(86, 95, 137));
    EXPECT_EQ(Cell(1012), RGB(253, 113, 66));
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_COLOR_OVERVIEW_GRADIENT), BST_CHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_COLOR_EDIT_GRADIENT), BST_CHECKED);
    Press(IDOK);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(ColorSettingsOpen, 0);
}

TEST_F(ColourSettingsTest, DefaultThenCloseStoresNothingDefaultThenApplyWritesDecimalValues)
{
    WriteIntSetting("WINDOW_COLOR", "LWAVE", 0x123456, kSettingsFileName, TRUE);
    Open();
    EXPECT_EQ(Cell(1000), 0x123456u);
    Press(IDC_COLOR_DEFAULT);
    EXPECT_EQ(Cell(1000), 0x895F56u);
    Press(IDOK);
    EXPECT_EQ(ColourKey("LWAVE"), "1193046");
    EXPECT_EQ(ColourKey("RWAVE"), "<missing>");

    Open();
    Press(IDC_COLOR_DEFAULT);
    Press(IDC_COLOR_APPLY);
    EXPECT_EQ(ColourKey("LWAVE"), "9002838");
    for (const WaveColorEntry& entry : kWaveColorEntries)
        EXPECT_EQ(ColourKey(entry.key), std::to_string(entry.defaultColour)) << entry.key;
    EXPECT_EQ(WaveColorTable[0], 0x895F56u);
    EXPECT_EQ(Setting("BackGradFill"), 1);
    EXPECT_EQ(Setting("BackGradFill_EDIT"), 1);
    // In the table's order: overview, edit window, then the two lines.
    const std::string text = SettingsText();
    EXPECT_LT(text.find("WAVESELECTZOOM="), text.find("LWAVE_EDIT="));
    EXPECT_LT(text.find("WAVESELECTZOOM_EDIT="), text.find("VOLUMECONTROL="));
    EXPECT_LT(text.find("VOLUMECONTROL="), text.find("PANCONTROL="));
}

TEST_F(ColourSettingsTest, AGradientValueOtherThanOneLeavesTheBoxOffAndApplyWritesZero)
{
    WriteIntSetting("Settings", "BackGradFill", 2, kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "BackGradFill_EDIT", 0, kSettingsFileName, TRUE);
    Open();
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_COLOR_OVERVIEW_GRADIENT), BST_UNCHECKED);
    EXPECT_EQ(dialog->IsDlgButtonChecked(IDC_COLOR_EDIT_GRADIENT), BST_UNCHECKED);
    Press(IDC_COLOR_APPLY);
    EXPECT_EQ(Setting("BackGradFill"), 0);
    EXPECT_EQ(Setting("BackGradFill_Edit"), 0); // the key the dialog reads is the one it writes
}

TEST_F(ColourSettingsTest, ACellTakesTheChosenColourOnlyAtApply)
{
    SetColourChooserScript([](CDialog& chooser) {
        chooser.SetDlgItemText(IDC_CHOOSE_RED, "1");
        chooser.SetDlgItemText(IDC_CHOOSE_GREEN, "2");
        chooser.SetDlgItemText(IDC_CHOOSE_BLUE, "300"); // beyond 255 reads as full
        chooser.SendMessage(WM_COMMAND, IDOK);
    });
    Open();
    // While audio plays the chooser does not open.
    SetPlayerBusyProbe([]() -> BOOL { return TRUE; });
    dialog->GetCell(1413)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    SetPlayerBusyProbe(nullptr);
    EXPECT_EQ(Cell(1413), kWaveColorEntries[14].defaultColour);
    dialog->GetCell(1413)->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Cell(1413), RGB(1, 2, 255));
    EXPECT_EQ(ColourKey("GUIDETEXT_EDIT"), "<missing>");
    Press(IDC_COLOR_APPLY);
    EXPECT_EQ(ColourKey("GUIDETEXT_EDIT"), std::to_string(RGB(1, 2, 255)));
    EXPECT_EQ(WaveColorTable[14], RGB(1, 2, 255));
}

TEST_F(ColourSettingsTest, ACellPaintsItsColourInsideABlackFrame)
{
    Open();
    const juce::Image image = winui::RenderWindow(dialog->GetCell(1007)->m_hWnd);
    ASSERT_GT(image.getWidth(), 4);
    const juce::Colour frame = image.getPixelAt(0, 0), inside = image.getPixelAt(2, 2);
    EXPECT_EQ(frame.getARGB() & 0xFFFFFF, 0u);
    EXPECT_EQ(inside.getRed(), 167);
    EXPECT_EQ(inside.getGreen(), 167);
}

} // namespace
