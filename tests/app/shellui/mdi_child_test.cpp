// The document windows' base (keys by window kind, status bar tidied on
// deactivation) and the MDI client's tiled background.
#include "MainFrameFixture.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/MdiClient.h"
#include "shellui/ShortcutFile.h"
#include "shellui/StatusPanes.h"
#include "shellui/WaveEditor.h"
#include "resource_editor_window.h"
#include "winui/Resources.h"

#include <cstdio>

namespace {

class MdiChildTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        std::remove(GetAppDataFilePath(kUserShortcutFileName).c_str());
        MainFrameTest::SetUp();
        frame = MakeFrame();
        ASSERT_NE(frame, nullptr);
        WriteWave(files_.file("a.wav"), 100);
        WriteWave(files_.file("b.wav"), 100);
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        std::remove(GetAppDataFilePath(kUserShortcutFileName).c_str());
    }
    CQVTMDIFrame* frame = nullptr;
};

int AcceleratorCount(HACCEL table)
{
    return table ? ::CopyAcceleratorTable(table, nullptr, 0) : 0;
}

} // namespace

TEST_F(MdiChildTest, DeactivationEmptiesAndNarrowsStatusPanesOneToFour)
{
    ASSERT_EQ(frame->OpenFile(files_.file("a.wav").c_str(), FALSE), 1);
    CQVTWaveEditMan* first = GetActiveWaveEditor();
    ASSERT_EQ(frame->OpenFile(files_.file("b.wav").c_str(), FALSE), 1);
    CStatusBar& status = frame->GetStatusBar();
    for (int pane = 0; pane <= 4; ++pane) {
        SetStatusPaneText(pane, "busy");
        SetStatusPaneWidth(pane, 0, 150, TRUE);
    }
    frame->MDIActivate(first); // the second editor loses activation

    for (int pane = 1; pane <= 4; ++pane) {
        SCOPED_TRACE(pane);
        // The editor gaining activation shows its insert/overwrite state again.
        EXPECT_EQ(std::string(status.GetPaneText(pane).GetString()),
                  pane == 2 ? winui::LoadResourceString(IDS_EDITOR_INSERT) : std::string());
        UINT id = 0, style = 0;
        int width = 0;
        status.GetPaneInfo(pane, id, style, width);
        EXPECT_EQ(width, 64);
        EXPECT_FALSE(style & SBPS_STRETCH);
    }
    EXPECT_EQ(status.GetPaneText(0), "busy"); // the prompt pane is left alone
}

TEST_F(MdiChildTest, ChangedShortcutKeysReachAnOpenEditorWhenItRebuilds)
{
    ASSERT_EQ(frame->OpenFile(files_.file("a.wav").c_str(), FALSE), 1);
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(AcceleratorCount(editor->m_hAccelTable), 0);

    ShortcutValueSet set;
    set.Reset();
    LoadShortcutValueSet(set, nullptr);
    set.values[9][3] = 0x00580003; // the editor's Cut: Ctrl+Shift+X
    SaveShortcutValueSet(set);
    editor->RebuildAccelerators();
    ASSERT_EQ(AcceleratorCount(editor->m_hAccelTable), 1);
    ACCEL entry{};
    ::CopyAcceleratorTable(editor->m_hAccelTable, &entry, 1);
    EXPECT_EQ(entry.cmd, 32811);
    EXPECT_EQ(entry.key, 'X');
}

TEST_F(MdiChildTest, TheClientBackgroundTilesFromItsCornerOnlyWhereRepainted)
{
    auto* client = dynamic_cast<CQVTMDIClientWindow*>(CWnd::FromHandlePermanent(frame->m_hWndMDIClient));
    ASSERT_NE(client, nullptr);
    CRect area;
    client->GetClientRect(&area);
    ASSERT_GT(area.Width(), 200);

    CClientDC screen(client);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap surface;
    ASSERT_TRUE(surface.CreateCompatibleBitmap(&screen, area.Width(), area.Height()));
    CBitmap* old = memory.SelectObject(&surface);
    const int across = (area.Width() + 63) / 64, down = (area.Height() + 63) / 64;
    EXPECT_EQ(client->TileBackground(&memory), across * down);
    memory.IntersectClipRect(70, 70, 80, 80); // inside one tile
    EXPECT_EQ(client->TileBackground(&memory), 1);
    memory.SelectObject(old);

    // Tiles repeat every 64 pixels from the corner (inside the client's edge).
    const juce::Image image = winui::RenderWindow(frame->m_hWndMDIClient);
    ASSERT_TRUE(image.isValid());
    for (int y : {4, 40})
        for (int x : {4, 17, 60})
            EXPECT_EQ(image.getPixelAt(x, y), image.getPixelAt(x + 64, y + 64)) << x << "," << y;
}
