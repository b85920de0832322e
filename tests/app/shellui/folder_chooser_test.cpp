// The folder chooser and its drive tree: drives and their folders read when
// opened, the path the dialog opens on, folders that vanish, changes seen by
// the watchers, new folders named in place and the check on OK. The drives
// are folders of the test, so the tree reads real folders it controls.
#include "FreeSpaceCheck.h"
#include "OptionsFixture.h"
#include "TempDir.h"

#include "shellui/FileTreeView.h"
#include "shellui/FolderSelectDialog.h"

#include "resource_options.h"
#include "winui/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

class FolderChooserTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        for (const char* name : {"data/music/rock", "data/music/jazz", "data/empty", "plain/inner"})
            fs::create_directories(dir.file(name));
        previous = SetDriveSource([this] {
            return std::vector<Volume>{{dir.file("data"), "Data", VolumeKind::Fixed},
                                       {dir.file("plain"), "", VolumeKind::Fixed}};
        });
    }
    void TearDown() override
    {
        SetFolderDialogScript(nullptr);
        SetDriveSource(previous);
        OptionsFixture::TearDown();
    }
    // Runs the dialog on the path with the script as the user.
    int Run(const std::string& openOn, std::function<void(CQVTDirectorySelectDialog&)> script, BOOL check = FALSE)
    {
        SetFolderDialogScript(std::move(script));
        CQVTDirectorySelectDialog dialog(nullptr, TRUE);
        dialog.SetSelectedPath(openOn);
        dialog.SetCheckOnOk(check);
        const int result = dialog.DoModal();
        chosen = dialog.GetSelectedPath();
        return result;
    }
    static std::vector<std::string> Children(CTreeCtrl& tree, HTREEITEM parent)
    {
        std::vector<std::string> texts;
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c))
            texts.push_back(tree.GetItemText(c));
        return texts;
    }
    static HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const std::string& text)
    {
        for (HTREEITEM c = tree.GetChildItem(parent); c; c = tree.GetNextSiblingItem(c))
            if (tree.GetItemText(c) == text)
                return c;
        return nullptr;
    }
    static std::string PathText(CDialog& d)
    {
        std::string text;
        d.GetDlgItemText(IDC_SELDIR_PATH, text);
        return text;
    }

    TempDir dir;
    DriveSource previous;
    std::string chosen;
};

TEST_F(FolderChooserTest, OpensOnThePathWithTheDrivesAndFoldersReadAsTheyOpen)
{
    std::vector<std::string> roots, music, plain;
    bool emptyHasButton = true, rockHasButton = true;
    std::string selected, path, capacity, freeBefore, freeAfter;
    freeBefore = GetFreeSpaceText(dir.file("data/music"));
    EXPECT_EQ(Run(dir.file("data/music"),
                  [&](CQVTDirectorySelectDialog& d) {
                      CQVTDriveTreeCtrl& tree = d.Tree();
                      roots = Children(tree, nullptr);
                      const HTREEITEM data = tree.GetRootItem();
                      const HTREEITEM musicItem = Child(tree, data, "music");
                      music = Children(tree, musicItem);
                      rockHasButton = tree.ItemHasChildren(Child(tree, musicItem, "rock"));
                      emptyHasButton = tree.ItemHasChildren(Child(tree, data, "empty"));
                      // The second drive is not read until it opens; its folder shows a button.
                      plain = Children(tree, tree.GetNextSiblingItem(data));
                      selected = tree.GetItemFullPath(tree.GetSelectedItem());
                      path = PathText(d);
                      d.GetDlgItemText(IDC_SELDIR_CAPACITY, capacity);
                      freeAfter = GetFreeSpaceText(dir.file("data/music"));
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(roots, (std::vector<std::string>{"Data (" + dir.file("data") + ")",
                                               DriveNodeLabel({dir.file("plain"), "", VolumeKind::Fixed})}));
    EXPECT_EQ(music, (std::vector<std::string>{"jazz", "rock"}));
    EXPECT_FALSE(rockHasButton);
    EXPECT_FALSE(emptyHasButton) << "a folder without subfolders has no button";
    EXPECT_EQ(plain, (std::vector<std::string>{""}));
    EXPECT_EQ(selected, dir.file("data/music"));
    EXPECT_EQ(path, dir.file("data/music"));
    const std::string lead = "Specified folder(Available capacity ";
    ASSERT_EQ(capacity.rfind(lead, 0), 0u) << capacity;
    const std::string shown = capacity.substr(lead.size(), capacity.size() - lead.size() - 1);
    EXPECT_TRUE(FreeSpaceTextBetween(shown, freeBefore, freeAfter)) << capacity;
    EXPECT_EQ(chosen, dir.file("data/music"));
}

TEST_F(FolderChooserTest, APathTheTreeCannotFollowSelectsNothingAndTheEditKeepsIt)
{
    std::string path;
    HTREEITEM selected = reinterpret_cast<HTREEITEM>(1);
    Run(dir.file("data/gone/deeper"), [&](CQVTDirectorySelectDialog& d) {
        path = PathText(d);
        selected = d.Tree().GetSelectedItem();
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(path, dir.file("data/gone/deeper"));
    EXPECT_EQ(selected, nullptr);
}

TEST_F(FolderChooserTest, FoldersThatVanishLeaveTheTreeWhenOpenedOrSelected)
{
    bool expanded = true, buttonAfter = true, selectedGone = false;
    Run(dir.file("data"), [&](CQVTDirectorySelectDialog& d) {
        CQVTDriveTreeCtrl& tree = d.Tree();
        const HTREEITEM data = tree.GetRootItem();
        const HTREEITEM musicItem = Child(tree, data, "music");
        // Its subfolders go while it is closed: opening is refused and the button goes.
        fs::remove_all(dir.file("data/music/rock"));
        fs::remove_all(dir.file("data/music/jazz"));
        expanded = tree.Expand(musicItem, TVE_EXPAND) && tree.GetItemState(musicItem, TVIS_EXPANDED);
        buttonAfter = tree.ItemHasChildren(musicItem);
        // A folder that is gone when it is selected leaves the tree.
        fs::remove_all(dir.file("data/empty"));
        tree.SelectItem(Child(tree, data, "empty"));
        selectedGone = Child(tree, data, "empty") == nullptr;
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_FALSE(expanded);
    EXPECT_FALSE(buttonAfter);
    EXPECT_TRUE(selectedGone);
}

TEST_F(FolderChooserTest, TheWatchersBringNewAndRemovedFoldersIntoTheOpenTree)
{
    std::vector<std::string> before, after;
    bool rockGotButton = false;
    Run(dir.file("data/music"), [&](CQVTDirectorySelectDialog& d) {
        CQVTDriveTreeCtrl& tree = d.Tree();
        const HTREEITEM musicItem = tree.GetSelectedItem();
        before = Children(tree, musicItem);
        fs::create_directories(dir.file("data/music/blues"));
        fs::remove_all(dir.file("data/music/jazz"));
        fs::create_directories(dir.file("data/music/rock/punk")); // a closed folder gains a subfolder
        std::ofstream(dir.file("data/music/file.txt")) << "files do not count";
        for (int i = 0; i < 300; ++i) {
            after = Children(tree, musicItem);
            rockGotButton = tree.ItemHasChildren(Child(tree, musicItem, "rock"));
            if (after == std::vector<std::string>{"blues", "rock"} && rockGotButton)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            winui::PumpPendingMessages();
        }
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(before, (std::vector<std::string>{"jazz", "rock"}));
    EXPECT_EQ(after, (std::vector<std::string>{"blues", "rock"}));
    EXPECT_TRUE(rockGotButton);
}

TEST_F(FolderChooserTest, NewFoldersAreNamedInPlaceAndANameInUseAsksAgain)
{
    std::vector<std::string> made;
    bool reopened = false, refusedOutsideEdit = false;
    std::string pathAfterRename;
    Run(dir.file("plain"), [&](CQVTDirectorySelectDialog& d) {
        CQVTDriveTreeCtrl& tree = d.Tree();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELDIR_NEW_FOLDER, BN_CLICKED));
        made.push_back(PathText(d));
        CEdit* edit = tree.GetEditControl();
        ASSERT_NE(edit, nullptr);
        edit->SetWindowText("inner"); // taken by a sibling
        tree.EndEditLabelNow(FALSE);
        reopened = tree.GetEditControl() != nullptr;
        ASSERT_TRUE(reopened);
        tree.GetEditControl()->SetWindowText("Live 2019");
        winui::SimulateKeyInput(tree.GetEditControl()->m_hWnd, juce::KeyPress(juce::KeyPress::returnKey));
        pathAfterRename = PathText(d);

        // A second one in the same folder, then a name with a slash.
        tree.SelectItem(tree.GetNextSiblingItem(tree.GetRootItem()));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELDIR_NEW_FOLDER, BN_CLICKED));
        made.push_back(PathText(d));
        tree.GetEditControl()->SetWindowText("../escaped");
        tree.EndEditLabelNow(FALSE);
        // Only the tree starts label edits.
        refusedOutsideEdit = tree.EditLabel(tree.GetRootItem()) == nullptr;
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(made, (std::vector<std::string>{dir.file("plain/New Folder"), dir.file("plain/New Folder")}));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Cannot change the folder name of New Folder.\nThe specified folder name already exists.\n"
                        "Please choose a different name.");
    EXPECT_EQ(pathAfterRename, dir.file("plain/Live 2019"));
    EXPECT_TRUE(fs::is_directory(dir.file("plain/Live 2019")));
    EXPECT_TRUE(fs::is_directory(dir.file("plain/New Folder"))) << "the bad name leaves the second folder";
    EXPECT_FALSE(fs::exists(dir.file("escaped")));
    EXPECT_TRUE(refusedOutsideEdit);
}

TEST_F(FolderChooserTest, TwoNewFoldersInARowAreNewFolderAndNewFolderTwo)
{
    std::vector<std::string> made;
    Run(dir.file("data/empty"), [&](CQVTDirectorySelectDialog& d) {
        for (int i = 0; i < 2; ++i) {
            d.Tree().SelectPath(dir.file("data/empty"), TRUE);
            d.Tree().NewFolder();
            d.Tree().EndEditLabelNow(TRUE);
            made.push_back(d.Tree().GetSelectedPath());
        }
        d.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(made, (std::vector<std::string>{dir.file("data/empty/New Folder"),
                                              dir.file("data/empty/New Folder (2)")}));
    EXPECT_TRUE(fs::is_directory(dir.file("data/empty/New Folder (2)")));
}

TEST_F(FolderChooserTest, CheckOnOkRefusesPathsOffTheDrivesAndOffersToCreateMissingFolders)
{
    const std::string missing = dir.file("data/x/y/z");
    struct Step {
        std::string typed;
        int answer;
    };
    const std::vector<Step> steps = {{"relative/path", IDOK}, {dir.file("elsewhere"), IDOK}, {missing, IDNO},
                                     {missing, IDYES}};
    EXPECT_EQ(Run(dir.file("data"),
                  [&](CQVTDirectorySelectDialog& d) {
                      for (const Step& step : steps) {
                          answer = step.answer;
                          d.SetDlgItemText(IDC_SELDIR_PATH, step.typed.c_str());
                          d.SendMessage(WM_COMMAND, IDOK);
                      }
                      if (d.IsWindowVisible())
                          d.SendMessage(WM_COMMAND, IDCANCEL);
                  },
                  TRUE),
              IDOK);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], "You cannot specify a drive except local disks.");
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], missing + "\n This folder does not exist.  Do you want to create it?");
    EXPECT_EQ(shown[3], shown[2]);
    EXPECT_TRUE(fs::is_directory(missing));
    EXPECT_EQ(chosen, missing);
}

TEST_F(FolderChooserTest, WithoutAScriptTheHeadlessChooserCancels)
{
    CQVTDirectorySelectDialog dialog(nullptr, TRUE);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The tree created on its own, on a window that passes nothing on: it fills
// itself, shows buttons and lines, opens folders and follows the watchers
// through its own notifications.
TEST_F(FolderChooserTest, ATreeCreatedOnItsOwnFillsItselfAndOpensItsFolders)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CQVTDriveTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300), &host, 77));
    const DWORD lines = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
    EXPECT_EQ(tree.GetStyle() & lines, lines);
    EXPECT_EQ(tree.DriveRoots(), (std::vector<std::string>{dir.file("data"), dir.file("plain")}));
    const HTREEITEM data = tree.GetRootItem();
    EXPECT_EQ(Children(tree, data), std::vector<std::string>{""}) << "read when it opens";

    tree.Expand(data, TVE_EXPAND);
    EXPECT_EQ(Children(tree, data), (std::vector<std::string>{"empty", "music"}));
    EXPECT_TRUE(tree.ItemHasChildren(Child(tree, data, "music")));
    EXPECT_FALSE(tree.Expand(Child(tree, data, "empty"), TVE_EXPAND)) << "nothing inside: refused";

    tree.SelectItem(Child(tree, data, "music"));
    EXPECT_EQ(tree.GetSelectedPath(), dir.file("data/music"));
    fs::create_directories(dir.file("data/new"));
    std::vector<std::string> after;
    for (int i = 0; i < 300 && after.size() != 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        winui::PumpPendingMessages();
        after = Children(tree, data);
    }
    EXPECT_EQ(after, (std::vector<std::string>{"empty", "music", "new"}));
    host.DestroyWindow();
}

} // namespace
