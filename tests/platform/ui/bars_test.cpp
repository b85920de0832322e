// Tool bars, image lists, the status bar, dialog bars and tool tips, and
// the frame's layout of its bars around the client area.
#include "FrameTest.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using BarsTest = FrameTest;

TEST_F(BarsTest, AToolBarButtonSendsItsCommandUnlessItsUpdateDisablesIt)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    app_.m_pMainWnd = frame;
    ASSERT_EQ(frame->tools.GetCount(), 4);
    EXPECT_EQ(frame->tools.GetItemID(1), 0u); // the separator
    app_.OnIdle(0); // the idle update runs the bars' CCmdUI handlers

    const int save = frame->tools.CommandToIndex(ID_CMD_SAVE);
    EXPECT_TRUE(frame->tools.GetButtonStyle(save) & TBBS_DISABLED);
    EXPECT_FALSE(frame->tools.GetButtonStyle(0) & TBBS_DISABLED);
    // The other bar's buttons: one the application handles, one nobody does.
    EXPECT_FALSE(frame->more.GetToolBarCtrl().IsButtonEnabled(ID_CMD_NOBODY));
    EXPECT_TRUE(frame->more.GetToolBarCtrl().IsButtonEnabled(ID_CMD_APP));

    ClickButton(frame->tools, 0);
    ClickButton(frame->tools, save); // disabled: no command
    ClickButton(frame->more, 0);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_CMD_NEW});
    EXPECT_EQ(app_.commands, std::vector<UINT>{ID_CMD_APP});

    frame->saveEnabled = TRUE;
    app_.OnIdle(0);
    ClickButton(frame->tools, save);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_CMD_NEW, ID_CMD_SAVE}));
    app_.m_pMainWnd = nullptr;
}

TEST_F(BarsTest, APressReleasedOffItsButtonSendsNothing)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CRect r;
    frame->tools.GetItemRect(0, &r);
    frame->tools.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    EXPECT_TRUE(frame->tools.GetButtonStyle(0) & TBBS_PRESSED);
    frame->tools.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.right + 40, r.CenterPoint().y));
    EXPECT_FALSE(frame->tools.GetButtonStyle(0) & TBBS_PRESSED);
    EXPECT_TRUE(frame->commands.empty());
}

TEST_F(BarsTest, ImageListsCutTheBitmapAndMakeTheMaskColourTransparent)
{
    CImageList list;
    ASSERT_TRUE(list.Create(IDB_TOOLS, 16, 0, RGB(255, 0, 255)));
    EXPECT_EQ(list.GetImageCount(), 3);
    CImageList tooWide;
    EXPECT_FALSE(tooWide.Create(IDB_TOOLS, 49, 0, RGB(255, 0, 255)));

    // Drawn over white: the magenta corners stay white, the red square shows.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(16, 15, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&dc, 0, CPoint(0, 0), ILD_TRANSPARENT));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(7, 7), RGB(255, 0, 0));
    EXPECT_FALSE(list.Draw(&dc, 3, CPoint(0, 0), ILD_TRANSPARENT)); // past the last image
    dc.SelectObject(old);
}

TEST_F(BarsTest, StatusPanesTakeTheirTextsWidthsAndUpdates)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CStatusBar& bar = frame->status;
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_STREQ(bar.GetPaneText(1), "CAP");
    EXPECT_EQ(bar.CommandToIndex(ID_PANE_DRAWN), 2);

    // The stretching pane takes what the fixed ones leave.
    CRect client, p0, p1, p2;
    bar.GetClientRect(&client);
    bar.GetItemRect(0, &p0);
    bar.GetItemRect(1, &p1);
    bar.GetItemRect(2, &p2);
    EXPECT_LT(p0.right, p1.left);
    EXPECT_LT(p1.right, p2.left);
    EXPECT_GE(p2.right, client.right - 4);
    bar.SetPaneInfo(1, ID_PANE_CAPS, SBPS_NORMAL, 64);
    bar.GetItemRect(1, &p1);
    EXPECT_EQ(p1.Width(), 64 + 6); // the width and the text's insets

    // The indicator's update handler names it; the prompt pane keeps its text.
    bar.SetPaneText(0, "prompt");
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_STREQ(bar.GetPaneText(1), "CAPS");
    EXPECT_STREQ(bar.GetPaneText(0), "prompt");
    EXPECT_FALSE(bar.SetPaneText(5, "none"));

    // An owner-drawn pane is drawn by the frame.
    UINT id, style;
    int width;
    bar.GetPaneInfo(2, id, style, width);
    bar.SetPaneInfo(2, id, style | SBPS_OWNERDRAW, width);
    frame->drawn.clear();
    bar.Invalidate();
    bar.UpdateWindow();
    EXPECT_EQ(frame->drawn, (std::vector<std::pair<UINT, UINT>>{{AFX_IDW_STATUS_BAR, 2u}}));
}

TEST_F(BarsTest, TheFrameLaysItsBarsAroundTheClientArea)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CRect client, tools, more, status, mdi;
    frame->GetClientRect(&client);
    auto inFrame = [&](CWnd& wnd, CRect& r) {
        wnd.GetWindowRect(&r);
        frame->ScreenToClient(&r);
    };
    inFrame(frame->tools, tools);
    inFrame(frame->more, more);
    inFrame(frame->status, status);
    inFrame(*CWnd::FromHandle(frame->m_hWndMDIClient), mdi);
    // Two rows at the top, the status bar at the bottom, the client between.
    EXPECT_EQ(tools.top, 0);
    EXPECT_EQ(more.top, tools.bottom);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_EQ(mdi.top, more.bottom);
    EXPECT_EQ(mdi.bottom, status.top);
    EXPECT_EQ(mdi.Width(), client.Width());

    // Docked beside the first bar in its row, the second bar leaves the row below empty.
    CRect beside = tools;
    frame->ClientToScreen(&beside);
    beside.OffsetRect(tools.Width() + 1, 0);
    frame->DockControlBar(&frame->more, AFX_IDW_DOCKBAR_TOP, &beside);
    inFrame(frame->more, more);
    inFrame(*CWnd::FromHandle(frame->m_hWndMDIClient), mdi);
    EXPECT_EQ(more.top, tools.top);
    EXPECT_GE(more.left, tools.right);
    EXPECT_EQ(mdi.top, tools.bottom);

    // A hidden bar gives its room back.
    frame->ShowControlBar(&frame->tools, FALSE, FALSE);
    frame->ShowControlBar(&frame->more, FALSE, FALSE);
    inFrame(*CWnd::FromHandle(frame->m_hWndMDIClient), mdi);
    EXPECT_EQ(mdi.top, 0);
}

TEST_F(BarsTest, ADialogBarSendsItsControlsCommandsToTheFrame)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    auto* panel = new CDialogBar;
    panel->m_bAutoDelete = TRUE;
    ASSERT_TRUE(panel->Create(frame, IDD_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE805));
    CDialogBar missing;
    EXPECT_FALSE(missing.Create(frame, 9999, CBRS_BOTTOM, 0xE806)); // no such template
    CWnd* go = panel->GetDlgItem(IDC_BAR_GO);
    ASSERT_NE(go, nullptr);
    go->SendMessage(BM_CLICK);
    EXPECT_EQ(frame->commands, std::vector<UINT>{IDC_BAR_GO});

    // The update pass leaves a handled button enabled; the edit has no command and stays as it is.
    panel->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(go->IsWindowEnabled());
    EXPECT_TRUE(panel->GetDlgItem(IDC_BAR_NAME)->IsWindowEnabled());
    CRect r;
    panel->GetWindowRect(&r);
    EXPECT_EQ(r.Height(), panel->m_sizeDefault.cy);
}

TEST_F(BarsTest, ToolTipsShowTheTextOfTheToolUnderTheMouse)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(frame));
    CRect left(0, 0, 50, 20), right(50, 0, 100, 20);
    tip.AddTool(frame, "Left", &left, 1);
    tip.AddTool(frame, ID_CMD_OPEN, &right, 2);
    CString text;
    tip.GetText(text, frame, 2);
    EXPECT_STREQ(text, "Open a document\nOpen");
    tip.UpdateTipText("Right", frame, 2);

    auto move = [&](int x) {
        MSG msg{frame->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10), 0, {}};
        tip.RelayEvent(&msg);
    };
    move(10);
    EXPECT_TRUE(tip.IsWindowVisible());
    std::string shown;
    tip.GetWindowText(shown);
    EXPECT_EQ(shown, "Left");
    move(60);
    tip.GetWindowText(shown);
    EXPECT_EQ(shown, "Right");
    move(300);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.DestroyWindow();
}

TEST_F(BarsTest, AShownTipHidesOnLeavingItsWindowOnAKeyOnAClickAndAfterTheRest)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CWnd tool, other;
    ASSERT_TRUE(tool.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40), frame, 1));
    ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 50, 100, 90), frame, 2));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(frame));
    tip.AddTool(&tool, "Tip");
    // The pointer comes over the tool as the display delivers it, and the
    // tool relays the move.
    auto show = [&] {
        winui::SimulateMouseInput(tool.m_hWnd, WM_MOUSEMOVE, 0, POINT{10, 10});
        MSG msg{tool.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, {}};
        tip.RelayEvent(&msg);
        return tip.IsWindowVisible() != FALSE;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> hiders = {
        {"the pointer over another window", [&] { winui::SimulateMouseInput(other.m_hWnd, WM_MOUSEMOVE, 0, POINT{5, 5}); }},
        {"a key", [&] { winui::SimulateKeyInput(other.m_hWnd, juce::KeyPress('k')); }},
        {"a click elsewhere", [&] {
             winui::SimulateMouseInput(other.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{5, 5});
             winui::SimulateMouseInput(other.m_hWnd, WM_LBUTTONUP, 0, POINT{5, 5});
         }},
        {"the rest", [&] {
             tip.SetDelayTime(TTDT_AUTOPOP, 50);
             ASSERT_TRUE(show());
             winui::PumpUntil([&] { return !tip.IsWindowVisible(); }, 2000);
         }},
    };
    for (const auto& [what, hide] : hiders) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(show());
        hide();
        Pump();
        EXPECT_FALSE(tip.IsWindowVisible());
    }
    // A moving pointer over the tool keeps it up past the rest time.
    tip.SetDelayTime(TTDT_AUTOPOP, 200);
    ASSERT_TRUE(show());
    for (int i = 0; i < 6; ++i) {
        winui::PumpUntil([] { return false; }, 60);
        MSG msg{tool.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(11 + i, 10), 0, {}};
        tip.RelayEvent(&msg);
    }
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.DestroyWindow();
}

} // namespace
