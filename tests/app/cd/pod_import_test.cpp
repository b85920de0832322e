// Songs of a player built with libgpod: which can be chosen, their order,
// their copies in the export folder; and the import dialog in the running
// program, English and Japanese: filters, sorting, choosing, importing, and
// players coming and going.
#include "AppFixture.h"
#include "BuiltPlayer.h"
#include "ScriptedDialog.h"

#include "cdmodel/CdWaveFile.h"
#include "cdui/CdWriteWindow.h"
#include "cdui/PodImportDialog.h"
#include "cdui/PodSongs.h"
#include "resource_mainframe.h"
#include "resource_pod_import.h"

#include "winui/ListSortMark.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteShortWave(const std::string& path, int frames)
{
    CdWaveWriter writer;
    ASSERT_TRUE(writer.Create(path, 44100, 2, 16));
    const std::vector<std::int32_t> samples(static_cast<std::size_t>(frames) * 2, 1000);
    ASSERT_TRUE(writer.Write(samples.data(), frames));
    ASSERT_TRUE(writer.Finish());
}

PodSong Song(const char* name, const char* album, unsigned short number, unsigned long seconds)
{
    PodSong song;
    if (name != nullptr)
        song.name = name;
    if (album != nullptr)
        song.album = album;
    song.number = number;
    song.seconds = seconds;
    return song;
}

TEST(PodSongsTest, OnlyAudioTheEditorOpensCanBeChosen)
{
    const struct {
        const char* type;
        bool importable;
    } cases[] = {
        {"AAC audio file", true},     {"AIFF audio file", true},  {"WAV audio file", true},
        {"MPEG audio file", true},    {"MPEG-4 VIDEO file", false}, {"MPEG ビデオ", false},
        {"Protected AAC", false},     {"mpeg audio file", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> type = c.type != nullptr ? std::optional<std::string>(c.type) : std::nullopt;
        EXPECT_EQ(IsImportablePodType(type, "\xE3\x83\x93\xE3\x83\x87\xE3\x82\xAA"), c.importable) << (c.type ? c.type : "none");
    }
}

TEST(PodSongsTest, SongsSortByTextsTimesAndAlbumTrackNumbers)
{
    const PodSong first = Song("b", "Sea", 2, 60), second = Song("a", "Sea", 1, 90), bare = Song(nullptr, nullptr, 0, 60);
    EXPECT_GT(ComparePodSongs(first, second, PodField::Album, false), 0); // same album: track 1 first
    EXPECT_LT(ComparePodSongs(first, second, PodField::Album, true), 0);
    EXPECT_GT(ComparePodSongs(first, second, PodField::Name, false), 0);
    EXPECT_LT(ComparePodSongs(second, bare, PodField::Name, false), 0); // a name before none
    EXPECT_EQ(ComparePodSongs(bare, bare, PodField::Artist, false), 0);
    EXPECT_LT(ComparePodSongs(first, second, PodField::Time, false), 0);
    EXPECT_GT(ComparePodSongs(second, first, PodField::Time, false), 0);
    // Bytes compare unsigned: a multi-byte text after plain letters.
    EXPECT_LT(ComparePodSongs(Song("z", nullptr, 0, 0), Song("\xE5\xA4\x9C", nullptr, 0, 0), PodField::Name, false), 0);
    // The All row leads a filter list either way.
    EXPECT_LT(ComparePodFilterRows(nullptr, &first, PodField::Album, false), 0);
    EXPECT_LT(ComparePodFilterRows(nullptr, &first, PodField::Album, true), 0);
    EXPECT_GT(ComparePodFilterRows(&first, nullptr, PodField::Album, true), 0);
    const struct {
        unsigned long seconds;
        const char* text;
    } times[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}};
    for (const auto& t : times)
        EXPECT_EQ(FormatPodTime(t.seconds), t.text);
}

TEST(PodSongsTest, CopiesGetTheSongNamesAndAStoppedCopyLeavesNoPart)
{
    TempDir dir;
    const std::string mount = dir.path() + "/player", source = dir.path() + "/a.wav";
    fs::create_directories(mount);
    WriteShortWave(source, 4410);
    ASSERT_TRUE(BuildPlayer(mount, "P", {{source, "Dock: Night", "", "", "", "WAV audio file", 1, 0},
                                         {source, "Dock: Night", "", "", "", "WAV audio file", 1, 0},
                                         {source, "Tide", "", "", "", "WAV audio file", 1, 0}}));
    setenv("QA_POD_MOUNTS", mount.c_str(), 1);
    POD_HANDLE pod = pod_Init();
    const int drive = pod_Drive(pod, 0);
    const std::vector<PodSong> songs = ReadPodSongs(pod, drive);
    ASSERT_EQ(songs.size(), 3u);
    const std::string out = dir.path() + "/out";
    PodCopyResult all = CopyPodSongs(pod, drive, songs, out, nullptr, nullptr);
    ASSERT_EQ(all.written.size(), 3u);
    EXPECT_EQ(all.written[0], out + "/Dock\xEF\xBC\x9A Night.wav"); // the colon made full-width
    EXPECT_EQ(all.written[1], out + "/Dock\xEF\xBC\x9A Night (2).wav");
    EXPECT_EQ(all.written[2], out + "/Tide.wav");
    for (const std::string& file : all.written)
        EXPECT_EQ(Bytes(file), Bytes(source));
    EXPECT_EQ(all.failed, 0);

    const std::string stopped = dir.path() + "/stopped";
    const PodCopyResult some = CopyPodSongs(
        pod, drive, songs, stopped, [](int done, int, void*) { return done < 1; }, nullptr);
    EXPECT_TRUE(some.stopped);
    ASSERT_EQ(some.written.size(), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(stopped), fs::directory_iterator()), 1);

    fs::remove_all(mount + "/iPod_Control/Music");
    const PodCopyResult missing = CopyPodSongs(pod, drive, songs, dir.path() + "/none", nullptr, nullptr);
    EXPECT_EQ(missing.failed, 3);
    EXPECT_TRUE(fs::is_empty(dir.path() + "/none"));
    pod_Exit(pod);
    unsetenv("QA_POD_MOUNTS");
}

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* summary;
};

class PodImportDialogTest : public AppFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        AppFixture::SetUp();
        RegisterCdWriting();
        wave_ = files_.path() + "/tone.wav";
        WriteShortWave(wave_, 44100);
        blue_ = files_.path() + "/blue";
        red_ = files_.path() + "/red";
        fs::create_directories(blue_);
        fs::create_directories(red_);
        std::vector<PlayerSong> songs = {
            {wave_, "Dock", "Mia", "Harbour", "Jazz", "MPEG audio file", 185, 1},
            {wave_, "Anchor", "Mia", "Harbour", "Jazz", "MPEG audio file", 100, 2},
            {wave_, "Clip", "Bo", "Films", "Pop", "MPEG-4 VIDEO file", 60, 1},
            {wave_, "Wave", "Cy", "Tapes", "Pop", "WAV audio file", 30, 1},
            {wave_, "", "Cy", "Tapes", "Pop", "WAV audio file", 20, 2},
            {wave_, "Odd", "", "", "", "", 0, 0},
        };
        for (int i = 0; i < 14; ++i)
            songs.push_back({wave_, "Song " + std::to_string(10 + i), "Zed", "Long", "Rock", "AAC audio file", 60, i + 1});
        ASSERT_TRUE(BuildPlayer(blue_, "Blue Player", songs));
        ASSERT_TRUE(BuildPlayer(red_, "Red Player", {{wave_, "Solo", "", "", "", "WAV audio file", 5, 1}}));
        setenv("QA_POD_MOUNTS", (blue_ + ":" + red_).c_str(), 1);
        out_ = files_.path() + "/imported/";
        WriteStringSetting("IPOD", "EXPORT", out_.c_str(), kSettingsFileName, TRUE);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetPlaylistWindowMaker(nullptr);
        SetPodImportRunner(nullptr);
        SetThreadUILanguage(previous_);
        unsetenv("QA_POD_MOUNTS");
    }

    TempDir files_;
    std::string wave_, blue_, red_, out_;
    LANGID previous_ = 0;
};

CListCtrl& List(CDialog& dialog, int id)
{
    return *static_cast<CListCtrl*>(dialog.GetDlgItem(id));
}

std::vector<std::string> Column(CListCtrl& list, int column = 0)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

int RowOf(CListCtrl& list, const std::string& text)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == text)
            return row;
    return -1;
}

void Select(CListCtrl& list, int row, bool on = true)
{
    list.SetItemState(row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

void ClickColumn(CDialog& dialog, int id, int column)
{
    NMLISTVIEW click{};
    click.hdr.hwndFrom = dialog.GetDlgItem(id)->m_hWnd;
    click.hdr.idFrom = static_cast<UINT_PTR>(id);
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    dialog.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&click));
}

int SortMark(CListCtrl& list, int* ascending)
{
    return static_cast<int>(list.SendMessage(LVM_GETSORTMARK, 0, reinterpret_cast<LPARAM>(ascending)));
}

TEST_P(PodImportDialogTest, FiltersSortsChoosesAndImportsSongs)
{
    ASSERT_TRUE(Start());
    std::vector<std::string> toOpen;
    bool ran = false;
    const std::string image = std::string(QA_TEST_OUTPUT_DIR) + "/pod_import_" + GetParam().name + ".png";
    fs::create_directories(QA_TEST_OUTPUT_DIR);
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        ExpectTextsFit(dialog, std::string("pod import ") + GetParam().name);
        CListCtrl& songs = List(dialog, IDC_POD_SONGS);
        CListCtrl& genres = List(dialog, IDC_POD_GENRES);
        CListCtrl& artists = List(dialog, IDC_POD_ARTISTS);
        CListCtrl& albums = List(dialog, IDC_POD_ALBUMS);
        EXPECT_EQ(DialogText(dialog, IDC_POD_DEVICE), "Blue Player");
        EXPECT_EQ(DialogText(dialog, IDC_POD_FOLDER), out_);
        // The unnamed song counts in the time, not in the list.
        EXPECT_EQ(songs.GetItemCount(), 19);
        EXPECT_EQ(DialogText(dialog, IDC_POD_SUMMARY), GetParam().summary);
        EXPECT_EQ(Column(songs).front(), "Anchor");
        EXPECT_EQ(Column(songs).back(), "Wave");
        EXPECT_EQ(songs.GetItemText(RowOf(songs, "Dock"), 1), "3:05");
        ASSERT_EQ(genres.GetItemCount(), 4);
        CString all;
        all.LoadString(IDS_POD_ALL_GENRES);
        char allGenres[128];
        std::snprintf(allGenres, sizeof allGenres, all.GetString(), 3);
        EXPECT_EQ(Column(genres), (std::vector<std::string>{allGenres, "Jazz", "Pop", "Rock"}));
        EXPECT_EQ(genres.GetItemData(0), 0xFFFFFFFFu);
        EXPECT_EQ(genres.GetNextItem(-1, LVNI_SELECTED), 0);
        int ascending = 0;
        EXPECT_EQ(SortMark(songs, &ascending), 0);
        EXPECT_EQ(ascending, 1);

        // Narrowed by artist, then sorted by album: equal albums by track number.
        Select(artists, RowOf(artists, "Mia"));
        EXPECT_EQ(Column(songs), (std::vector<std::string>{"Anchor", "Dock"}));
        ClickColumn(dialog, IDC_POD_SONGS, 3);
        EXPECT_EQ(Column(songs), (std::vector<std::string>{"Dock", "Anchor"}));
        EXPECT_EQ(SortMark(songs, &ascending), 3);
        ClickColumn(dialog, IDC_POD_SONGS, 3);
        EXPECT_EQ(Column(songs), (std::vector<std::string>{"Anchor", "Dock"}));
        EXPECT_EQ(SortMark(songs, &ascending), 3);
        EXPECT_EQ(ascending, 0);
        // Another filter on top; then the artist's All row lists what the genre leaves.
        Select(genres, RowOf(genres, "Pop"));
        EXPECT_EQ(songs.GetItemCount(), 0);
        Select(artists, 0);
        EXPECT_EQ(Column(songs), (std::vector<std::string>{"Wave", "Clip"}));
        Select(genres, 0);
        EXPECT_EQ(songs.GetItemCount(), 19);
        // Back to the names, the direction kept.
        ClickColumn(dialog, IDC_POD_SONGS, 0);
        EXPECT_EQ(Column(songs).front(), "Wave");
        // A filter list sorts by itself, its All row staying on top.
        ClickColumn(dialog, IDC_POD_ALBUMS, 0);
        EXPECT_EQ(Column(albums)[1], "Tapes");
        EXPECT_EQ(albums.GetItemData(0), 0xFFFFFFFFu);

        // Video and songs without a type cannot be chosen.
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        for (const char* refused : {"Clip", "Odd"}) {
            Select(songs, RowOf(songs, refused));
            EXPECT_EQ(songs.GetSelectedCount(), 0u) << refused;
        }
        // Seventeen chosen songs are too many to open in editors.
        for (int row = 0; row < songs.GetItemCount(); ++row)
            Select(songs, row);
        EXPECT_EQ(songs.GetSelectedCount(), 17u);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_POD_OPEN_IN_EDITOR)->IsWindowEnabled());
        for (int row = 0; row < songs.GetItemCount(); ++row)
            if (songs.GetItemText(row, 0) != "Dock" && songs.GetItemText(row, 0) != "Wave")
                Select(songs, row, false);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_POD_OPEN_IN_EDITOR)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        const juce::Image shot = winui::RenderWindow(dialog.m_hWnd);
        if (shot.isValid())
            winui::SaveImageAsPng(shot, image);
        dialog.CheckDlgButton(IDC_POD_OPEN_IN_EDITOR, BST_CHECKED);
        EXPECT_TRUE(PressOk(dialog));
    });
    EXPECT_EQ(RunPodImportDialog(GetMainFrame(), &toOpen), IDOK);
    ASSERT_TRUE(ran);
    // In the list's order, names descending.
    EXPECT_EQ(toOpen, (std::vector<std::string>{out_ + "Wave.wav", out_ + "Dock.wav"}));
    for (const std::string& file : toOpen)
        EXPECT_EQ(Bytes(file), Bytes(wave_));
}

TEST_P(PodImportDialogTest, PlayersThatGoKeepTheChosenOneOrCloseTheDialog)
{
    ASSERT_TRUE(Start());
    bool ran = false;
    ScriptNextDialog([&](CDialog& dialog) {
        ran = true;
        CListCtrl& songs = List(dialog, IDC_POD_SONGS);
        dialog.SendDlgItemMessage(IDC_POD_DEVICE, CB_SETCURSEL, 1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POD_DEVICE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_POD_DEVICE)->m_hWnd));
        EXPECT_EQ(DialogText(dialog, IDC_POD_DEVICE), "Red Player");
        ASSERT_EQ(Column(songs), std::vector<std::string>{"Solo"});
        Select(songs, 0);
        // The other player goes: the chosen one stays, its list untouched.
        fs::remove_all(blue_);
        dialog.SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(dialog.SendDlgItemMessage(IDC_POD_DEVICE, CB_GETCOUNT), 1);
        EXPECT_EQ(DialogText(dialog, IDC_POD_DEVICE), "Red Player");
        EXPECT_EQ(songs.GetSelectedCount(), 1u);
        // A plain folder cannot be ejected: said, and the dialog stays.
        boxes_.clear();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_POD_EJECT, BN_CLICKED), 0);
        CString failed;
        failed.LoadString(IDS_POD_EJECT_FAILED);
        EXPECT_EQ(boxes_, std::vector<std::string>{failed.GetString()});
        // The last one goes: said, and the dialog closes itself.
        fs::remove_all(red_);
        dialog.SendMessage(WM_TIMER, 1, 0);
        winui::PumpPendingMessages();
        EXPECT_FALSE(::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible());
    });
    EXPECT_EQ(RunPodImportDialog(GetMainFrame(), nullptr), IDCANCEL);
    ASSERT_TRUE(ran);
    CString removed;
    removed.LoadString(IDS_POD_REMOVED);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back(), removed.GetString());
}

TEST_P(PodImportDialogTest, TheMenuCommandWithoutAPlayerSaysHowToConnectOne)
{
    unsetenv("QA_POD_MOUNTS");
    ASSERT_TRUE(Start());
    GetMainFrame()->SendMessage(WM_COMMAND, IDM_TOOL_POD_IMPORT, 0);
    CString text;
    text.LoadString(IDS_POD_NOT_CONNECTED);
    EXPECT_EQ(boxes_, std::vector<std::string>{text.GetString()});
}

INSTANTIATE_TEST_SUITE_P(Languages, PodImportDialogTest,
                         ::testing::Values(LanguageCase{"en", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "19 Items, 20.6 min"},
                                           LanguageCase{"ja", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "19 \xE9\xA0\x85\xE7\x9B\xAE, 20.6 \xE5\x88\x86"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
