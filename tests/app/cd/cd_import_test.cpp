// The import dialog in the running program on emulated recorders, English
// and Japanese: the drives and read speeds it offers and keeps, the watch
// that follows a disc going in and coming out, the file-name settings and
// destinations the ripped files are named by, "Open Folder" and the notice
// before the first rip.
#include "AppFixture.h"
#include "EmulatedDrive.h"
#include "ScriptedDialog.h"
#include "WaveFiles.h"

#include "cdmodel/CdTextPacks.h"
#include "cdmodel/CdTrackList.h"
#include "cdui/CdImportDialog.h"
#include "cdui/CdWriteWindow.h"
#include "resource_cd.h"
#include "resource_mainframe.h"
#include "resource_options.h"
#include "shellui/FolderSelectDialog.h"

#include "winui/Controls.h"
#include "winui/FileDialog.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct LanguageCase {
    const char* name;
    LANGID language;
};

std::string Loaded(UINT id)
{
    return winui::LoadResourceString(id);
}

std::shared_ptr<scsiemu::EmulatedRecorder> Recorder(const char* product)
{
    scsiemu::RecorderOptions options;
    options.product = product;
    return std::make_shared<scsiemu::EmulatedRecorder>(options);
}

// An audio disc of `count` short tracks; with texts, titled "Song 1".. by "Ann" on "Night Set".
void LoadDisc(scsiemu::EmulatedRecorder& drive, int count, bool texts = true)
{
    std::vector<std::vector<std::uint8_t>> tracks;
    CdTrackList list;
    for (int i = 0; i < count; ++i) {
        tracks.push_back(cdtest::TrackSamples(i, 20 * 2352));
        list.InsertFile(i, "/nowhere/" + std::to_string(i) + ".wav", 1000, CdSourceKind::PcmWave, true);
        list.SetTitle(i, "Song " + std::to_string(i + 1));
    }
    list.SetAlbumTitle("Night Set");
    list.SetAlbumArtist("Ann");
    std::vector<std::uint8_t> packs;
    if (texts) {
        CdTextBuilder builder(list);
        builder.BuildCdTextPacks();
        packs.resize(static_cast<std::size_t>(builder.ByteSize()));
        builder.CopyPacks(packs.data());
    }
    drive.LoadAudioDisc(tracks, packs);
}

void Click(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
}

CComboBox& Combo(CDialog& dialog, int id)
{
    return *static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

std::vector<std::string> Entries(CComboBox& box)
{
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount(); ++i) {
        std::string text;
        box.GetLBText(i, text);
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> Names(CListCtrl& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.GetItemCount(); ++row)
        names.push_back(list.GetItemText(row, 1));
    return names;
}

void SelectOnly(CListCtrl& list, std::initializer_list<int> rows)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, 0, LVIS_SELECTED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void RefreshTick(CDialog& dialog)
{
    dialog.SendMessage(WM_TIMER, CWMPRippingDialog::kRefreshTimer, 0);
}

// The dialog a button of `outer` opens: the script runs once it is the
// active dialog; one still open afterwards is cancelled.
void ScriptDialogOver(HWND outer, std::function<void(CDialog&)> script, int tries = 400)
{
    juce::MessageManager::callAsync([outer, script = std::move(script), tries]() mutable {
        auto* up = dynamic_cast<CDialog*>(CWnd::FromHandle(::GetActiveWindow()));
        if (up == nullptr || up->m_hWnd == outer || !up->IsWindowVisible()) {
            if (tries > 0)
                return juce::Timer::callAfterDelay(5, [outer, script = std::move(script), tries]() mutable {
                    ScriptDialogOver(outer, std::move(script), tries - 1);
                });
            FAIL() << "no dialog came up over the import dialog";
        }
        script(*up);
        if (::IsWindow(up->m_hWnd) && up->IsWindowVisible())
            up->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
}

// Opens "Filename settings..." and answers it: names from the disc or typed, and the track number.
void ChooseNaming(CDialog& dialog, bool fromDisc, bool trackNumber, bool* shownFromDisc = nullptr)
{
    ScriptDialogOver(dialog.m_hWnd, [=](CDialog& settings) {
        if (shownFromDisc != nullptr)
            *shownFromDisc = settings.IsDlgButtonChecked(IDC_CDNAME_AUTOMATIC) == BST_CHECKED;
        const int choice = fromDisc ? IDC_CDNAME_AUTOMATIC : IDC_CDNAME_INPUT;
        settings.CheckRadioButton(IDC_CDNAME_AUTOMATIC, IDC_CDNAME_INPUT, choice);
        Click(settings, choice);
        if (fromDisc)
            settings.CheckDlgButton(IDC_CDNAME_TRACK_NO, trackNumber ? BST_CHECKED : BST_UNCHECKED);
        PressOk(settings);
    });
    Click(dialog, IDC_CDIMP_NAME_SETTINGS);
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CdImportDialogTest : public AppFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AppFixture::SetUp();
        RegisterCdWriting();
        out_ = rips_.path() + "/music";
        WriteStringSetting("CDRSettings", "DefaultSaveFolder", out_.c_str(), kSettingsFileName, TRUE);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
        SetThreadUILanguage(previous_);
    }
    int Setting(const char* key) { return ReadIntSetting("CDRSettings", key, -1, kSettingsFileName, TRUE); }
    int Count(const std::string& text) const { return static_cast<int>(std::count(boxes_.begin(), boxes_.end(), text)); }

    TempDir rips_;
    std::string out_;
    LANGID previous_ = 0;
};

TEST_P(CdImportDialogTest, TheDrivesAndReadSpeedsAreOfferedAndTheChoicesKept)
{
    cdtest::EmulatedDrives drives({Recorder("FIRST RECORDER"), Recorder("SECOND RECORDER")});
    LoadDisc(drives.Drive(0), 3);
    LoadDisc(drives.Drive(1), 2, false);
    WriteIntSetting("CDRSettings", "DefaultDriveNo", 1, kSettingsFileName, TRUE);
    WriteIntSetting("CDRSettings", "ReadSpeed", 8, kSettingsFileName, TRUE);
    ASSERT_TRUE(Start());
    bool ran = false;
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        ExpectTextsFit(dialog, std::string("cd import ") + GetParam().name);
        auto& list = dynamic_cast<CWMPRippingDialog&>(dialog).List();
        CComboBox& drive = Combo(dialog, IDC_CDIMP_DRIVE);
        const std::vector<std::string> names = Entries(drive);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "(/dev/emu0) EMULATED FIRST RECORDER 1.00");
        EXPECT_EQ(names[1], "(/dev/emu1) EMULATED SECOND RECORDER 1.00");
        // The remembered drive is chosen and its disc listed.
        EXPECT_EQ(drive.GetCurSel(), 1);
        EXPECT_EQ(list.GetItemCount(), 2);
        CComboBox& speed = Combo(dialog, IDC_CDIMP_SPEED);
        EXPECT_EQ(Entries(speed), (std::vector<std::string>{"x1", "x4", "x8", "x32", "MAX Speed"}));
        std::vector<DWORD_PTR> factors;
        for (int i = 0; i < speed.GetCount(); ++i)
            factors.push_back(speed.GetItemData(i));
        EXPECT_EQ(factors, (std::vector<DWORD_PTR>{1, 4, 8, 32, 255}));
        EXPECT_EQ(speed.GetCurSel(), 2);
        // Choosing the other drive lists its disc at once.
        drive.SetCurSel(0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDIMP_DRIVE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(drive.m_hWnd));
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Song 1", "Song 2", "Song 3"}));
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_TITLE), "Night Set");
        speed.SetCurSel(3);
    });
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_CD_IMPORT, 0);
    ASSERT_TRUE(ran);
    EXPECT_EQ(Setting("DefaultDriveNo"), 0);
    EXPECT_EQ(Setting("ReadSpeed"), 32);
}

TEST_P(CdImportDialogTest, TheWatchFollowsADiscGoingInAndComingOut)
{
    cdtest::EmulatedDrives drives;
    drives.Drive().RemoveDisc();
    bool ran = false;
    ASSERT_TRUE(Start());
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        auto& list = dynamic_cast<CWMPRippingDialog&>(dialog).List();
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CDIMP_START)->IsWindowEnabled());
        // A disc goes in: the dialog's own timer finds it.
        LoadDisc(drives.Drive(), 3);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (list.GetItemCount() == 0 && std::chrono::steady_clock::now() < deadline) {
            winui::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Song 1", "Song 2", "Song 3"}));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CDIMP_START)->IsWindowEnabled());
        // One with fewer tracks in its place is not taken until the count passes through none...
        LoadDisc(drives.Drive(), 2, false);
        RefreshTick(dialog);
        EXPECT_EQ(list.GetItemCount(), 3);
        // ...or Update List is pressed.
        Click(dialog, IDC_CDIMP_UPDATE);
        EXPECT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_TITLE), Loaded(IDS_CDIMP_NO_ALBUM));
        // Out: the list and the texts empty, and Start cannot be pressed.
        drives.Drive().RemoveDisc();
        RefreshTick(dialog);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_TITLE), "");
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CDIMP_START)->IsWindowEnabled());
        LoadDisc(drives.Drive(), 2);
        RefreshTick(dialog);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Song 1", "Song 2"}));
    });
    EXPECT_EQ(RunCdImportDialog(GetMainFrame()), IDCANCEL);
    ASSERT_TRUE(ran);
}

TEST_P(CdImportDialogTest, FileNameSettingsAndTheDestinationNameTheRippedFiles)
{
    cdtest::EmulatedDrives drives;
    LoadDisc(drives.Drive(), 3);
    ASSERT_TRUE(Start());
    const std::string album = out_ + "/Ann/Night Set";
    const std::string typed = rips_.path() + "/mine/take.wav";
    bool ran = false, shownFromDisc = false;
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        auto& importer = dynamic_cast<CWMPRippingDialog&>(dialog);
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_FOLDER_LABEL), Loaded(IDS_CDIMP_OUTPUT_FOLDER));
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_FOLDER), out_);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CDIMP_FOLDER)->GetStyle() & ES_READONLY);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CDIMP_OPEN_FOLDER)->IsWindowEnabled());
        // Names from the disc with the track number.
        SelectOnly(importer.List(), {0, 2});
        Click(dialog, IDC_CDIMP_START);
        EXPECT_EQ(FilesIn(album), (std::vector<std::string>{"01 Song 1.wav", "03 Song 3.wav"}));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_CDIMP_OPEN_FOLDER)->IsWindowEnabled());
        // Without it.
        ChooseNaming(dialog, true, false, &shownFromDisc);
        SelectOnly(importer.List(), {1});
        Click(dialog, IDC_CDIMP_START);
        EXPECT_EQ(FilesIn(album), (std::vector<std::string>{"01 Song 1.wav", "03 Song 3.wav", "Song 2.wav"}));
        // A typed file name: the edit takes a whole path; several tracks are numbered after it.
        ChooseNaming(dialog, false, false);
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_FOLDER_LABEL), Loaded(IDS_CDIMP_SAVE_FILENAME));
        const std::string offered = DialogText(dialog, IDC_CDIMP_FOLDER);
        EXPECT_EQ(offered.rfind(out_ + "/Track_", 0), 0u) << offered;
        EXPECT_EQ(offered.size(), out_.size() + std::string("/Track_202612291200.wav").size()) << offered;
        EXPECT_FALSE(dialog.GetDlgItem(IDC_CDIMP_FOLDER)->GetStyle() & ES_READONLY);
        dialog.SetDlgItemText(IDC_CDIMP_FOLDER, typed.c_str());
        SelectOnly(importer.List(), {0, 1});
        Click(dialog, IDC_CDIMP_START);
        EXPECT_EQ(FilesIn(rips_.path() + "/mine"), (std::vector<std::string>{"take_01.wav", "take_02.wav"}));
        SelectOnly(importer.List(), {2});
        Click(dialog, IDC_CDIMP_START);
        EXPECT_EQ(FilesIn(rips_.path() + "/mine"),
                  (std::vector<std::string>{"take.wav", "take_01.wav", "take_02.wav"}));
        EXPECT_EQ(importer.LastRip().files, std::vector<std::string>{typed});
    });
    EXPECT_EQ(RunCdImportDialog(GetMainFrame()), IDCANCEL);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shownFromDisc) << "the settings dialog opens on the dialog's own choice";
    EXPECT_EQ(Count(Loaded(IDS_CDIMP_DONE)), 4);
    // The choices and the typed path's folder are kept for the next time.
    EXPECT_EQ(Setting("SaveFileNameCDDB"), 0);
    EXPECT_EQ(Setting("SaveFileNameAddTrackNo"), 0);
    EXPECT_EQ(ReadStringSettingCString("CDRSettings", "DefaultSaveFolder", "", kSettingsFileName, TRUE),
              rips_.path() + "/mine");
}

TEST_P(CdImportDialogTest, BrowseChoosesTheFolderOrTheFileAndOpenFolderShowsTheRip)
{
    cdtest::EmulatedDrives drives;
    LoadDisc(drives.Drive(), 2, false);
    // The desktop's opener, in place: it writes down what it was given.
    TempDir bin;
    const std::string opened = bin.file("opened.log");
    const std::string opener = bin.file("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" > '" << opened << ".part'\nmv '" << opened << ".part' '" << opened
                          << "'\n";
    ::chmod(opener.c_str(), 0755);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
    const std::string chosen = rips_.path() + "/chosen";
    fs::create_directories(chosen);
    std::string chooserCaption;
    const FolderDialogScript previous = SetFolderDialogScript([&](CQVTDirectorySelectDialog& chooser) {
        chooser.GetWindowText(chooserCaption);
        chooser.SetDlgItemText(IDC_SELDIR_PATH, (chosen + "/").c_str());
        chooser.SendMessage(WM_COMMAND, IDOK, 0);
    });
    std::string fileFolder, fileName;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& request) {
        fileFolder = request.folder;
        fileName = request.fileName;
        winui::FileDialogAnswer answer;
        answer.result = IDOK;
        answer.names = {chosen + "/picked.wav"};
        return answer;
    });
    ASSERT_TRUE(Start());
    bool ran = false;
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        Click(dialog, IDC_CDIMP_BROWSE);
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_FOLDER), chosen);
        Click(dialog, IDC_CDIMP_START);
        EXPECT_EQ(FilesIn(chosen), (std::vector<std::string>{"01 Track 01.wav", "02 Track 02.wav"}));
        Click(dialog, IDC_CDIMP_OPEN_FOLDER);
        std::string got;
        for (int i = 0; i < 500 && got.empty(); ++i) {
            std::ifstream in(opened);
            std::getline(in, got);
            if (got.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(got, chosen);
        // With a typed name, Browse is a save dialog on the edit's folder and name.
        ChooseNaming(dialog, false, true);
        Click(dialog, IDC_CDIMP_BROWSE);
        EXPECT_EQ(fileFolder, chosen);
        EXPECT_EQ(fileName.rfind("Track_", 0), 0u) << fileName;
        EXPECT_EQ(DialogText(dialog, IDC_CDIMP_FOLDER), chosen + "/picked.wav");
    });
    EXPECT_EQ(RunCdImportDialog(GetMainFrame()), IDCANCEL);
    winui::SetFileDialogResponder(nullptr);
    SetFolderDialogScript(previous);
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(ran);
    EXPECT_EQ(chooserCaption, Loaded(IDS_CDIMP_SELECT_FOLDER));
}

TEST_P(CdImportDialogTest, TheNoticeBeforeTheFirstRipIsShownOnce)
{
    cdtest::EmulatedDrives drives;
    LoadDisc(drives.Drive(), 1);
    ASSERT_TRUE(Start());
    const std::string notice = Loaded(IDS_CDIMP_FIRST_RIP);
    for (int run = 0; run < 2; ++run) {
        ScriptNextDialog([&](CDialog& dialog) {
            Click(dialog, IDC_CDIMP_START);
            Click(dialog, IDC_CDIMP_START);
        });
        RunCdImportDialog(GetMainFrame());
    }
    ASSERT_EQ(Count(Loaded(IDS_CDIMP_DONE)), 4);
    EXPECT_EQ(Count(notice), 1);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.front(), notice) << "before the rip, not after it";
    // Whatever the answer, the notice does not stop the rip.
    EXPECT_TRUE(fs::exists(out_ + "/Ann/Night Set/01 Song 1.wav"));
}

INSTANTIATE_TEST_SUITE_P(Languages, CdImportDialogTest,
                         ::testing::Values(LanguageCase{"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
                                           LanguageCase{"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
