// The application's profile on the registry file, and its recent-file list
// on the menu.
#include "TempDir.h"
#include "UiTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

class ProfileTest : public UiTest {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            saved_ = old;
        ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
        app_.SetRegistryKey("Brannox");
    }
    void TearDown() override
    {
        if (saved_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        UiTest::TearDown();
    }
    std::string RegistryText() const
    {
        std::ifstream in(dir_.file("Brannox/QuorlenAce64/registry.ini"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir_;
    std::string saved_;
    CWinApp app_{"Quor len! 8 Ace"};
};

TEST_F(ProfileTest, ValuesLiveUnderTheCompanyAndApplicationKeys)
{
    EXPECT_EQ(app_.GetProfileInt("Settings", "Missing", -1), static_cast<UINT>(-1));
    EXPECT_EQ(app_.GetProfileString("WindowSettings", "QVTWaveEditApp", "none"), "none");
    ASSERT_TRUE(app_.WriteProfileInt("Settings", "Count", 42));
    ASSERT_TRUE(app_.WriteProfileString("WindowSettings", "QVTWaveEditApp", "0 1 -1 -1 -1 -1 10 20 810 620"));
    BYTE bytes[] = {0, 1, 0xff, 0};
    ASSERT_TRUE(app_.WriteProfileBinary("Bars", "State", bytes, sizeof bytes));

    // Another application object with the same keys reads them back.
    CWinApp other("Quor len! 8 Ace");
    other.SetRegistryKey("Brannox");
    EXPECT_EQ(other.GetProfileInt("Settings", "Count", 0), 42u);
    EXPECT_EQ(other.GetProfileString("WindowSettings", "QVTWaveEditApp"), "0 1 -1 -1 -1 -1 10 20 810 620");
    LPBYTE data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(other.GetProfileBinary("Bars", "State", &data, &size));
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(std::memcmp(data, bytes, size), 0);
    delete[] data;
    // A value of another type is not an integer.
    EXPECT_EQ(other.GetProfileInt("WindowSettings", "QVTWaveEditApp", 7), 7u);
    EXPECT_FALSE(other.GetProfileBinary("Settings", "Count", &data, &size));
    EXPECT_EQ(data, nullptr);

    EXPECT_NE(RegistryText().find("[HKEY_CURRENT_USER\\Software\\Brannox\\Quor len! 8 Ace\\Settings]"),
              std::string::npos);

    // Null value deletes the entry; null entry the whole section.
    EXPECT_TRUE(app_.WriteProfileString("WindowSettings", "QVTWaveEditApp", nullptr));
    EXPECT_EQ(app_.GetProfileString("WindowSettings", "QVTWaveEditApp", "gone"), "gone");
    EXPECT_TRUE(app_.WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(app_.GetProfileInt("Settings", "Count", 0), 0u);
}

TEST_F(ProfileTest, WithoutARegistryKeyReadsGiveDefaultsAndWritesFail)
{
    CWinApp bare("Bare");
    EXPECT_EQ(bare.GetProfileInt("S", "K", 5), 5u);
    EXPECT_FALSE(bare.WriteProfileInt("S", "K", 1));
    EXPECT_FALSE(bare.WriteProfileString("S", "K", "v"));
}

TEST_F(ProfileTest, RecentFilesKeepNewestFirstWithoutDuplicatesAndSurviveARestart)
{
    app_.LoadStdProfileSettings(15);
    ASSERT_NE(app_.m_pRecentFileList, nullptr);
    EXPECT_EQ(app_.m_pRecentFileList->GetSize(), 15);
    for (int i = 1; i <= 16; ++i)
        app_.AddToRecentFileList(("/w/take" + std::to_string(i) + ".wav").c_str());
    app_.AddToRecentFileList("/w/take10.wav"); // moves up, not twice
    CRecentFileList& list = *app_.m_pRecentFileList;
    EXPECT_EQ(list[0], "/w/take10.wav");
    EXPECT_EQ(list[1], "/w/take16.wav");
    EXPECT_EQ(list[14], "/w/take2.wav"); // take1 fell off the end
    list.Remove(1);
    EXPECT_EQ(list[1], "/w/take15.wav");
    EXPECT_EQ(list[14], "");
    app_.ExitInstance();

    CWinApp restarted("Quor len! 8 Ace");
    restarted.SetRegistryKey("Brannox");
    restarted.LoadStdProfileSettings(15);
    EXPECT_EQ((*restarted.m_pRecentFileList)[0], "/w/take10.wav");
    EXPECT_EQ((*restarted.m_pRecentFileList)[13], "/w/take2.wav");
    EXPECT_EQ((*restarted.m_pRecentFileList)[14], "");
    EXPECT_EQ(app_.GetProfileString("Recent File List", "File1"), "/w/take10.wav");
    EXPECT_EQ(app_.GetProfileString("Recent File List", "File15"), "");
}

// A menu with the recent-file item between two others.
class MenuOwner : public CWnd {
public:
    CMenu menu;
    bool busy = false;

protected:
    afx_msg void OnUpdateRecent(CCmdUI* ui)
    {
        AfxGetApp()->OnCmdMsg(ui->m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), ui, nullptr);
        if (busy)
            for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE16; ++id)
                ui->m_pMenu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    }
    afx_msg void OnRecent(UINT) {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &MenuOwner::OnUpdateRecent)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &MenuOwner::OnRecent)
END_MESSAGE_MAP()

TEST_F(ProfileTest, TheMenuShowsNumberedEntriesAndFolderlessNamesFromTheCurrentFolder)
{
    app_.LoadStdProfileSettings(15);
    MenuOwner owner;
    owner.menu.CreatePopupMenu();
    owner.menu.AppendMenu(MF_STRING, 100, "Open");
    owner.menu.AppendMenu(MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    owner.menu.AppendMenu(MF_STRING, 101, "Exit");

    // Empty list: the item stays, greyed.
    owner.menu.UpdateCommandUI(&owner, TRUE);
    ASSERT_EQ(owner.menu.GetMenuItemCount(), 3);
    EXPECT_TRUE(owner.menu.GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    for (int i = 11; i >= 1; --i)
        app_.AddToRecentFileList((dir_.path() + "/t" + std::to_string(i) + ".wav").c_str());
    app_.AddToRecentFileList("/elsewhere/R&B.wav");
    for (int round = 0; round < 2; ++round) { // a second update replaces, not adds
        owner.menu.UpdateCommandUI(&owner, TRUE);
        ASSERT_EQ(owner.menu.GetMenuItemCount(), 2 + 12);
    }
    std::string text;
    owner.menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&1 /elsewhere/R&&B.wav");
    owner.menu.GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&2 t1.wav");
    owner.menu.GetMenuString(10, text, MF_BYPOSITION);
    EXPECT_EQ(text, "1&0 t9.wav");
    owner.menu.GetMenuString(12, text, MF_BYPOSITION);
    EXPECT_EQ(text, "12 t11.wav");
    EXPECT_EQ(owner.menu.GetMenuItemID(13), 101u);
    EXPECT_EQ(owner.menu.GetMenuItemID(12), ID_FILE_MRU_FILE1 + 11u);

    // Greyed by the owner's update, every entry stays greyed.
    owner.busy = true;
    owner.menu.UpdateCommandUI(&owner, TRUE);
    for (int pos = 1; pos <= 12; ++pos)
        EXPECT_TRUE(owner.menu.GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION) & MF_GRAYED) << pos;
    ASSERT_EQ(chdir(cwd), 0);
}

TEST(RecentFileListTest, LongPathsAreShortenedKeepingTheFileName)
{
    CRecentFileList list(0, "S", "File%d", 4, 30);
    list.Add("/home/user/music/projects/2026/live/take.wav");
    list.Add("/a/b.wav");
    list.Add("/x/averyveryveryverylongfilenamethatdoesnotfit.wav");
    CString name;
    ASSERT_TRUE(list.GetDisplayName(name, 2, "", 0));
    EXPECT_EQ(name, "/.../2026/live/take.wav");
    ASSERT_TRUE(list.GetDisplayName(name, 1, "", 0));
    EXPECT_EQ(name, "/a/b.wav");
    ASSERT_TRUE(list.GetDisplayName(name, 0, "", 0));
    EXPECT_EQ(name, "averyveryveryverylongfilenamethatdoesnotfit.wav");
    EXPECT_FALSE(list.GetDisplayName(name, 3, "", 0));
}

} // namespace
