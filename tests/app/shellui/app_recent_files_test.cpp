// The recent-file list: opening from it, a file that went, and the menu
// entries while the player is busy.
#include "AppFixture.h"

#include "shellui/RecentFileMenu.h"
#include "shellui/WaveEditor.h"

#include <unistd.h>

namespace {

using AppRecentFilesTest = AppFixture;

TEST_F(AppRecentFilesTest, OpeningAFileRemembersItAndItsFolder)
{
    ASSERT_TRUE(Start());
    const std::string path = MakeWave("take.wav");
    EXPECT_EQ(app_->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 1);
    EXPECT_EQ(std::string((*app_->m_pRecentFileList)[0]), path);
    EXPECT_STREQ(GetSongFileFolderPath(), files_.path().c_str());
    EXPECT_STREQ(GetCurrentSongPath(), "take.wav");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(AppRecentFilesTest, ADeletedRecentFileIsReportedAndLeavesTheList)
{
    ASSERT_TRUE(Start());
    const std::string kept = MakeWave("kept.wav");
    const std::string gone = MakeWave("gone.wav");
    app_->AddToRecentFileList(kept.c_str());
    app_->AddToRecentFileList(gone.c_str());
    ASSERT_EQ(std::remove(gone.c_str()), 0);

    GetMainFrame()->SendMessage(WM_COMMAND, kRecentFileFirstCommand, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    char expected[1024];
    std::snprintf(expected, sizeof expected, winui::LoadResourceString(21139).c_str(), gone.c_str());
    EXPECT_EQ(boxes_[0], expected);
    EXPECT_EQ(std::string((*app_->m_pRecentFileList)[0]), kept);
    EXPECT_EQ(std::string((*app_->m_pRecentFileList)[1]), "");
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 0);

    // The entry that is still there opens.
    GetMainFrame()->SendMessage(WM_COMMAND, kRecentFileFirstCommand, 0);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(GetMainFrame()->CountWaveEditors(), 1);
}

// A popup whose recent-file item is updated as the application updates it.
class RecentMenuOwner : public CWnd {
public:
    CRecentFileList list{kRecentFileFirstCommand, "Recent File List", "File%d", kRecentFileCount};
    CMenu menu;
    std::string folder;
    BOOL busy = FALSE;

protected:
    afx_msg void OnUpdateRecent(CCmdUI* ui) { UpdateRecentFileMenu(list, ui, folder.c_str(), busy); }
    afx_msg void OnRecent(UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecentMenuOwner, CWnd)
ON_UPDATE_COMMAND_UI(kRecentFileFirstCommand, &RecentMenuOwner::OnUpdateRecent)
ON_COMMAND_RANGE(kRecentFileFirstCommand, kRecentFileLastCommand, &RecentMenuOwner::OnRecent)
END_MESSAGE_MAP()

TEST(RecentFileMenuTest, EntriesShowRelativeToTheEditorsFolderAndGreyWhileBusy)
{
    TempDir dir;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    RecentMenuOwner owner;
    owner.menu.CreatePopupMenu();
    owner.menu.AppendMenu(MF_STRING, 100, "Open");
    owner.menu.AppendMenu(MF_STRING, kRecentFileFirstCommand, "Recent File");
    for (int i = 16; i >= 1; --i)
        owner.list.Add((dir.path() + "/t" + std::to_string(i) + ".wav").c_str());
    owner.list.Add("/elsewhere/x.wav");
    owner.folder = dir.path();

    for (const BOOL busy : {FALSE, TRUE, FALSE}) {
        owner.busy = busy;
        owner.menu.UpdateCommandUI(&owner, TRUE);
        ASSERT_EQ(owner.menu.GetMenuItemCount(), 1 + kRecentFileCount);
        for (int pos = 1; pos <= kRecentFileCount; ++pos)
            EXPECT_EQ((owner.menu.GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION) & MF_GRAYED) != 0, busy != FALSE)
                << "busy " << busy << " entry " << pos;
    }
    std::string text;
    owner.menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&1 /elsewhere/x.wav");
    owner.menu.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&2 t1.wav");
    ASSERT_EQ(chdir(cwd), 0);
}

} // namespace
