// The folder settings page ("VSTPath0".."VSTPath31", the work folder and the
// free-space question), with the folder chooser answered by a script.
#include "FreeSpaceCheck.h"
#include "OptionsFixture.h"
#include "TempDir.h"

#include "shellui/FolderSelectDialog.h"
#include "shellui/OptionsSheet.h"

#include "resource_options.h"
#include "shell/DiskMargin.h"
#include "shell/WorkFolder.h"
#include "shell/WorkFolderCheck.h"
#include "VxWaveCore/FreeSpaceGuard.h"

#include <filesystem>

namespace {

std::string Key(int i)
{
    return "VSTPath" + std::to_string(i);
}

std::string VstSetting(int i)
{
    return ReadStringSettingCString("Settings", Key(i).c_str(), "<missing>", kSettingsFileName, TRUE);
}

class FolderPageTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        workFolderBefore = AppWorkFolder().Path();
    }
    void TearDown() override
    {
        SetFolderDialogScript(nullptr);
        char back[MAX_PATH] = {};
        workFolderBefore.copy(back, MAX_PATH - 1);
        AppWorkFolder().Set(back);
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        OptionsFixture::TearDown();
    }
    CWnd& OpenPage()
    {
        sheet = std::make_unique<CQVTAppOptionPropSheet>(IDS_OPTIONS_CAPTION, nullptr, kOptionsFolderPage);
        EXPECT_TRUE(sheet->Create());
        return sheet->FolderPage();
    }
    CListBox& List() { return *static_cast<CListBox*>(sheet->FolderPage().GetDlgItem(IDC_VST_FOLDERS)); }
    std::vector<std::string> ListTexts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < List().GetCount(); ++i) {
            std::string t;
            List().GetText(i, t);
            texts.push_back(t);
        }
        return texts;
    }
    // Add, with the chooser answering the path (or Cancel when null).
    void Add(const char* path)
    {
        SetFolderDialogScript([path](CQVTDirectorySelectDialog& d) {
            if (path)
                d.SetDlgItemText(IDC_SELDIR_PATH, path);
            d.SendMessage(WM_COMMAND, path ? IDOK : IDCANCEL);
        });
        sheet->FolderPage().GetDlgItem(IDC_VST_ADD)->SendMessage(BM_CLICK);
    }
    bool ApplyEnabled() { return sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled() != FALSE; }

    std::unique_ptr<CQVTAppOptionPropSheet> sheet;
    TempDir dir;
    std::string workFolderBefore;
};

TEST_F(FolderPageTest, DeletingTwoOfFiveWritesThreeKeysWithoutGapsAndClearsTheRest)
{
    // Keys with a gap, out of order: the page lists them sorted.
    const char* stored[] = {"/e/", "", "/b/", "/d/", "/a/", "/c/"};
    for (int i = 0; i < 6; ++i)
        WriteStringSetting("Settings", Key(i).c_str(), stored[i], kSettingsFileName, TRUE);
    CWnd& page = OpenPage();
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"/a/", "/b/", "/c/", "/d/", "/e/"}));
    EXPECT_FALSE(page.GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_FALSE(page.GetDlgItem(IDCANCEL)->IsWindowVisible());

    List().SetCurSel(1);
    page.GetDlgItem(IDC_VST_DELETE)->SendMessage(BM_CLICK);
    List().SetCurSel(2);
    page.GetDlgItem(IDC_VST_DELETE)->SendMessage(BM_CLICK);
    EXPECT_TRUE(ApplyEnabled());
    sheet->PressButton(PSBTN_APPLYNOW);

    EXPECT_EQ(VstSetting(0), "/a/");
    EXPECT_EQ(VstSetting(1), "/c/");
    EXPECT_EQ(VstSetting(2), "/e/");
    for (int i = 3; i < kMaxVstFolders; ++i)
        EXPECT_EQ(VstSetting(i), "") << i;
    EXPECT_TRUE(HasLine("VSTPath0=/a/")) << SettingsText();
    EXPECT_TRUE(HasLine("VSTPath31=")) << SettingsText();
    EXPECT_EQ(SettingsText().find("VSTPath32"), std::string::npos);
}

TEST_F(FolderPageTest, AddRefusesTheRootAndProgramFilesButTakesFoldersInside)
{
    OpenPage();
    Add("/");
    Add("/program files (x86)");
    Add("/Program Files");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "You can't specify the root directory for VST folder. Please try other again.");
    EXPECT_EQ(shown[1],
              "You can't specify Program Files, the directory location. Please specify a specific folder.");
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_TRUE(ListTexts().empty());
    EXPECT_FALSE(ApplyEnabled()); // a refusal does not modify the page

    Add("/Program Files/Plugins");
    Add("/opt/vst/");
    EXPECT_EQ(shown.size(), 3u);
    // The list sorts ignoring case.
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"/opt/vst/", "/Program Files/Plugins/"}));
}

TEST_F(FolderPageTest, CancellingTheChooserStillMarksThePageModified)
{
    OpenPage();
    Add(nullptr);
    EXPECT_TRUE(ListTexts().empty());
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(FolderPageTest, AThirtyThirdFolderIsRefusedWithAMessageAndNoneIsLost)
{
    for (int i = 0; i < kMaxVstFolders; ++i)
        WriteStringSetting("Settings", Key(i).c_str(), ("/vst/" + std::to_string(100 + i) + "/").c_str(),
                           kSettingsFileName, TRUE);
    OpenPage();
    ASSERT_EQ(List().GetCount(), kMaxVstFolders);
    Add("/vst/extra");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "No more VST folders can be added: the list holds at most 32 folders.\n"
                        "Please delete a folder first.");
    EXPECT_EQ(List().GetCount(), kMaxVstFolders);

    sheet->PressButton(PSBTN_APPLYNOW);
    for (int i = 0; i < kMaxVstFolders; ++i)
        EXPECT_EQ(VstSetting(i), "/vst/" + std::to_string(100 + i) + "/") << i;
}

TEST_F(FolderPageTest, DefaultIsEnabledExactlyWhileThePathDiffersFromTheTempFolder)
{
    CWnd& page = OpenPage();
    char temp[MAX_PATH] = {};
    GetDefaultWorkFolder(temp);
    CWnd* button = page.GetDlgItem(IDC_WORKDIR_DEFAULT);

    page.SetDlgItemText(IDC_WORKDIR_PATH, temp);
    page.SendMessage(WM_TIMER, kDefaultButtonTimer);
    EXPECT_FALSE(button->IsWindowEnabled());
    page.SetDlgItemText(IDC_WORKDIR_PATH, (dir.path() + "/").c_str());
    page.SendMessage(WM_TIMER, kDefaultButtonTimer);
    EXPECT_TRUE(button->IsWindowEnabled());

    // Default asks first; Yes puts the temp folder back.
    answer = IDYES;
    button->SendMessage(BM_CLICK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Setting the temporary folder back to default.\nDo you want to continue?");
    std::string path;
    page.GetDlgItemText(IDC_WORKDIR_PATH, path);
    EXPECT_EQ(path, temp);
}

TEST_F(FolderPageTest, ApplySetsTheWorkFolderWithATrailingSlash)
{
    CWnd& page = OpenPage();
    page.SetDlgItemText(IDC_WORKDIR_PATH, (dir.path() + "/work").c_str());
    sheet->PressButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(AppWorkFolder().Path(), dir.path() + "/work/");
    EXPECT_EQ(ReadStringSettingCString("Settings", "WaveTempFilePath", "", kSettingsFileName, TRUE),
              dir.path() + "/work/");
}

TEST_F(FolderPageTest, AWorkFolderThatCannotBeMadeIsReportedAndTheTempFolderServes)
{
    WriteAllBytes(dir.file("plain"), {1});
    CWnd& page = OpenPage();
    page.SetDlgItemText(IDC_WORKDIR_PATH, dir.file("plain/sub").c_str());
    sheet->PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(winui::LoadResourceString(kIdsTempFolderFailed) + "\n\n", 0), 0u) << shown[0];
    char temp[MAX_PATH] = {};
    GetDefaultWorkFolder(temp);
    EXPECT_EQ(AppWorkFolder().Path(), temp);
}

// A margin in MiB larger than any disk leaves no free space above it.
TEST_F(FolderPageTest, WithNoSpaceAboveTheMarginNoKeepsTheOldFolderButStoresTheList)
{
    const std::string before = AppWorkFolder().Path();
    const int guardBefore = GetCheckFreespace();
    WriteIntSetting("Settings", "DISK_MARGIN", 1 << 30, kSettingsFileName, TRUE);
    InitDiskMargin(AppWorkFolder());

    CWnd& page = OpenPage();
    Add("/opt/vst");
    page.SetDlgItemText(IDC_WORKDIR_PATH, (dir.path() + "/full").c_str());
    answer = IDNO;
    sheet->PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].find("The drive (/"), 0u) << shown[0];
    EXPECT_NE(shown[0].find("does not have enough space"), std::string::npos);
    EXPECT_EQ(AppWorkFolder().Path(), before);
    EXPECT_EQ(VstSetting(0), "/opt/vst/");
    EXPECT_TRUE(ApplyEnabled()); // refused: the sheet stays open, still modified

    answer = IDYES;
    sheet->PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(AppWorkFolder().Path(), dir.path() + "/full/");

    WriteIntSetting("Settings", "DISK_MARGIN", -1, kSettingsFileName, TRUE);
    InitDiskMargin(AppWorkFolder());
    CheckFreespace(guardBefore);
}

TEST_F(FolderPageTest, BrowsePutsTheChosenFolderWithASlashAndItsFreeSpace)
{
    CWnd& page = OpenPage();
    std::string openedOn;
    const std::string freeBefore = GetFreeSpaceText("/var/tmp/");
    page.SetDlgItemText(IDC_WORKDIR_PATH, (dir.path() + "/").c_str());
    SetFolderDialogScript([&](CQVTDirectorySelectDialog& d) {
        d.GetDlgItemText(IDC_SELDIR_PATH, openedOn);
        d.SetDlgItemText(IDC_SELDIR_PATH, "/var/tmp");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    page.GetDlgItem(IDC_WORKDIR_BROWSE)->SendMessage(BM_CLICK);
    EXPECT_EQ(openedOn, dir.path()); // the selected folder, as the tree names it
    std::string path, capacity;
    page.GetDlgItemText(IDC_WORKDIR_PATH, path);
    page.GetDlgItemText(IDC_WORKDIR_CAPACITY, capacity);
    EXPECT_EQ(path, "/var/tmp/");
    const std::string freeAfter = GetFreeSpaceText("/var/tmp/");
    const std::string lead = "Temporary folder for editing and playing audio data(Available capacity ";
    ASSERT_EQ(capacity.rfind(lead, 0), 0u) << capacity;
    ASSERT_EQ(capacity.back(), ')') << capacity;
    EXPECT_TRUE(FreeSpaceTextBetween(capacity.substr(lead.size(), capacity.size() - lead.size() - 1), freeBefore,
                                     freeAfter))
        << capacity;
    EXPECT_TRUE(shown.empty());
}

} // namespace
