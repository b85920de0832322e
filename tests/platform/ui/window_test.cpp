// Window life and state: the creation and destruction messages in the
// system's order, failed creation, rectangles, focus, capture and activation.
#include "UiTest.h"

#include <vector>

namespace {

std::vector<std::string> journal;

class Logged : public CWnd {
public:
    explicit Logged(std::string name, bool failCreate = false) : name_(std::move(name)), failCreate_(failCreate) {}
    bool deleted = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        journal.push_back(name_ + " create " + (cs->lpszName ? cs->lpszName : ""));
        return failCreate_ ? -1 : 0;
    }
    afx_msg void OnSize(UINT, int cx, int cy) { journal.push_back(name_ + " size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    afx_msg void OnDestroy() { journal.push_back(name_ + " destroy"); }
    afx_msg void OnNcDestroy()
    {
        journal.push_back(name_ + " ncdestroy");
        Default();
    }
    afx_msg void OnSetFocus(CWnd*) { journal.push_back(name_ + " setfocus"); }
    afx_msg void OnKillFocus(CWnd*) { journal.push_back(name_ + " killfocus"); }
    afx_msg void OnCaptureChanged(CWnd*) { journal.push_back(name_ + " capturechanged"); }
    afx_msg void OnActivate(UINT state, CWnd*, BOOL)
    {
        journal.push_back(name_ + (state == WA_INACTIVE ? " inactive" : " active"));
        Default();
    }
    void PostNcDestroy() override { journal.push_back(name_ + " postncdestroy"); }
    DECLARE_MESSAGE_MAP()

private:
    std::string name_;
    bool failCreate_;
};

BEGIN_MESSAGE_MAP(Logged, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CAPTURECHANGED()
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

// Deletes itself after its last message, as frames do.
class SelfDeleting : public CWnd {
public:
    static int alive;
    SelfDeleting() { ++alive; }
    ~SelfDeleting() override { --alive; }
    void PostNcDestroy() override { delete this; }
};
int SelfDeleting::alive = 0;

using WindowTest = UiTest;

TEST_F(WindowTest, CreationAndDestructionCallTheSystemsOrder)
{
    journal.clear();
    Logged parent("parent"), child("child");
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "P", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "C", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &parent, 5));
    parent.DestroyWindow();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent create P", "parent size 300x200", "child create C",
                                                 "child size 100x50", "parent destroy", "child destroy",
                                                 "child ncdestroy", "child postncdestroy", "parent ncdestroy",
                                                 "parent postncdestroy"}));
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
}

TEST_F(WindowTest, CreationFailsWhenOnCreateRefuses)
{
    journal.clear();
    Logged refusing("r", true);
    EXPECT_FALSE(refusing.CreateEx(0, nullptr, "R", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(refusing.m_hWnd, nullptr);
    EXPECT_EQ(journal.front(), "r create R");
    EXPECT_EQ(journal.back(), "r postncdestroy");
}

TEST_F(WindowTest, AnObjectMayDeleteItselfWhenItsWindowGoes)
{
    auto* frame = new SelfDeleting;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "F", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    const HWND hwnd = frame->m_hWnd;
    EXPECT_EQ(SelfDeleting::alive, 1);
    ::DestroyWindow(hwnd);
    EXPECT_EQ(SelfDeleting::alive, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(::SendMessage(hwnd, WM_USER, 0, 0), 0); // a stale handle reaches nothing
}

TEST_F(WindowTest, EdgesAndMenusTakeTheirPlaceOutsideTheClientArea)
{
    CWnd parent, plain, bordered, sunken;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr));
    plain.Create(nullptr, "", WS_CHILD, CRect(0, 0, 100, 50), &parent, 1);
    bordered.Create(nullptr, "", WS_CHILD | WS_BORDER, CRect(0, 0, 100, 50), &parent, 2);
    sunken.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD, CRect(0, 0, 100, 50), &parent, 3);
    struct Case {
        CWnd* wnd;
        CRect client;
    } cases[] = {{&plain, CRect(0, 0, 100, 50)}, {&bordered, CRect(0, 0, 98, 48)}, {&sunken, CRect(0, 0, 96, 46)}};
    for (const Case& c : cases) {
        CRect r;
        c.wnd->GetClientRect(&r);
        EXPECT_EQ(r, c.client);
    }
    CMenu menu;
    menu.CreateMenu();
    menu.AppendMenu(MF_STRING, 1, "&File");
    CRect before, after;
    parent.GetClientRect(&before);
    parent.SetMenu(&menu);
    parent.GetClientRect(&after);
    EXPECT_EQ(after.Height(), before.Height() - GetSystemMetrics(SM_CYMENU));
    parent.SetMenu(nullptr);
    parent.DestroyWindow();
}

TEST_F(WindowTest, ChildrenAreFoundByIdAndCoordinatesConvert)
{
    CWnd parent, child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_OVERLAPPED, 100, 50, 400, 300, nullptr, nullptr));
    child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 30, 120, 80), &parent, 77);
    EXPECT_EQ(parent.GetDlgItem(77), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 77);
    EXPECT_EQ(parent.GetDlgItem(78), nullptr);
    CPoint p(5, 6);
    child.ClientToScreen(&p);
    EXPECT_EQ(p, CPoint(125, 86));
    parent.ScreenToClient(&p);
    EXPECT_EQ(p, CPoint(25, 36));
    parent.DestroyWindow();
}

TEST_F(WindowTest, FocusAndCaptureTellBothWindows)
{
    journal.clear();
    Logged top("top"), a("a"), b("b");
    ASSERT_TRUE(top.CreateEx(0, nullptr, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    a.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 1);
    b.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 0, 30, 10), &top, 2);
    journal.clear();
    a.SetFocus();
    b.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &b);
    a.SetCapture();
    b.SetCapture();
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"top killfocus", "a setfocus", "a killfocus", "b setfocus",
                                                 "a capturechanged", "b capturechanged"}));
    top.DestroyWindow();
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, ShowingATopLevelWindowActivatesIt)
{
    journal.clear();
    Logged first("first"), second("second");
    first.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr);
    second.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr);
    first.ShowWindow(SW_SHOW);
    second.ShowWindow(SW_SHOW);
    EXPECT_EQ(CWnd::GetActiveWindow(), &second);
    second.ShowWindow(SW_SHOWNA); // already visible: nothing changes
    std::vector<std::string> seen;
    for (const auto& e : journal)
        if (e.find("active") != std::string::npos || e.find("focus") != std::string::npos)
            seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"first active", "first setfocus", "first inactive", "second active",
                                              "first killfocus", "second setfocus"}));
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(WindowTest, MaximisingTakesTheWorkAreaAndRestoringGivesTheRectangleBack)
{
    CWnd w;
    w.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW, 40, 30, 200, 100, nullptr, nullptr);
    w.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(w.IsZoomed());
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(0, 0, GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)));
    w.ShowWindow(SW_RESTORE);
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(40, 30, 240, 130));
    w.DestroyWindow();
}

} // namespace
