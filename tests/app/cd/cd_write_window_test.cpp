// The playlist window in the running program with the emulated recorder:
// files dropped on it, titles edited in place, a track list saved and loaded,
// the disc written through the recording dialog, English and Japanese.
#include "AppFixture.h"
#include "EmulatedDrive.h"
#include "ScriptedDialog.h"

#include "cdmodel/CdTextPacks.h"
#include "cdmodel/CdTrackList.h"
#include "cdmodel/CdWaveFile.h"
#include "cdui/CdWriteWindow.h"
#include "resource_cd.h"
#include "resource_editing_dialogs.h"
#include "resource_mainframe.h"
#include "shell/SettingsStore.h"
#include "shellui/FrameServices.h"

#include "winui/DragDrop.h"
#include "winui/WinKeys.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

void WriteTone(const std::string& path, int frames, int rate)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, rate, 2, 16));
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int32_t>(9000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.push_back(v);
        samples.push_back(-v);
    }
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
};

class CdWriteWindowTest : public AppFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AppFixture::SetUp();
        RegisterCdWriting();
        for (int i = 0; i < 2; ++i) {
            paths.push_back(files_.path() + "/take" + std::to_string(i + 1) + ".wav");
            WriteTone(paths.back(), 44100 + i * 22050, i == 0 ? 44100 : 48000);
        }
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
        SetThreadUILanguage(previous_);
    }
    CdWriteWindow* Open()
    {
        if (!Start())
            return nullptr;
        CQVTMDIFrame* frame = GetMainFrame();
        frame->MoveWindow(0, 0, 1200, 760);
        winui::PumpPendingMessages();
        return dynamic_cast<CdWriteWindow*>(frame->OpenPlaylistWindow());
    }

    TempDir files_;
    std::vector<std::string> paths;
    LANGID previous_ = 0;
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

TEST_P(CdWriteWindowTest, DroppedFilesAreEditedInPlaceSavedAndBurnt)
{
    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(winui::DropFilesOnWindow(window->List().m_hWnd, paths));
    winui::PumpPendingMessages();
    CdTrackList& list = TheCdTrackList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(window->List().GetItemCount(), 2);
    EXPECT_EQ(window->List().GetItemText(0, 1), "take1");
    EXPECT_EQ(window->List().GetItemText(1, 4), "0:01");

    // A double-click's editor over the title cell, typed into and left with Enter.
    window->BeginCellEdit(1, 1);
    CWnd* editor = window->GetDlgItem(IDC_CDW_EDITOR);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsWindowVisible());
    editor->SetWindowText("Evening");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsWindowVisible());
    EXPECT_EQ(list.NodeAt(1)->title, "Evening");
    EXPECT_EQ(window->List().GetItemText(1, 1), "Evening");

    // A title a file could not be named by is refused.
    window->BeginCellEdit(0, 1);
    editor->SetWindowText("a/b");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    winui::PumpPendingMessages();
    EXPECT_EQ(list.NodeAt(0)->title, "take1");
    ASSERT_FALSE(boxes_.empty());
    EXPECT_NE(boxes_.back().find("\\ / : * ? \" < > | "), std::string::npos);

    const std::string tls = files_.path() + "/layout.tls";
    ASSERT_TRUE(window->SaveTrackList(tls));
    window->LoadTrackList(tls);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.NodeAt(1)->title, "Evening");

    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    const juce::Image image = winui::RenderWindow(window->m_hWnd);
    ASSERT_TRUE(image.isValid());
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));

    boxes_.clear();
    ::SetTimer(window->m_hWnd, 777, 50, PressStart);
    window->WriteToCd();
    EXPECT_TRUE(drives.Drive().Finalised());
    ASSERT_EQ(drives.Drive().Tracks().size(), 2u);
    EXPECT_FALSE(IsCdBurnInProgress());
    ASSERT_FALSE(boxes_.empty());
    CString done;
    done.LoadString(IDS_CDREC_COMPLETED);
    EXPECT_EQ(boxes_.back(), done.GetString());
    // The second take was converted from 48 kHz for the burn, the first burnt from its source.
    EXPECT_EQ(list.NodeAt(0)->currentPath, paths[0]);
    EXPECT_EQ(list.NodeAt(1)->convertState, 2);
}

TEST_P(CdWriteWindowTest, AWriteIsRefusedNamingTheTracksWhoseFilesCannotBeRead)
{
    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);
    paths.push_back(files_.path() + "/take3.wav");
    WriteTone(paths.back(), 44100, 44100);
    ASSERT_EQ(window->AddFiles(paths), 3);
    std::filesystem::remove(paths[0]);
    std::filesystem::remove(paths[2]);
    std::filesystem::create_directory(paths[2]);

    boxes_.clear();
    window->WriteToCd();
    ASSERT_EQ(boxes_.size(), 1u);
    CString joiner;
    joiner.LoadString(IDS_CD_TRACK_LIST_JOINER);
    CString locked;
    locked.LoadString(IDS_CD_TRACK_FILES_LOCKED);
    EXPECT_EQ(boxes_.back(), std::string("Track 1") + joiner.GetString() + "Track 3 " + locked.GetString());
    EXPECT_TRUE(drives.Drive().Tracks().empty());
    EXPECT_EQ(TheCdTrackList().Count(), 3);
}

TEST_P(CdWriteWindowTest, PreGapsCodesAndACrossFadeLeftTooLongByADeleteAreChecked)
{
    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);
    paths.push_back(files_.path() + "/take3.wav");
    WriteTone(paths.back(), 44100, 44100);
    ASSERT_EQ(window->AddFiles(paths), 3);
    CdTrackList& list = TheCdTrackList();
    const std::string notes = files_.path() + "/notes.txt";
    std::ofstream(notes) << "not audio";
    boxes_.clear();
    EXPECT_EQ(window->AddFiles({notes}), 0);
    CString refused;
    refused.LoadString(IDS_CD_CANNOT_ADD_FORMAT);
    EXPECT_EQ(boxes_, std::vector<std::string>{std::string("\"notes.txt\"\n") + refused.GetString()});
    CWnd* editor = window->GetDlgItem(IDC_CDW_EDITOR);
    ASSERT_NE(editor, nullptr);
    const auto text = [](UINT id) {
        CString loaded;
        loaded.LoadString(id);
        return std::string(loaded.GetString());
    };
    const auto enter = [&](int row, int column, const char* typed) {
        boxes_.clear();
        window->BeginCellEdit(row, column);
        editor->SetWindowText(typed);
        editor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        winui::PumpPendingMessages();
    };

    const struct {
        const char* typed;
        int storedMs; // -1: refused, the pre-gap stays
    } preGaps[] = {{"60", 60000}, {"60.1", -1}, {"0.5", 500}, {"-1", -1}, {"abc", -1}, {"0", 0}};
    for (const auto& c : preGaps) {
        list.SetPreGap(1, 2000);
        enter(1, 3, c.typed);
        EXPECT_EQ(list.NodeAt(1)->preGapMs, c.storedMs < 0 ? 2000 : c.storedMs) << c.typed;
        EXPECT_EQ(boxes_, c.storedMs < 0 ? std::vector<std::string>{text(IDS_CD_PREGAP_RANGE)}
                                         : std::vector<std::string>{})
            << c.typed;
    }

    enter(0, 7, "JPABC0012345");
    EXPECT_EQ(list.NodeAt(0)->isrc, "JPABC0012345");
    EXPECT_EQ(window->List().GetItemText(0, 7), "JPABC0012345");
    for (const char* bad : {"JP-ABC001234", "JPABC001234", "JPABC00123456"}) {
        enter(0, 7, bad);
        EXPECT_EQ(boxes_, std::vector<std::string>{text(IDS_CD_ISRC_INVALID)}) << bad;
        EXPECT_TRUE(editor->IsWindowVisible()) << bad;
        EXPECT_EQ(list.NodeAt(0)->isrc, "JPABC0012345") << bad;
    }
    window->SendMessage(0x700, IDC_CDW_EDITOR, 0);

    CWnd* ean = window->GetDlgItem(IDC_CDW_EAN);
    ASSERT_NE(ean, nullptr);
    for (const char* typed : {"4901234567894", "490123456789", "490123456789X", ""}) {
        boxes_.clear();
        ean->SetWindowText(typed);
        ean->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        winui::PumpPendingMessages();
        const bool valid = std::string(typed).size() != 12 && std::string(typed).find('X') == std::string::npos;
        EXPECT_EQ(list.GetEanCode(), valid ? typed : "4901234567894") << typed;
        EXPECT_EQ(boxes_.size(), valid ? 0u : 1u) << typed;
    }

    // The third track overlaps the second by 1.2 s; after the second is
    // deleted it would overlap the one-second first track.
    CdFadeSettings fades;
    fades.crossTimeMs = 1200;
    ASSERT_TRUE(list.SetFades(2, fades));
    window->List().SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    boxes_.clear();
    window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDW_DELETE, BN_CLICKED), 0);
    winui::PumpPendingMessages();
    ASSERT_EQ(list.Count(), 2);
    char expected[200];
    std::snprintf(expected, sizeof expected, text(IDS_CD_RESPECIFY_CROSSFADE).c_str(), 2);
    EXPECT_EQ(boxes_, std::vector<std::string>{expected});
    EXPECT_FALSE(list.IsCrossFaded(list.NodeAt(1)));
    EXPECT_EQ(list.NodeAt(1)->preGapMs, list.defaultPreGapMs);
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST_P(CdWriteWindowTest, TheHistoryListsReadableTrackListsLoadsThemAndForgetsVanishedOnes)
{
    const std::string dir = files_.path();
    WriteText(dir + "/older.tls", "[Version]\nQuorlen CDWriteData Ver=1.0\n[Header]\nCount=0\n");
    WriteText(dir + "/newer.tls", "[Version]\nQuorlen CDWriteData Ver=2.1\n[Header]\nCDTitle=Future\nCount=0\n");
    const std::string saved = dir + "/Morning.tls";
    const std::string gone = dir + "/gone.tls";
    WriteText(gone, "[Header]\nCDTitle=Gone\n");
    WriteStringSetting("CDTrackLists", "List1", (dir + "/newer.tls").c_str(), kSettingsFileName, TRUE);
    WriteStringSetting("CDTrackLists", "List2", (dir + "/older.tls").c_str(), kSettingsFileName, TRUE);
    WriteStringSetting("CDTrackLists", "List4", gone.c_str(), kSettingsFileName, TRUE);
    WriteStringSetting("CDTrackLists", "List5", (dir + "/OLDER.tls").c_str(), kSettingsFileName, TRUE);

    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CComboBox& history = window->History();
    const auto captions = [&history] {
        std::vector<std::string> texts;
        for (int i = 0; i < history.GetCount(); ++i) {
            std::string text;
            history.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    };
    CString browse;
    browse.LoadString(IDS_CD_HISTORY_BROWSE);
    EXPECT_EQ(captions(), (std::vector<std::string>{"older", "Gone", browse.GetString()}));

    ASSERT_EQ(window->AddFiles(paths), 2);
    window->GetDlgItem(IDC_CDW_TITLE)->SetWindowText("Morning tunes");
    ASSERT_TRUE(window->SaveTrackList(saved));
    EXPECT_EQ(captions(), (std::vector<std::string>{"older", "Gone", "Morning tunes", browse.GetString()}));

    const auto choose = [&](int item) {
        history.SetCurSel(item);
        window->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CDW_HISTORY, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(history.m_hWnd));
        winui::PumpPendingMessages();
    };
    // The list on show is that file and unchanged: it is not read again.
    ASSERT_TRUE(TheCdTrackList().Remove(0));
    choose(2);
    EXPECT_EQ(TheCdTrackList().Count(), 1);
    // Once the layout was changed it is.
    ASSERT_EQ(window->AddFiles({paths[0]}), 1);
    choose(2);
    EXPECT_EQ(TheCdTrackList().Count(), 2);
    EXPECT_EQ(TheCdTrackList().GetAlbumTitle(), "Morning tunes");

    std::filesystem::remove(gone);
    boxes_.clear();
    choose(1);
    ASSERT_EQ(boxes_.size(), 1u);
    CString format;
    format.LoadString(IDS_CD_HISTORY_FILE_GONE);
    char expected[400];
    std::snprintf(expected, sizeof expected, format.GetString(), "gone", ".tls");
    EXPECT_EQ(boxes_.back(), expected);
    EXPECT_EQ(captions(), (std::vector<std::string>{"older", "Morning tunes", browse.GetString()}));
    EXPECT_EQ(history.GetCurSel(), -1);

    window->DestroyWindow();
    winui::PumpPendingMessages();
    EXPECT_EQ(ReadStringSettingCString("CDTrackLists", "List1", "", kSettingsFileName, TRUE), dir + "/older.tls");
    EXPECT_EQ(ReadStringSettingCString("CDTrackLists", "List2", "", kSettingsFileName, TRUE), saved);
    EXPECT_EQ(ReadStringSettingCString("CDTrackLists", "List3", "", kSettingsFileName, TRUE), "");
    EXPECT_EQ(ReadStringSettingCString("CDTrackLists", "List5", "", kSettingsFileName, TRUE), "");
}

// What the import dialog showed before its Start was pressed.
struct ImportRun {
    std::string image;
    int rows = -1;
    bool pressed = false;
};
ImportRun* g_importRun = nullptr;

void RipAndClose(HWND owner, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = ::GetActiveWindow();
    HWND start = dialog != nullptr ? ::GetDlgItem(dialog, IDC_CDIMP_START) : nullptr;
    if (start == nullptr || g_importRun->pressed)
        return;
    ::KillTimer(owner, id);
    g_importRun->pressed = true;
    g_importRun->rows = static_cast<int>(::SendMessage(::GetDlgItem(dialog, IDC_CDIMP_LIST), LVM_GETITEMCOUNT, 0, 0));
    const juce::Image image = winui::RenderWindow(dialog);
    if (image.isValid())
        winui::SaveImageAsPng(image, g_importRun->image);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_CDIMP_START, BN_CLICKED), reinterpret_cast<LPARAM>(start));
    ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

TEST_P(CdWriteWindowTest, ImportListsTheDiscWithItsTextsAndRipsNamedFiles)
{
    cdtest::EmulatedDrives drives;
    CdTrackList texts;
    texts.SetAlbumTitle("Harbour Lights");
    texts.SetAlbumArtist("Mia");
    for (int i = 0; i < 3; ++i)
        texts.InsertFile(i, "/x.wav", 1000, CdSourceKind::PcmWave, true);
    texts.SetTitle(0, "Dock");
    texts.SetTitle(1, "\xE5\xA4\x9C");
    texts.SetTitle(2, "Tide");
    CdTextBuilder builder(texts);
    builder.BuildCdTextPacks();
    std::vector<std::uint8_t> packs(static_cast<std::size_t>(builder.ByteSize()));
    builder.CopyPacks(packs.data());
    std::vector<std::vector<std::uint8_t>> tracks;
    for (int i = 0; i < 3; ++i)
        tracks.emplace_back(static_cast<std::size_t>(2352 * (30 + i)), static_cast<std::uint8_t>(i + 1));
    drives.Drive().LoadAudioDisc(tracks, packs);
    const std::string out = files_.path() + "/rips";
    WriteStringSetting("CDRSettings", "DefaultSaveFolder", out.c_str(), kSettingsFileName, TRUE);
    ASSERT_TRUE(Start());

    ImportRun run;
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    run.image = std::string(QA_TEST_OUTPUT_DIR) + "/import_" + GetParam().file;
    g_importRun = &run;
    ::SetTimer(GetMainFrame()->m_hWnd, 778, 50, RipAndClose);
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_CD_IMPORT, 0);
    g_importRun = nullptr;
    ASSERT_TRUE(run.pressed);
    EXPECT_EQ(run.rows, 3);
    EXPECT_FALSE(IsCdRipInProgress());
    const std::string folder = out + "/Mia/Harbour Lights";
    for (const std::string name : {"01 Dock.wav", "02 \xE5\xA4\x9C.wav", "03 Tide.wav"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    CString done;
    done.LoadString(IDS_CDIMP_DONE);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back(), done.GetString());
}

// A track bar moved as a user moves it: its position, then its scroll message.
void MoveBar(CDialog& dialog, int id, int position)
{
    CWnd* bar = dialog.GetDlgItem(id);
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(TBM_SETPOS, TRUE, position);
    dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar->m_hWnd));
}

int BarPosition(CDialog& dialog, int id)
{
    return static_cast<int>(dialog.SendDlgItemMessage(id, TBM_GETPOS));
}

TEST_P(CdWriteWindowTest, TheCrossFadeDialogSetsAJointPlaysItAndRefusesOneLongerThanTheTrackBefore)
{
    cdtest::EmulatedDrives drives;
    CdWriteWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const std::string first = files_.path() + "/first.wav", second = files_.path() + "/second.wav";
    WriteTone(first, 44100 * 5, 44100);
    WriteTone(second, 48000 * 12, 48000);
    ASSERT_EQ(window->AddFiles({first, second}), 2);
    CdTrackList& list = TheCdTrackList();
    const bool english = GetParam().language == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

    bool played = false;
    ScriptNextDialog([&](CDialog& dialog) {
        EXPECT_EQ(DialogText(dialog, IDC_XFADE_OVERLAP_VALUE), english ? "10 Sec" : "10 \xE7\xA7\x92");
        // The fades stay at least as long as the overlap; a shorter fade takes
        // the overlap down with it.
        MoveBar(dialog, IDC_XFADE_OVERLAP_BAR, 3);
        EXPECT_GE(BarPosition(dialog, IDC_XFADE_OUT_BAR), 3);
        EXPECT_GE(BarPosition(dialog, IDC_XFADE_IN_BAR), 3);
        MoveBar(dialog, IDC_XFADE_OUT_BAR, 2);
        EXPECT_EQ(BarPosition(dialog, IDC_XFADE_OVERLAP_BAR), 2);
        EXPECT_EQ(DialogText(dialog, IDC_XFADE_OVERLAP_VALUE), english ? "2 Sec" : "2 \xE7\xA7\x92");
        ExpectTextsFit(dialog, "Cross-Fade Options");
        std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
        const juce::Image image = winui::RenderWindow(dialog.m_hWnd);
        EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/crossfade_" + GetParam().file));
        dialog.SendDlgItemMessage(IDC_XFADE_PREVIEW, BM_CLICK);
        played = IsPlayerBusy() != FALSE;
        EXPECT_EQ(DialogText(dialog, IDC_XFADE_PREVIEW), winui::LoadResourceString(IDS_PREVIEW_STOP));
        dialog.SendDlgItemMessage(IDC_XFADE_PREVIEW, BM_CLICK);
        EXPECT_EQ(DialogText(dialog, IDC_XFADE_PREVIEW), winui::LoadResourceString(IDS_PREVIEW_PLAY));
        EXPECT_TRUE(PressOk(dialog));
    });
    window->RunFadeDialog(1);
    EXPECT_TRUE(played) << "the joint played on the output device";
    CdFadeSettings fades;
    list.GetFades(1, &fades);
    EXPECT_EQ(fades.crossTimeMs, 2000);
    EXPECT_EQ(fades.fadeOutTimeMs, 2000u);
    EXPECT_EQ(fades.fadeInTimeMs, 10000u);
    EXPECT_EQ(window->List().GetItemText(1, 6), "X");

    // Ten seconds of overlap do not fit a track of five: nothing changes.
    boxes_.clear();
    ScriptNextDialog([&](CDialog& dialog) {
        MoveBar(dialog, IDC_XFADE_OVERLAP_BAR, 10);
        EXPECT_TRUE(PressOk(dialog));
    });
    window->RunFadeDialog(1);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_.front(), winui::LoadResourceString(IDS_XFADE_TOO_LONG));
    list.GetFades(1, &fades);
    EXPECT_EQ(fades.crossTimeMs, 2000);

    // Clear Settings ends the cross-fade; the track gets the default pause again.
    ScriptNextDialog([&](CDialog& dialog) { dialog.SendDlgItemMessage(IDC_XFADE_CLEAR, BM_CLICK); });
    window->RunFadeDialog(1);
    list.GetFades(1, &fades);
    EXPECT_EQ(fades.crossTimeMs, 0);
    EXPECT_EQ(list.NodeAt(1)->preGapMs, list.defaultPreGapMs);
    EXPECT_EQ(window->List().GetItemText(1, 6), "-");
}

INSTANTIATE_TEST_SUITE_P(Languages, CdWriteWindowTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "playlist_en.png"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "playlist_ja.png"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

} // namespace
