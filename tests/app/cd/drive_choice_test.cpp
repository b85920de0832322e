// Choosing the recorder when several are found: the playlist window asks
// which one and burns on it; the dialog keeps or forgets the last choice.
#include "AppFixture.h"
#include "EmulatedDrive.h"
#include "ScriptedDialog.h"

#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWaveFile.h"
#include "cdui/CdSelectDriveDialog.h"
#include "cdui/CdWriteWindow.h"
#include "resource_cd.h"
#include "shellui/FrameServices.h"

#include "winui/Controls.h"

namespace {

std::shared_ptr<scsiemu::EmulatedRecorder> Recorder(const char* product)
{
    scsiemu::RecorderOptions options;
    options.product = product;
    return std::make_shared<scsiemu::EmulatedRecorder>(options);
}

class DriveChoiceTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        RegisterCdWriting();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
    }
    std::string Setting(const char* key)
    {
        return ReadStringSettingCString("CDRSettings", key, "(none)", kSettingsFileName, TRUE);
    }
    TempDir files_;
};

// Presses Start in the recording dialog once it is up.
void PressStart(HWND window, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    HWND start = dialog != nullptr ? ::GetDlgItem(dialog, IDC_CDREC_START) : nullptr;
    if (start == nullptr || !::IsWindowEnabled(start))
        return;
    ::KillTimer(window, id);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_CDREC_START, BN_CLICKED), reinterpret_cast<LPARAM>(start));
}

TEST_F(DriveChoiceTest, WithTwoRecordersTheChosenOneIsWritten)
{
    cdtest::EmulatedDrives drives({Recorder("FIRST RECORDER"), Recorder("SECOND RECORDER")});
    ASSERT_TRUE(Start());
    std::vector<std::string> names;
    bool boxShown = true;
    std::string caption;
    ScriptNextDialog([&](CDialog& dialog) {
        auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CDSEL_DRIVES));
        for (int i = 0; i < box->GetCount(); ++i) {
            std::string text;
            box->GetLBText(i, text);
            names.push_back(text);
        }
        boxShown = dialog.GetDlgItem(IDC_CDSEL_SAME_DRIVE)->IsWindowVisible() != FALSE;
        dialog.GetWindowText(caption);
        box->SetCurSel(1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDSEL_SELECT, BN_CLICKED), 0);
    });
    auto* window = dynamic_cast<CdWriteWindow*>(GetMainFrame()->OpenPlaylistWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0].find("FIRST RECORDER"), std::string::npos);
    EXPECT_NE(names[1].find("SECOND RECORDER"), std::string::npos);
    EXPECT_FALSE(boxShown) << "the recorder's choice is made each time";
    EXPECT_EQ(caption, winui::LoadResourceString(IDS_CDSEL_RECORDER_CAPTION));

    const std::string tone = files_.path() + "/tone.wav";
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(tone, 44100, 2, 16));
    std::vector<std::int32_t> samples(44100 * 2, 1000);
    ASSERT_TRUE(writer.Write(samples.data(), 44100));
    ASSERT_TRUE(writer.Finish());
    ASSERT_EQ(window->AddFiles({tone}), 1);
    ::SetTimer(window->m_hWnd, 777, 50, PressStart);
    window->WriteToCd();
    EXPECT_TRUE(drives.Drive(1).Finalised());
    EXPECT_FALSE(drives.Drive(0).Finalised());
}

TEST_F(DriveChoiceTest, TheSameDriveBoxStoresOrForgetsTheLastChoice)
{
    ASSERT_TRUE(Start());
    struct Case {
        bool same;
        const char* use;
        const char* name;
    } cases[] = {{true, "1", "(B) SECOND"}, {false, "0", "(none)"}};
    for (const Case& c : cases) {
        CQVTCdrSelectDrvDlg dialog(0, GetMainFrame());
        dialog.driveIndices = {0, 3};
        dialog.driveNames = {"(A) FIRST", "(B) SECOND"};
        ScriptNextDialog([&](CDialog& d) {
            static_cast<CComboBox*>(d.GetDlgItem(IDC_CDSEL_DRIVES))->SetCurSel(1);
            d.CheckDlgButton(IDC_CDSEL_SAME_DRIVE, c.same ? BST_CHECKED : BST_UNCHECKED);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDSEL_SELECT, BN_CLICKED), 0);
        });
        ASSERT_EQ(dialog.DoModal(), IDC_CDSEL_SELECT);
        EXPECT_EQ(dialog.chosenIndex, 3);
        EXPECT_EQ(dialog.chosenName, "(B) SECOND");
        EXPECT_EQ(Setting("UseDefaultRecDrive"), c.use);
        EXPECT_EQ(Setting("DefaultRecDriveName"), c.name);
        // The next dialog starts with the box as it was left.
        EXPECT_EQ(CQVTCdrSelectDrvDlg(0, GetMainFrame()).useSameDrive, c.same ? 1 : 0);
    }
    // Lists that do not match close the dialog at once.
    CQVTCdrSelectDrvDlg broken(0, GetMainFrame());
    broken.driveIndices = {0};
    EXPECT_EQ(broken.DoModal(), IDCANCEL);
}

} // namespace
