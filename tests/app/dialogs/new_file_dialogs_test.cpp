// Create New Audio and its Format Settings worked by their controls, and the
// settings they read and write.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/NewFileDialogs.h"
#include "resource_editing_dialogs.h"
#include "resource_new_file_dialogs.h"
#include "shell/SettingsStore.h"
#include "shellui/OptionsAppAccess.h"

namespace {

class NewFileDialogTest : public BoxRecordingTest {
protected:
    void TearDown() override
    {
        OptionsStartupSettings().NewFileSkip = 0;
        WriteIntSetting("Settings", "NewFileSkip", 0, kSettingsFileName, TRUE);
        BoxRecordingTest::TearDown();
    }
};

bool Enabled(CDialog& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

void Click(CDialog& d, int id)
{
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

TEST_F(NewFileDialogTest, TheFormatTextFollowsTheKind)
{
    NewFileFormat format;
    EXPECT_EQ(NewFileFormatText(format), "16bit 44100Hz STEREO");
    format.channels = 1;
    format.bits = 24;
    format.rate = 96000;
    EXPECT_EQ(NewFileFormatText(format), "24bit 96000Hz MONO");
    format.dsd = 1;
    EXPECT_EQ(NewFileFormatText(format), "DSD 2822400Hz ");
}

TEST_F(NewFileDialogTest, FormatSettingsSwitchesBetweenPcmAndDsdAndKeepsThePcmValues)
{
    NewFileFormat format;
    format.dsdRate = 5644800;
    CQVTWaveNewWaveDialog dialog(nullptr, &format);
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              EXPECT_TRUE(d.IsDlgButtonChecked(IDC_NEWFILE_PCM));
                              EXPECT_TRUE(Enabled(d, IDC_FORMAT_32BIT));
                              EXPECT_FALSE(Enabled(d, IDC_NEWFILE_DSD_RATE));
                              EXPECT_EQ(d.SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_GETCURSEL), 1) << "DSD128";
                              d.CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, IDC_FORMAT_24BIT);
                              d.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_MONO);
                              d.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, 8);
                              d.CheckRadioButton(IDC_NEWFILE_PCM, IDC_NEWFILE_DSD, IDC_NEWFILE_DSD);
                              Click(d, IDC_NEWFILE_DSD);
                              for (int id = IDC_FORMAT_8BIT; id <= IDC_FORMAT_RATE; ++id)
                                  EXPECT_FALSE(Enabled(d, id)) << id;
                              EXPECT_TRUE(Enabled(d, IDC_NEWFILE_DSD_RATE));
                              d.SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_SETCURSEL, 2);
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(format.dsd, 1u);
    EXPECT_EQ(format.dsdRate, 11289600u);
    EXPECT_EQ(format.bits, 24);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, 48000u);

    // A DSD rate not in the list shows the first entry.
    format.dsdRate = 1234;
    CQVTWaveNewWaveDialog second(nullptr, &format);
    RunScripted(second, [](CDialog& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_NEWFILE_DSD));
        EXPECT_EQ(d.SendDlgItemMessage(IDC_NEWFILE_DSD_RATE, CB_GETCURSEL), 0);
    });
}

TEST_F(NewFileDialogTest, ACancelledChangeLeavesTheFormatAndAConfirmedOneShows)
{
    NewFileFormat format;
    CQVTWaveNewWaveCheckDialog dialog(nullptr, &format);
    EXPECT_EQ(RunScripted(dialog,
                          [&](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_NEWFILE_FORMAT_TEXT), "16bit 44100Hz STEREO");
                              // Changed, then cancelled: nothing changes.
                              ScriptNextDialog([](CDialog& settings) {
                                  settings.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_MONO);
                                  Click(settings, IDC_FORMAT_MONO);
                                  settings.SendMessage(WM_COMMAND, IDCANCEL, 0);
                              });
                              Click(d, IDC_NEWFILE_CHANGE);
                              EXPECT_EQ(DialogText(d, IDC_NEWFILE_FORMAT_TEXT), "16bit 44100Hz STEREO");
                              EXPECT_EQ(format.channels, 2);
                              ScriptNextDialog([](CDialog& settings) {
                                  settings.CheckRadioButton(IDC_FORMAT_MONO, IDC_FORMAT_STEREO, IDC_FORMAT_MONO);
                                  settings.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, 8);
                                  EXPECT_TRUE(PressOk(settings));
                              });
                              Click(d, IDC_NEWFILE_CHANGE);
                              EXPECT_EQ(DialogText(d, IDC_NEWFILE_FORMAT_TEXT), "16bit 48000Hz MONO");
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.rate, 48000u);
    EXPECT_EQ(OptionsStartupSettings().NewFileSkip, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NewFileDialogTest, TickingTheSameFormatTellsWhatItDoesAndOkStoresTheSkip)
{
    NewFileFormat format;
    CQVTWaveNewWaveCheckDialog dialog(nullptr, &format);
    RunScripted(dialog, [&](CDialog& d) {
        d.CheckDlgButton(IDC_NEWFILE_SAME_FORMAT, BST_CHECKED);
        Click(d, IDC_NEWFILE_SAME_FORMAT);
        // The box's state decides, wherever the focus is.
        d.GetDlgItem(IDC_NEWFILE_SAME_FORMAT)->SetFocus();
        EXPECT_TRUE(PressOk(d));
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find("When you create a new file"), 0u);
    EXPECT_EQ(OptionsStartupSettings().NewFileSkip, 1);
    EXPECT_EQ(ReadIntSetting("Settings", "NewFileSkip", 0, kSettingsFileName, TRUE), 1);
}

TEST_F(NewFileDialogTest, TheFormatGoesToTheSettingsAndComesBack)
{
    EXPECT_EQ(NewFileFormatText(ReadNewFileFormat()), "16bit 44100Hz STEREO") << "the defaults";
    NewFileFormat format;
    format.bits = 24;
    format.channels = 1;
    format.rate = 88200;
    format.dsd = 1;
    format.dsdRate = 6144000;
    WriteNewFileFormat(format);
    const NewFileFormat read = ReadNewFileFormat();
    EXPECT_EQ(read.bits, 24);
    EXPECT_EQ(read.channels, 1);
    EXPECT_EQ(read.rate, 88200u);
    EXPECT_EQ(read.dsd, 1u);
    EXPECT_EQ(read.dsdRate, 6144000u);
    WriteNewFileFormat(NewFileFormat{});
}

} // namespace
