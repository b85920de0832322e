// The frame from its resource, command routing through frame and
// application, the menus' command states, prompts and the close request.
#include "FrameTest.h"

namespace {

using FrameWndTest = FrameTest;

TEST_F(FrameWndTest, LoadFrameTakesTitleMenuAndAcceleratorsFromTheResource)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    std::string title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "Frames Test"); // the text before the line break
    ASSERT_NE(frame->GetMenu(), nullptr);
    EXPECT_EQ(frame->GetMenu()->GetMenuItemCount(), 2);
    ASSERT_NE(frame->m_hAccelTable, nullptr);
    const HICON icon = AfxGetApp()->LoadIcon(IDR_FRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(frame->GetIcon(TRUE), icon);
    EXPECT_EQ(frame->GetIcon(FALSE), icon);

    winui::SetSimulatedKeyState(VK_CONTROL, true);
    MSG key{frame->m_hWnd, WM_KEYDOWN, 'N', 0, 0, {}};
    EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&key));
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_CMD_NEW});
}

TEST_F(FrameWndTest, CommandsReachTheFrameThenTheApplicationAndDisabledOnesDoNotRun)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, ID_CMD_APP);
    frame->SendMessage(WM_COMMAND, ID_CMD_SAVE); // its update handler disables it
    frame->saveEnabled = TRUE;
    frame->SendMessage(WM_COMMAND, ID_CMD_SAVE);
    EXPECT_EQ(app_.commands, std::vector<UINT>{ID_CMD_APP});
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_CMD_SAVE});

    frame->saveEnabled = FALSE;
    CMenu* file = frame->GetMenu()->GetSubMenu(0);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file->m_hMenu), 0);
    struct Case {
        UINT id;
        bool grey;
    } cases[] = {{ID_CMD_NEW, false}, {ID_CMD_APP, false}, {ID_CMD_SAVE, true}, {ID_CMD_NOBODY, true}};
    for (const Case& c : cases)
        EXPECT_EQ((file->GetMenuState(c.id, MF_BYCOMMAND) & MF_GRAYED) != 0, c.grey) << c.id;
}

TEST_F(FrameWndTest, MenuSelectionAndFlyByShowPromptsInTheStatusBar)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetMessageBar(), &frame->status);
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_CMD_NEW, MF_STRING), 1);
    EXPECT_STREQ(frame->status.GetPaneText(0), "Create a document");
    EXPECT_EQ(frame->m_nIDTracking, static_cast<UINT>(ID_CMD_NEW));
    frame->SendMessage(WM_EXITMENULOOP);
    EXPECT_STREQ(frame->status.GetPaneText(0), "Ready");

    // Over a tool-bar button its prompt shows; over the separator the idle prompt again.
    CRect open;
    frame->tools.GetItemRect(frame->tools.CommandToIndex(ID_CMD_OPEN), &open);
    MoveMouseOver(frame->tools, open.CenterPoint());
    EXPECT_STREQ(frame->status.GetPaneText(0), "Open a document");
    CRect separator;
    frame->tools.GetItemRect(1, &separator);
    MoveMouseOver(frame->tools, separator.CenterPoint());
    EXPECT_STREQ(frame->status.GetPaneText(0), "Ready");
    // Leaving the bar from a button, as the display reports it, takes the prompt away.
    MoveMouseOver(frame->tools, open.CenterPoint());
    ASSERT_STREQ(frame->status.GetPaneText(0), "Open a document");
    winui::SimulateMouseInput(frame->m_hWnd, WM_MOUSEMOVE, 0, POINT{5, 200});
    winui::PumpPendingMessages();
    EXPECT_STREQ(frame->status.GetPaneText(0), "Ready");
    MoveMouseOver(frame->tools, open.CenterPoint());
    EXPECT_STREQ(frame->status.GetPaneText(0), "Open a document") << "and brings it back on return";

    // The tip is the part after the line break, or the whole string without one.
    EXPECT_STREQ(CControlBar::GetToolTipText(ID_CMD_OPEN), "Open");
    EXPECT_STREQ(CControlBar::GetToolTipText(ID_CMD_SAVE), "Save the document");
}

TEST_F(FrameWndTest, ClosingTheMainFrameAsksTheApplicationAndEndsItsLoop)
{
    TestFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    app_.m_pMainWnd = frame;
    app_.allowClose = FALSE;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app_.closeQueries, 1);
    ASSERT_TRUE(::IsWindow(frameHwnd_));

    app_.allowClose = TRUE;
    frame->PostMessage(WM_CLOSE);
    app_.Run(); // returns once the frame is gone and the loop was told to quit
    EXPECT_FALSE(::IsWindow(frameHwnd_));
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
}

// A frame whose creation fails is deleted by its own WM_NCDESTROY, as every
// frame is: LoadFrame must not touch it afterwards (the sanitizer sees it).
class RefusingFrame : public CFrameWnd {
public:
    static inline int deleted = 0;
    ~RefusingFrame() override { ++deleted; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RefusingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(FrameWndTest, AFrameThatRefusesItsCreationIsGoneAndNotTouchedAgain)
{
    RefusingFrame::deleted = 0;
    auto* frame = new RefusingFrame;
    EXPECT_FALSE(frame->LoadFrame(IDR_FRAME));
    EXPECT_EQ(RefusingFrame::deleted, 1);
}

} // namespace
