// Message maps and command routing: entries reach their handlers with the
// message unpacked, derived maps come before their bases, and commands from
// menus and accelerators run only while their update handler allows.
#include "UiTest.h"

#include <vector>

namespace {

constexpr UINT kPrivate = WM_USER + 7;
constexpr UINT kShared = 0x0840;
constexpr UINT kCommand = 33000;
constexpr UINT kRangeFirst = 33010;
constexpr UINT kRangeLast = 33019;
constexpr UINT kDeclined = 33030;

class BaseWnd : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        calls.emplace_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg LRESULT OnShared(WPARAM wParam, LPARAM lParam)
    {
        calls.emplace_back("base shared");
        return static_cast<LRESULT>(wParam + lParam);
    }
    afx_msg void OnDeclinedBase() { calls.emplace_back("base declined"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_WM_SIZE()
ON_MESSAGE(kShared, &BaseWnd::OnShared)
ON_COMMAND(kDeclined, &BaseWnd::OnDeclinedBase)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    bool enabled = true;

protected:
    afx_msg LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        calls.emplace_back("private " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 42;
    }
    afx_msg LRESULT OnShared(WPARAM, LPARAM)
    {
        calls.emplace_back("derived shared");
        return 7;
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        calls.emplace_back("down " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    afx_msg void OnCommandX() { calls.emplace_back("command"); }
    afx_msg void OnUpdateCommandX(CCmdUI* ui) { ui->Enable(enabled); }
    afx_msg void OnRange(UINT id) { calls.emplace_back("range " + std::to_string(id)); }
    afx_msg BOOL OnDeclined(UINT)
    {
        calls.emplace_back("derived declined");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_MESSAGE(kPrivate, &DerivedWnd::OnPrivate)
ON_MESSAGE(kShared, &DerivedWnd::OnShared)
ON_WM_LBUTTONDOWN()
ON_COMMAND(kCommand, &DerivedWnd::OnCommandX)
ON_UPDATE_COMMAND_UI(kCommand, &DerivedWnd::OnUpdateCommandX)
ON_COMMAND_RANGE(kRangeFirst, kRangeLast, &DerivedWnd::OnRange)
ON_COMMAND_EX(kDeclined, &DerivedWnd::OnDeclined)
END_MESSAGE_MAP()

class MessageMapTest : public UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr)); }
    void TearDown() override
    {
        wnd.DestroyWindow();
        UiTest::TearDown();
    }
    DerivedWnd wnd;
};

TEST_F(MessageMapTest, SendMessageRunsTheHandlerBeforeItReturns)
{
    wnd.calls.clear();
    EXPECT_EQ(wnd.SendMessage(kPrivate, 3, 4), 42);
    ASSERT_EQ(wnd.calls.size(), 1u);
    EXPECT_EQ(wnd.calls[0], "private 3 4");
}

TEST_F(MessageMapTest, DerivedEntriesComeFirstAndBasesCatchTheRest)
{
    wnd.calls.clear();
    EXPECT_EQ(wnd.SendMessage(kShared, 1, 2), 7);
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 240));
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived shared", "base size 2 320x240"}));
}

TEST_F(MessageMapTest, MouseMessagesArriveUnpacked)
{
    wnd.calls.clear();
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 17));
    ASSERT_EQ(wnd.calls.size(), 1u);
    EXPECT_EQ(wnd.calls[0], "down 5 -5,17");
}

TEST_F(MessageMapTest, CommandsRouteByIdAndRange)
{
    wnd.calls.clear();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kRangeFirst + 3, 1), 0);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kRangeLast + 1, 0), 0); // nobody's
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"command", "range 33013"}));
}

TEST_F(MessageMapTest, AMenuCommandThatItsUpdateHandlerDisablesDoesNotRun)
{
    wnd.calls.clear();
    wnd.enabled = false;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCommand, 0), 0);
    EXPECT_TRUE(wnd.calls.empty());
    wnd.enabled = true;
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCommand, 1), 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"command"}));
}

TEST_F(MessageMapTest, AHandlerThatDeclinesLetsTheNextOneRun)
{
    wnd.calls.clear();
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kDeclined, 0), 0);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"derived declined", "base declined"}));
}

TEST_F(MessageMapTest, UnhandledMessagesGetTheWindowClassHandling)
{
    wnd.SetWindowText("changed");
    std::string text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "changed");
    EXPECT_EQ(wnd.SendMessage(WM_USER + 99), 0);
}

constexpr UINT kNotifyCode = static_cast<UINT>(-12);

class NotifyParent : public CWnd {
public:
    std::vector<std::string> notes;

protected:
    afx_msg void OnChildNote(NMHDR* header, LRESULT* result)
    {
        notes.push_back("note from " + std::to_string(header->idFrom));
        *result = 5;
    }
    afx_msg void OnRangeNote(UINT id, NMHDR*, LRESULT* result)
    {
        notes.push_back("range note " + std::to_string(id));
        *result = 6;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifyParent, CWnd)
ON_NOTIFY(kNotifyCode, 10, &NotifyParent::OnChildNote)
ON_NOTIFY_RANGE(kNotifyCode, 20, 29, &NotifyParent::OnRangeNote)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, NotificationsReachTheirHandlerWithTheirRecordAndAnswer)
{
    NotifyParent parent;
    parent.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    NMHDR header{wnd.m_hWnd, 10, kNotifyCode};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 10, reinterpret_cast<LPARAM>(&header)), 5);
    header.idFrom = 23;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 23, reinterpret_cast<LPARAM>(&header)), 6);
    header.code = kNotifyCode - 1; // another notification: nobody's
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 23, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_EQ(parent.notes, (std::vector<std::string>{"note from 10", "range note 23"}));
    parent.DestroyWindow();
}

TEST(RuntimeClass, KindsFollowTheClassTree)
{
    CButton button;
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(button.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_STREQ(button.GetRuntimeClass()->m_lpszClassName, "CButton");
}

} // namespace

namespace {

// A child that handles the notifications it sends, when it chooses to.
class SelfNotifyingChild : public CWnd {
public:
    bool takes = true;
    std::vector<UINT> heard;

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        heard.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        *pResult = 42;
        return message == WM_NOTIFY && takes;
    }
};

class NotifiedParent : public CWnd {
public:
    std::vector<UINT> heard;

protected:
    afx_msg void OnChildEvent(NMHDR* header, LRESULT* result)
    {
        heard.push_back(header->code);
        *result = 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedParent, CWnd)
ON_NOTIFY(1234u, 5, &NotifiedParent::OnChildEvent)
END_MESSAGE_MAP()

TEST_F(UiTest, AChildsNotificationReachesTheChildFirstAndTheParentOnlyWhenTheChildLeavesIt)
{
    NotifiedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    SelfNotifyingChild child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &parent, 5));
    NMHDR note{child.m_hWnd, 5, 1234u};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&note)), 42);
    EXPECT_TRUE(parent.heard.empty());
    child.takes = false;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&note)), 7);
    EXPECT_EQ(parent.heard, std::vector<UINT>{1234u});
    EXPECT_EQ(child.heard, (std::vector<UINT>{1234u, 1234u}));
    parent.DestroyWindow();
}

} // namespace
