// The media browser bar: its bookmarks as they are loaded and saved, the box
// that names the shown folder, the folder tree's roots and paths, the file
// list that follows the tree and fills in the formats, and the preview state.
#include "BarsFixture.h"
#include "TempDir.h"

#include "playback/OperationRequest.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/ExplorerBar.h"
#include "winui/ListSortMark.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr char kSection[] = "ExplorerBarSettings";

std::string Setting(const char* key)
{
    return ReadStringSettingCString(kSection, key, "(none)", kSettingsFileName, TRUE);
}

// A bar whose preview starts without an audio device.
class TestExplorerBar : public CQVTExplorerBar {
public:
    std::vector<std::string> started;
    std::vector<std::string> opened;

    void OpenSelected() override { opened.push_back(GetList()->GetSelectedPath()); }

protected:
    BOOL StartPreview(const std::string& path) override
    {
        started.push_back(path);
        return TRUE;
    }
};

class MediaBrowserTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        std::remove(GetAppDataFilePath(kSettingsFileName).c_str());
        ::mkdir(music_.c_str(), 0755);
        SetMusicFolder(music_);
        winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        winui::SetMessageBoxResponder(nullptr);
        BarsTest::TearDown();
        std::remove(UserDirsPath().c_str());
        std::remove(GetAppDataFilePath(kSettingsFileName).c_str());
    }
    static std::string UserDirsPath() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs"; }
    static void SetMusicFolder(const std::string& folder)
    {
        std::ofstream(UserDirsPath()) << "XDG_MUSIC_DIR=\"" << folder << "\"\n";
    }
    TestExplorerBar* MakeBar()
    {
        auto* bar = frame_->AddBar<TestExplorerBar>();
        if (bar) {
            frame_->ShowControlBar(bar, TRUE, FALSE);
            Pump();
        }
        return bar;
    }
    // Waits until the list's worker has read every file, then shows its texts.
    static void SettleList(CQVTFileListView& list)
    {
        for (int i = 0; i < 200; ++i) {
            list.RefreshUpdatedRows();
            bool pending = false;
            for (int row = 0; row < list.GetItemCount(); ++row)
                pending = pending || (!list.RecordOfRow(row)->isContainer && list.GetItemText(row, 1).empty());
            if (!pending)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    static std::vector<std::string> Column(CListCtrl& list, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts.push_back(list.GetItemText(row, column));
        return texts;
    }

    static std::string ButtonText(CWnd& bar)
    {
        std::string text;
        bar.GetDlgItem(CQVTExplorerBar::kPlayback)->GetWindowText(text);
        return text;
    }

    TempDir dir_;
    std::string music_ = dir_.path() + "/Music";
    std::vector<std::string> boxes;
};

TEST_F(MediaBrowserTest, AFirstStartOffersMusicAndComputerAndComputerListsTheDrives)
{
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTComboWnd& box = bar->GetBookmarkBox();
    ASSERT_EQ(box.GetCount(), 2);
    box.SendMessage(WM_COMMAND, CQVTComboWnd::kFirstCommand + 1);
    EXPECT_EQ(box.GetText(), "Computer");
    EXPECT_EQ(bar->GetCurrentFolder(), "");
    const std::vector<std::string> drives = Column(*bar->GetList(), 0);
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    EXPECT_TRUE(bar->GetDlgItem(CQVTExplorerBar::kDelete)->IsWindowEnabled());

    bar->DestroyWindow(); // saved when the bar's window goes: the defaults, every one
    EXPECT_EQ(Setting("FileListBookmarkCount"), "2");
    EXPECT_EQ(Setting("FileListBookmarkName1"), "Music");
    EXPECT_EQ(Setting("FileListBookmarkPath1"), music_);
    EXPECT_EQ(Setting("FileListBookmarkName2"), "Computer");
    EXPECT_EQ(Setting("FileListBookmarkPath2"), "");
}

TEST_F(MediaBrowserTest, DeletingTheMiddleOfThreeBookmarksMovesTheThirdUp)
{
    WriteIntSetting(kSection, "FileListBookmarkCount", 3, kSettingsFileName, TRUE);
    for (const auto& [n, name] : {std::pair{1, "A"}, std::pair{2, "B"}, std::pair{3, "C"}}) {
        WriteStringSetting(kSection, ("FileListBookmarkName" + std::to_string(n)).c_str(), name, kSettingsFileName,
                           TRUE);
        WriteStringSetting(kSection, ("FileListBookmarkPath" + std::to_string(n)).c_str(),
                           (dir_.path() + "/" + name).c_str(), kSettingsFileName, TRUE);
    }
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->GetBookmarkBox().SetCurSel(1);
    bar->DeleteBookmark();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Are you sure you want to delete B?");
    bar->DestroyWindow();
    EXPECT_EQ(Setting("FileListBookmarkCount"), "2");
    EXPECT_EQ(Setting("FileListBookmarkName1"), "A");
    EXPECT_EQ(Setting("FileListBookmarkName2"), "C");
    EXPECT_EQ(Setting("FileListBookmarkPath2"), dir_.path() + "/C");
    EXPECT_EQ(Setting("FileListBookmarkName3"), "(none)");
    EXPECT_EQ(Setting("FileListBookmarkPath3"), "(none)");
}

TEST_F(MediaBrowserTest, TheBoxRefusesItsFiveHundredAndSecondName)
{
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTComboWnd& box = bar->GetBookmarkBox();
    while (box.GetCount() < CQVTComboWnd::kMaxNames)
        ASSERT_GE(box.AddString("x"), 0);
    EXPECT_EQ(box.AddString("one too many"), -1);
    EXPECT_EQ(box.DeleteString(box.GetCount()), -1);
}

TEST_F(MediaBrowserTest, TheBoxTextIsEditedInPlaceAndAddNamesTheBookmarkWithIt)
{
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTComboWnd& box = bar->GetBookmarkBox();
    bar->ShowFolder(music_);
    struct Case {
        juce::KeyPress key;
        const char* shown;
    };
    const Case cases[] = {{juce::KeyPress(juce::KeyPress::escapeKey), "Music"},
                          {juce::KeyPress(juce::KeyPress::returnKey), "Favourites"}};
    for (const Case& c : cases) {
        box.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        CEdit* editor = box.GetEditor();
        ASSERT_NE(editor, nullptr);
        std::string text;
        editor->GetWindowText(text);
        EXPECT_EQ(text, "Music");
        editor->SetWindowText("Favourites");
        winui::SimulateKeyInput(editor->m_hWnd, c.key);
        EXPECT_EQ(box.GetEditor(), nullptr);
        EXPECT_EQ(box.GetText(), c.shown);
    }
    const int before = box.GetCount();
    bar->SendMessage(WM_COMMAND, CQVTExplorerBar::kAdd);
    ASSERT_EQ(box.GetCount(), before + 1);
    EXPECT_EQ(box.GetCurSel(), before);
    EXPECT_EQ(box.GetText(), "Favourites");

    // A press on the bar, or a new size, closes an open editor and keeps the text.
    box.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    ASSERT_NE(box.GetEditor(), nullptr);
    box.GetEditor()->SetWindowText("dropped");
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, 10));
    EXPECT_EQ(box.GetEditor(), nullptr);
    EXPECT_EQ(box.GetText(), "Favourites");
}

TEST_F(MediaBrowserTest, TheBoxNamesTheShownFolder)
{
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    const std::pair<std::string, std::string> cases[] = {
        {dir_.path() + "/Live.2019", "Live"}, {"/", "/"}, {"", "Computer"}, {music_, "Music"}};
    for (const auto& [folder, text] : cases) {
        bar->ShowFolder(folder);
        EXPECT_EQ(bar->GetBookmarkBox().GetText(), text) << folder;
    }
}

TEST_F(MediaBrowserTest, TheTreeHasAMusicRootAndSelectsPathsUnderIt)
{
    ::mkdir((music_ + "/Rock").c_str(), 0755);
    ::mkdir((music_ + "/Rock/Live").c_str(), 0755);
    ::mkdir((music_ + "/Hidden").c_str(), 0755);
    ::mkdir((music_ + "/Hidden/.only").c_str(), 0755);
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTFileTreeView& tree = *bar->GetTree();
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Music");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(tree.GetRootItem())), "Computer");

    ASSERT_TRUE(tree.SelectPath(music_ + "/Rock/Live"));
    const HTREEITEM live = tree.GetSelectedItem();
    EXPECT_EQ(tree.GetNodePath(live), music_ + "/Rock/Live");
    EXPECT_EQ(tree.GetItemData(tree.GetParentItem(tree.GetParentItem(live))), kTreeMusic);
    EXPECT_EQ(bar->GetCurrentFolder(), music_ + "/Rock/Live");

    ASSERT_TRUE(tree.SelectPath(music_ + "/Hidden"));
    EXPECT_FALSE(tree.ItemHasChildren(tree.GetSelectedItem())) << "a hidden subfolder gives no button";

    tree.SelectPath(music_ + "/Rock");
    tree.Expand(tree.GetSelectedItem(), TVE_EXPAND);
    tree.Refresh(); // rebuilt: the same folder selected, open as it was
    EXPECT_EQ(tree.GetSelectedPath(), music_ + "/Rock");
    EXPECT_TRUE(tree.GetItemState(tree.GetSelectedItem(), TVIS_EXPANDED));
}

TEST_F(MediaBrowserTest, WithoutAMusicFolderOnlyTheComputerRootIsThere)
{
    SetMusicFolder(dir_.path() + "/nowhere");
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTFileTreeView& tree = *bar->GetTree();
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Computer");
    EXPECT_EQ(tree.GetNextSiblingItem(tree.GetRootItem()), nullptr);
    EXPECT_EQ(bar->GetBookmarkBox().GetCount(), 1);
    // The computer's drives: the root file system among them.
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    bool root = false;
    for (HTREEITEM d = tree.GetChildItem(tree.GetRootItem()); d; d = tree.GetNextSiblingItem(d))
        root = root || tree.GetNodePath(d) == "/";
    EXPECT_TRUE(root);
}

TEST_F(MediaBrowserTest, TheListFollowsTheTreeFillsInFormatsAndSortsByColumn)
{
    const std::string folder = music_ + "/Take";
    ::mkdir(folder.c_str(), 0755);
    ::mkdir((folder + "/SUB").c_str(), 0755);
    ASSERT_EQ(std::system(("sox -n -r 44100 -b 16 -c 2 " + folder + "/b.wav synth 2 sine 440 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("sox -n -r 22050 -b 8 -c 1 " + folder + "/a.wav synth 1 sine 440 2>/dev/null").c_str()), 0);
    std::ofstream(folder + "/notes.txt") << "x";
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SelectTreePath(folder);
    CQVTFileListView& list = *bar->GetList();
    EXPECT_EQ(list.GetFolder(), folder);
    SettleList(list);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Sub", "a.wav", "b.wav"}));
    EXPECT_EQ(Column(list, 1),
              (std::vector<std::string>{"Folder", " 8bit 22050Hz MONO about1sec", "16bit 44100Hz STEREO about2sec"}));
    list.SortByColumn(0); // the same column again: descending, the folder still on top
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Sub", "b.wav", "a.wav"}));
    int ascending = -1;
    EXPECT_EQ(list.SendMessage(LVM_GETSORTMARK, 0, reinterpret_cast<LPARAM>(&ascending)), 0);
    EXPECT_EQ(ascending, 0) << "the header marks the sorted column and its direction";
    list.SortByColumn(2);
    EXPECT_EQ(list.SendMessage(LVM_GETSORTMARK, 0, reinterpret_cast<LPARAM>(&ascending)), 2);
    EXPECT_EQ(ascending, 1);
    list.SortByColumn(0);
    list.SortByColumn(0); // back to descending by name
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"Sub", "b.wav", "a.wav"}));

    // A double-click on an audio file opens it as a document and leaves the preview alone; on
    // the folder row it opens the folder in the tree, which lists it.
    NMHDR click{list.m_hWnd, static_cast<UINT_PTR>(list.GetDlgCtrlID()), NM_DBLCLK};
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.GetParent()->SendMessage(WM_NOTIFY, list.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(bar->opened, (std::vector<std::string>{folder + "/a.wav"}));
    EXPECT_FALSE(bar->IsPreviewing());
    EXPECT_TRUE(bar->started.empty());
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.GetParent()->SendMessage(WM_NOTIFY, list.GetDlgCtrlID(), reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(bar->GetCurrentFolder(), folder + "/SUB");
    EXPECT_EQ(bar->opened.size(), 1u);
}

TEST_F(MediaBrowserTest, EveryTextOfTheListFitsItsColumnOnceListedAndRead)
{
    const std::string folder = music_ + "/Wide";
    ::mkdir(folder.c_str(), 0755);
    const std::string name = "a take recorded late in the evening with the window open.wav";
    ASSERT_EQ(std::system(("sox -n -r 44100 -b 16 -c 2 '" + folder + "/" + name + "' synth 1 sine 440 2>/dev/null")
                              .c_str()),
              0);
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTFileListView& list = *bar->GetList();
    // The drives' list (sizes in grouped kilobytes), then a folder once its formats are read.
    for (const std::string& shown : {std::string(), folder}) {
        SCOPED_TRACE(shown);
        list.SetFolder(shown);
        SettleList(list);
        ASSERT_GT(list.GetItemCount(), 0);
        const HDC dc = ::GetDC(list.m_hWnd);
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
        int image = 0, imageHeight = 0;
        if (HIMAGELIST images = list.GetImageList(LVSIL_SMALL))
            ImageList_GetIconSize(images, &image, &imageHeight);
        for (int column = 0; column < 6; ++column)
            for (int row = 0; row < list.GetItemCount(); ++row) {
                const std::string text = list.GetItemText(row, column);
                SIZE size{0, 0};
                ::GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
                const int needed = size.cx + 8 + (column == 0 ? image + 2 : 0);
                EXPECT_LE(needed, list.GetColumnWidth(column)) << "column " << column << ": " << text;
            }
        ::SelectObject(dc, old);
        ::ReleaseDC(list.m_hWnd, dc);
    }
}

TEST_F(MediaBrowserTest, AChangeInTheListedFolderReachesTheList)
{
    const std::string folder = music_ + "/Watched";
    ::mkdir(folder.c_str(), 0755);
    std::ofstream(folder + "/first.wav") << "x";
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SelectTreePath(folder);
    CQVTFileListView& list = *bar->GetList();
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(Column(list, 0), (std::vector<std::string>{"first.wav"}));

    auto waitFor = [&](std::size_t rows) {
        for (int i = 0; i < 300 && static_cast<std::size_t>(list.GetItemCount()) != rows; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Pump();
        }
    };
    std::ofstream(folder + "/second.wav") << "x";
    waitFor(2);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"first.wav", "second.wav"}));
    EXPECT_EQ(list.GetSelectedPath(), folder + "/first.wav") << "the selection stays";
    std::remove((folder + "/first.wav").c_str());
    waitFor(1);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"second.wav"}));
}

TEST_F(MediaBrowserTest, APreviewDisablesTheTreeFollowsTheSelectionAndStopsOnAnOggFile)
{
    const std::string folder = music_ + "/Preview";
    ::mkdir(folder.c_str(), 0755);
    for (const char* name : {"one.wav", "two.wav"})
        ASSERT_EQ(std::system(("sox -n -r 44100 -b 16 -c 2 " + folder + "/" + name + " synth 1 sine 440 2>/dev/null")
                                  .c_str()),
                  0);
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 " + folder + "/three.ogg synth 1 sine 440 2>/dev/null").c_str()), 0);
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SelectTreePath(folder);
    CQVTFileListView& list = *bar->GetList();
    const std::vector<std::string> names = Column(list, 0); // one.wav, three.ogg, two.wav
    ASSERT_EQ(names.size(), 3u);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(bar->CanPreview());
    bar->TogglePreview();
    ASSERT_TRUE(bar->IsPreviewing());
    EXPECT_FALSE(bar->GetTree()->IsWindowEnabled());
    EXPECT_EQ(ButtonText(*bar), "Stop");

    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED); // another wave file: the preview moves
    EXPECT_TRUE(bar->IsPreviewing());
    EXPECT_EQ(bar->started, (std::vector<std::string>{folder + "/one.wav", folder + "/two.wav"}));

    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // Ogg Vorbis cannot be previewed
    EXPECT_FALSE(bar->IsPreviewing());
    EXPECT_FALSE(bar->CanPreview());
    EXPECT_TRUE(bar->GetTree()->IsWindowEnabled());
    EXPECT_EQ(ButtonText(*bar), "Playback");
}

} // namespace

namespace {

TEST_F(MediaBrowserTest, ALateEndMessageOfAnEarlierPreviewLeavesThePreviewPlaying)
{
    const std::string folder = music_ + "/Late";
    ::mkdir(folder.c_str(), 0755);
    ASSERT_EQ(std::system(("sox -n -r 44100 -b 16 -c 2 " + folder + "/one.wav synth 1 sine 440 2>/dev/null").c_str()),
              0);
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SelectTreePath(folder);
    bar->GetList()->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    bar->TogglePreview();
    ASSERT_TRUE(bar->IsPreviewing());
    // No operation of this serial plays: the message is another's, delivered late.
    bar->SendMessage(kWaveOperationEndMessage, kEndOfOutput, 12345);
    EXPECT_TRUE(bar->IsPreviewing());
    EXPECT_EQ(ButtonText(*bar), "Stop");
}

} // namespace

namespace {

TEST_F(MediaBrowserTest, TheButtonsShowTheirWholeCaptionsSideBySide)
{
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CWnd* playback = bar->GetDlgItem(CQVTExplorerBar::kPlayback);
    ASSERT_NE(playback, nullptr);
    const HDC dc = ::GetDC(playback->m_hWnd);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(playback->SendMessage(WM_GETFONT)));
    int previousRight = 0;
    for (UINT id : {CQVTExplorerBar::kAdd, CQVTExplorerBar::kDelete, CQVTExplorerBar::kPlayback}) {
        CWnd* button = bar->GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        CRect place;
        button->GetWindowRect(&place);
        bar->ScreenToClient(&place);
        EXPECT_GE(place.left, previousRight) << id;
        previousRight = place.right;
        std::vector<std::string> captions{std::string()};
        button->GetWindowText(captions.front());
        if (id == CQVTExplorerBar::kPlayback)
            captions.push_back("Stop");
        for (const std::string& caption : captions) {
            SIZE size{0, 0};
            ::GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            EXPECT_LE(size.cx + 8, place.Width()) << caption;
        }
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(playback->m_hWnd, dc);
}

} // namespace

TEST_F(MediaBrowserTest, TheWheelScrollsThePaneUnderThePointerAndNothingOutsideTheSplitter)
{
    for (int i = 0; i < 40; ++i)
        ::mkdir((music_ + "/Folder" + std::to_string(100 + i)).c_str(), 0755);
    TestExplorerBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    CQVTFileTreeView& tree = *bar->GetTree();
    CQVTFileListView& list = *bar->GetList();
    bar->SelectTreePath(music_);
    tree.Expand(tree.GetSelectedItem(), TVE_EXPAND);
    tree.EnsureVisible(tree.GetRootItem());
    Pump();
    ASSERT_EQ(list.GetItemCount(), 40);
    const HTREEITEM treeTop = tree.GetFirstVisibleItem();
    ASSERT_EQ(list.GetTopIndex(), 0);

    CRect treeArea, listArea, boxArea;
    tree.GetWindowRect(&treeArea);
    list.GetWindowRect(&listArea);
    bar->GetBookmarkBox().GetWindowRect(&boxArea);
    const auto turn = [](CWnd& to, CPoint at) {
        to.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(at.x, at.y));
    };

    // Outside the splitter: dropped.
    turn(*bar, boxArea.CenterPoint());
    EXPECT_EQ(tree.GetFirstVisibleItem(), treeTop);
    EXPECT_EQ(list.GetTopIndex(), 0);

    // From the splitter over the tree's column: the tree only.
    CWnd* splitter = tree.GetParent()->GetParent();
    ASSERT_NE(splitter, nullptr);
    turn(*splitter, treeArea.CenterPoint());
    EXPECT_NE(tree.GetFirstVisibleItem(), treeTop);
    EXPECT_EQ(list.GetTopIndex(), 0);

    // Right of the tree: the list only.
    const HTREEITEM treeNow = tree.GetFirstVisibleItem();
    turn(*bar, listArea.CenterPoint());
    EXPECT_GT(list.GetTopIndex(), 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), treeNow);
}
