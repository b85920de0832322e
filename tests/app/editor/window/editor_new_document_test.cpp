// File > New: the document takes the new-file settings, or what its dialog
// sets, is named untitled with the next number and carries the INFO defaults.
#include "EditorFrameFixture.h"
#include "ScriptedDialog.h"

#include "resource_editing_dialogs.h"
#include "resource_mainframe.h"
#include "resource_new_file_dialogs.h"
#include "shell/SettingsStore.h"
#include "shellui/OptionsAppAccess.h"

namespace {

class NewDocumentTest : public EditorFrameTest {
protected:
    void TearDown() override
    {
        const struct {
            const char* key;
            int value;
        } defaults[] = {{"NewFileSampleRate", 44100}, {"NewFileBitPerSample", 16}, {"NewFileChannel", 2}, {"NewFileDSD", 0}};
        for (const auto& d : defaults)
            WriteIntSetting("Settings", d.key, d.value, kSettingsFileName, TRUE);
        WriteIntSetting("WaveInfoDefault", "DefaultSet", 0, kSettingsFileName, TRUE);
        EditorFrameTest::TearDown();
    }

    CQVTWaveEditFrame* New()
    {
        frame->SendMessage(WM_COMMAND, IDM_FILE_NEW);
        winui::PumpPendingMessages();
        return dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
    }

    static std::string Title(CWnd* editor)
    {
        std::string title;
        editor->GetWindowText(title);
        return title;
    }

    static std::string TopUndo(CQVTWaveEditFrame* editor)
    {
        char text[256] = {};
        editor->Model().Undo().GetUndoText(0, text, sizeof text);
        return text;
    }
};

TEST_F(NewDocumentTest, WithoutTheDialogTheSettingsGiveTheFormatAndTheNamesCountUp)
{
    WriteIntSetting("Settings", "NewFileSampleRate", 48000, kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "NewFileBitPerSample", 24, kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "NewFileChannel", 1, kSettingsFileName, TRUE);
    WriteIntSetting("WaveInfoDefault", "DefaultSet", 1, kSettingsFileName, TRUE);
    WriteStringSetting("WaveInfoDefault", "Copyright", "(c) the test", kSettingsFileName, TRUE);
    WriteStringSetting("WaveInfoDefault", "Artist", "Someone", kSettingsFileName, TRUE);
    CQVTWaveEditFrame* first = New();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Model().GetSampleRate(), 48000u);
    EXPECT_EQ(first->Model().Document().GetBits(), 24);
    EXPECT_EQ(first->Model().Document().GetChannels(), 1);
    EXPECT_EQ(TopUndo(first), "Create New Audio");
    EXPECT_EQ(first->Model().Tags().info.copyright, "(c) the test");
    EXPECT_EQ(first->Model().Tags().info.artist, "Someone");
    EXPECT_EQ(Title(first), "Untitled File1");
    CQVTWaveEditFrame* second = New();
    ASSERT_NE(second, first);
    EXPECT_EQ(Title(second), "Untitled File2");
    EXPECT_FALSE(second->Model().modified);
}

TEST_F(NewDocumentTest, TheDialogsFormatIsUsedAndStoredAndACancelKeepsTheSettings)
{
    OptionsStartupSettings().NewFileSkip = 0;
    ScriptNextDialog([](CDialog& check) {
        ScriptNextDialog([](CDialog& settings) {
            settings.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_MONO);
            settings.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, 2); // 11025 Hz
            EXPECT_TRUE(PressOk(settings));
        });
        check.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEWFILE_CHANGE, BN_CLICKED), 0);
        EXPECT_TRUE(PressOk(check));
    });
    CQVTWaveEditFrame* made = New();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Model().GetSampleRate(), 11025u);
    EXPECT_EQ(made->Model().Document().GetChannels(), 1);
    EXPECT_EQ(ReadIntSetting("Settings", "NewFileSampleRate", 0, kSettingsFileName, TRUE), 11025);
    EXPECT_EQ(ReadIntSetting("Settings", "NewFileChannel", 0, kSettingsFileName, TRUE), 1);

    // Changed in the dialog, then closed: the document comes in the stored format.
    ScriptNextDialog([](CDialog& check) {
        ScriptNextDialog([](CDialog& settings) {
            settings.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_STEREO);
            EXPECT_TRUE(PressOk(settings));
        });
        check.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEWFILE_CHANGE, BN_CLICKED), 0);
        check.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    CQVTWaveEditFrame* cancelled = New();
    ASSERT_NE(cancelled, nullptr);
    ASSERT_NE(cancelled, made);
    EXPECT_EQ(cancelled->Model().Document().GetChannels(), 1);
    EXPECT_EQ(cancelled->Model().GetSampleRate(), 11025u);
    EXPECT_EQ(OptionsStartupSettings().NewFileSkip, 0);
    OptionsStartupSettings().NewFileSkip = 1;
}

} // namespace
