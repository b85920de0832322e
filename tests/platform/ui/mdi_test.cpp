// Document windows in the MDI client: activation and its messages, the
// Window menu's list, arranging, maximising, their menus and keys, closing.
#include "FrameTest.h"

namespace {

struct Activation {
    CWnd* window;
    BOOL active;
    CWnd* other;
};

class Doc : public CMDIChildWnd {
public:
    explicit Doc(std::vector<Activation>* log = nullptr) : log_(log) {}
    int childCommands = 0;

protected:
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        if (log_)
            log_->push_back({this, bActivate, bActivate ? pDeactivateWnd : pActivateWnd});
    }
    afx_msg void OnChildCommand() { ++childCommands; }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Activation>* log_;
};

BEGIN_MESSAGE_MAP(Doc, CMDIChildWnd)
ON_WM_MDIACTIVATE()
ON_COMMAND(ID_CMD_CHILD, &Doc::OnChildCommand)
END_MESSAGE_MAP()

class MdiTest : public FrameTest {
protected:
    Doc* Open(const char* title, std::vector<Activation>* log = nullptr)
    {
        auto* doc = new Doc(log);
        if (!doc->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame_)) {
            delete doc;
            return nullptr;
        }
        return doc;
    }
    void SetUp() override
    {
        FrameTest::SetUp();
        frame_ = MakeFrame();
        ASSERT_NE(frame_, nullptr);
    }
    CRect InClient(CWnd* wnd) const
    {
        CRect r;
        wnd->GetWindowRect(&r);
        ::ScreenToClient(frame_->m_hWndMDIClient, reinterpret_cast<LPPOINT>(&r.left));
        ::ScreenToClient(frame_->m_hWndMDIClient, reinterpret_cast<LPPOINT>(&r.right));
        return r;
    }
    TestFrame* frame_ = nullptr;
    // Outlives the windows, which report to it until the frame goes.
    std::vector<Activation> log_;
};

TEST_F(MdiTest, ANewWindowBecomesActiveAndBothWindowsHearOfTheChange)
{
    std::vector<Activation>& log = log_;
    Doc* a = Open("Alpha", &log);
    Doc* b = Open("Beta", &log);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(frame_->MDIGetActive(), b);
    EXPECT_EQ(frame_->GetActiveFrame(), b);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].window, a); // a gained it from nobody
    EXPECT_TRUE(log[0].active);
    EXPECT_EQ(log[0].other, nullptr);
    EXPECT_EQ(log[1].window, a); // then lost it to b
    EXPECT_FALSE(log[1].active);
    EXPECT_EQ(log[1].other, b);
    EXPECT_EQ(log[2].window, b);
    EXPECT_EQ(log[2].other, a);

    frame_->MDINext();
    EXPECT_EQ(frame_->MDIGetActive(), a);
    frame_->MDIActivate(b);
    EXPECT_EQ(frame_->MDIGetActive(), b);
}

TEST_F(MdiTest, TheWindowMenuListsTheWindowsAndActivatesTheChosenOne)
{
    Doc* a = Open("Alpha");
    Doc* b = Open("Beta");
    ASSERT_TRUE(a && b);
    CMenu* window = frame_->GetMenu()->GetSubMenu(1);
    const int n = window->GetMenuItemCount();
    ASSERT_EQ(n, 3 + 3); // its own items, a separator and the two windows
    std::string text;
    window->GetMenuString(n - 2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&1 Alpha");
    EXPECT_FALSE(window->GetMenuState(n - 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(window->GetMenuState(n - 1, MF_BYPOSITION) & MF_CHECKED);

    frame_->SendMessage(WM_COMMAND, window->GetMenuItemID(n - 2));
    EXPECT_EQ(frame_->MDIGetActive(), a);
    EXPECT_TRUE(window->GetMenuState(n - 2, MF_BYPOSITION) & MF_CHECKED);

    b->DestroyWindow();
    EXPECT_EQ(window->GetMenuItemCount(), 3 + 2);
    a->DestroyWindow();
    EXPECT_EQ(window->GetMenuItemCount(), 3); // no list and no separator
    EXPECT_EQ(frame_->MDIGetActive(), nullptr);
}

TEST_F(MdiTest, TileAndCascadeArrangeTheWindowsOverTheClient)
{
    Doc* a = Open("Alpha");
    Doc* b = Open("Beta");
    ASSERT_TRUE(a && b);
    CRect client;
    ::GetClientRect(frame_->m_hWndMDIClient, &client);

    frame_->SendMessage(WM_COMMAND, ID_WINDOW_TILE_VERT);
    const CRect va = InClient(a), vb = InClient(b);
    EXPECT_EQ(va.Height(), client.Height());
    EXPECT_EQ(va.Width() + vb.Width(), client.Width()); // side by side
    EXPECT_EQ(std::min(va.left, vb.left), 0);

    frame_->MDITile(MDITILE_HORIZONTAL);
    const CRect ha = InClient(a), hb = InClient(b);
    EXPECT_EQ(ha.Width(), client.Width());
    EXPECT_EQ(ha.Height() + hb.Height(), client.Height()); // one above the other

    frame_->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    const CRect ca = InClient(a), cb = InClient(b);
    EXPECT_EQ(ca.Size(), cb.Size());
    EXPECT_GT(cb.left, ca.left); // the active window furthest in
    EXPECT_GT(cb.top, ca.top);
}

TEST_F(MdiTest, AMaximisedWindowFillsTheClientAndHandsTheStateOn)
{
    Doc* a = Open("Alpha");
    Doc* b = Open("Beta");
    ASSERT_TRUE(a && b);
    frame_->MDIMaximize(b);
    BOOL maximised = FALSE;
    EXPECT_EQ(frame_->MDIGetActive(&maximised), b);
    EXPECT_TRUE(maximised);
    CRect client;
    ::GetClientRect(frame_->m_hWndMDIClient, &client);
    EXPECT_EQ(InClient(b), client);

    frame_->MDIActivate(a);
    EXPECT_TRUE(a->IsZoomed());
    EXPECT_FALSE(b->IsZoomed());
    frame_->MDIRestore(a);
    frame_->MDIGetActive(&maximised);
    EXPECT_FALSE(maximised);
}

TEST_F(MdiTest, TheActiveWindowsMenuAndKeysApplyWhileItIsActive)
{
    const HMENU own = ::GetMenu(frame_->m_hWnd);
    auto* doc = new Doc;
    ASSERT_TRUE(doc->LoadFrame(IDR_CHILD, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame_));
    std::string title;
    doc->GetWindowText(title);
    EXPECT_EQ(title, "Child");
    EXPECT_EQ(::GetMenu(frame_->m_hWnd), doc->m_hMenuShared);

    // The child's key, translated by the frame, runs the child's command.
    MSG key{doc->m_hWnd, WM_KEYDOWN, VK_F8, 0, 0, {}};
    EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&key));
    EXPECT_EQ(doc->childCommands, 1);
    // The frame's commands still reach the frame through the child.
    frame_->SendMessage(WM_COMMAND, ID_CMD_NEW);
    EXPECT_EQ(frame_->commands, std::vector<UINT>{ID_CMD_NEW});
    // Ctrl+F4 closes the active window; the frame's own menu comes back.
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    MSG close{doc->m_hWnd, WM_KEYDOWN, VK_F4, 0, 0, {}};
    EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&close));
    EXPECT_EQ(frame_->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(frame_->m_hWnd), own);
}

TEST_F(MdiTest, ClosingTheActiveWindowActivatesTheNextOne)
{
    std::vector<Activation>& log = log_;
    Doc* a = Open("Alpha", &log);
    Doc* b = Open("Beta", &log);
    ASSERT_TRUE(a && b);
    log.clear();
    b->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame_->MDIGetActive(), a);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().window, a);
    EXPECT_TRUE(log.back().active);
}

TEST_F(MdiTest, AWindowHasACaptionWithItsTitleButtonsAndSizingBorder)
{
    Doc* a = Open("Alpha");
    Doc* b = Open("Beta");
    ASSERT_TRUE(a && b);
    b->MoveWindow(20, 20, 300, 200);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    CRect client;
    b->GetClientRect(&client);
    CRect window;
    b->GetWindowRect(&window);
    const int edge = (window.Width() - client.Width()) / 2;
    EXPECT_GT(edge, 0);
    EXPECT_EQ(window.Height() - client.Height(), 2 * edge + caption);

    struct Probe {
        int x, y; // in the window
        LRESULT hit;
    };
    const Probe probes[] = {
        {150, edge + caption / 2, HTCAPTION},
        {300 - edge - caption / 2, edge + caption / 2, HTCLOSE},
        {1, 100, HTLEFT},
        {299, 199, HTBOTTOMRIGHT},
        {150, 100, HTCLIENT},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(b->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + p.x, window.top + p.y)), p.hit)
            << p.x << "," << p.y;

    // The active window's caption in the active colour, the other's not.
    const auto captionPixels = [&](CWnd* doc, int colour) {
        const juce::Image image = winui::RenderWindow(doc->m_hWnd);
        const juce::Colour c = juce::Colour(GetRValue(GetSysColor(colour)), GetGValue(GetSysColor(colour)),
                                            GetBValue(GetSysColor(colour)));
        return image.getWidth() - CountPixelsUnlike(image, c, {0, edge + 1, image.getWidth(), 1});
    };
    EXPECT_GT(captionPixels(b, COLOR_ACTIVECAPTION), 100);
    EXPECT_GT(captionPixels(a, COLOR_INACTIVECAPTION), 50);
    // A press on the other's caption activates it.
    CRect aWindow;
    a->GetWindowRect(&aWindow);
    const LPARAM onCaption = MAKELPARAM(aWindow.left + 40, aWindow.top + edge + caption / 2);
    a->SendMessage(WM_NCLBUTTONDOWN, a->SendMessage(WM_NCHITTEST, 0, onCaption), onCaption);
    EXPECT_EQ(frame_->MDIGetActive(), a);

    // The maximise button fills the client without a caption; the caption's
    // double click restores; the close button closes.
    b->SendMessage(WM_NCLBUTTONDOWN, HTMAXBUTTON, 0);
    b->SendMessage(WM_NCLBUTTONUP, HTMAXBUTTON, 0);
    EXPECT_TRUE(b->IsZoomed());
    CRect area;
    ::GetClientRect(frame_->m_hWndMDIClient, &area);
    b->GetClientRect(&client);
    EXPECT_EQ(client.Size(), area.Size());
    b->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(b->IsZoomed());
    const HWND closing = b->m_hWnd;
    b->SendMessage(WM_NCLBUTTONUP, HTCLOSE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(closing));
}

TEST_F(MdiTest, AMaximisedWindowsButtonsStandAtTheEndOfTheFramesMenuBar)
{
    Doc* a = Open("Alpha");
    ASSERT_NE(a, nullptr);
    const auto menuBarEnd = [this] {
        const juce::Image image = winui::RenderWindow(frame_->m_hWnd);
        const int y = GetSystemMetrics(SM_CYMENU) / 2;
        const juce::Colour back = image.getPixelAt(image.getWidth() / 2, y);
        return CountPixelsUnlike(image, back, {image.getWidth() - 3 * GetSystemMetrics(SM_CYMENU), 0,
                                               3 * GetSystemMetrics(SM_CYMENU), GetSystemMetrics(SM_CYMENU)});
    };
    const int plain = menuBarEnd();
    frame_->MDIMaximize(a);
    EXPECT_GT(menuBarEnd(), plain + 20);
    frame_->MDIRestore(a);
    EXPECT_EQ(menuBarEnd(), plain);
}

} // namespace
