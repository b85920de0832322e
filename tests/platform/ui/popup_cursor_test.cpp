// Context menus chosen by a script, and the cursor calls.
#include "UiTest.h"
#include "sample_ids.h"

namespace {

class PopupOwner : public CWnd {
public:
    std::vector<UINT> commands;
    int menuLoops = 0;

protected:
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT, BOOL)
    {
        popup->EnableMenuItem(11, MF_BYCOMMAND | MF_GRAYED);
        popup->CheckMenuItem(10, MF_BYCOMMAND | MF_CHECKED);
    }
    afx_msg void OnEnterMenuLoop(BOOL isPopup) { menuLoops += isPopup ? 1 : 100; }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PopupOwner, CWnd)
ON_WM_INITMENUPOPUP()
ON_WM_ENTERMENULOOP()
END_MESSAGE_MAP()

class PopupTest : public UiTest {
protected:
    void SetUp() override
    {
        owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 10, "Loud");
        menu.AppendMenu(MF_STRING, 11, "Greyed by its owner");
        menu.AppendMenu(MF_SEPARATOR);
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING, 20, "Deep");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.m_hMenu), "More");
    }
    void TearDown() override
    {
        winui::SetPopupMenuResponder(nullptr);
        owner.DestroyWindow();
        UiTest::TearDown();
    }
    PopupOwner owner;
    CMenu menu, sub;
};

TEST_F(PopupTest, TheScriptedChoiceComesBackOrReachesTheOwner)
{
    UINT seenState = 0;
    winui::SetPopupMenuResponder([&](const winui::PopupMenuRequest& r) -> UINT {
        EXPECT_EQ(r.owner, owner.m_hWnd);
        EXPECT_EQ(r.point.x, 40);
        seenState = GetMenuState(r.menu, 10, MF_BYCOMMAND);
        return 20;
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 40, 50, &owner), 20);
    EXPECT_TRUE(seenState & MF_CHECKED); // the owner's update came first
    EXPECT_EQ(owner.menuLoops, 1);
    Pump();
    EXPECT_TRUE(owner.commands.empty()); // TPM_RETURNCMD sends nothing

    winui::SetPopupMenuResponder([](const winui::PopupMenuRequest&) -> UINT { return 10; });
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    Pump();
    EXPECT_EQ(owner.commands, std::vector<UINT>{10});
}

TEST_F(PopupTest, GreyedMissingOrNoChoiceDismisses)
{
    for (UINT choice : {11u, 99u, 0u}) {
        winui::SetPopupMenuResponder([choice](const winui::PopupMenuRequest&) { return choice; });
        EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0) << choice;
        EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, &owner)) << choice;
    }
    winui::SetPopupMenuResponder(nullptr);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0); // nobody to choose headless
    Pump();
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_FALSE(TrackPopupMenu(menu.m_hMenu, 0, 0, 0, 0, nullptr, nullptr)); // no owner
}

TEST(CursorTest, StandardCursorsAndNestedWaits)
{
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR sizeWe = LoadCursor(nullptr, IDC_SIZEWE);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(sizeWe, nullptr);
    EXPECT_NE(arrow, sizeWe);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(31000)), nullptr);
    EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), IDC_ARROW), nullptr);

    const HCURSOR before = SetCursor(sizeWe);
    EXPECT_EQ(GetCursor(), sizeWe);
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        {
            CWaitCursor inner;
        }
        EXPECT_TRUE(AfxWaitCursorShown()); // the outer wait still runs
        SetCursor(arrow);
        outer.Restore();
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    }
    EXPECT_FALSE(AfxWaitCursorShown());
    EXPECT_EQ(GetCursor(), arrow);
    AfxEndWaitCursor(); // one too many does not go negative
    AfxBeginWaitCursor();
    EXPECT_TRUE(AfxWaitCursorShown());
    AfxEndWaitCursor();
    SetCursor(before);
}

} // namespace

// A window of a registered class takes the class's pointer and background;
// a right-button release asks the window for its context menu.
class ClassWindow : public CWnd {
public:
    std::vector<POINT> menuAt;

protected:
    afx_msg void OnContextMenu(CWnd*, CPoint point) { menuAt.push_back(point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClassWindow, CWnd)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

TEST_F(UiTest, RegisteredClassesGiveTheirPointerAndBackground)
{
    const LPCSTR cross = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_CROSS), nullptr);
    EXPECT_STREQ(cross, AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_CROSS), nullptr));
    const LPCSTR plain = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_STRNE(cross, plain);

    ClassWindow a, b;
    ASSERT_TRUE(a.CreateEx(0, cross, "a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(b.CreateEx(0, plain, "b", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_TRUE(a.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(a.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
    // Without a class pointer the window leaves the shape alone.
    EXPECT_FALSE(b.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(b.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));

    // No brush: the background is left for the paint.
    CClientDC dc(&a);
    EXPECT_EQ(a.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0), 0);
    CClientDC dcB(&b);
    EXPECT_EQ(b.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dcB.m_hDC), 0), 1);

    b.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 20));
    ASSERT_EQ(b.menuAt.size(), 1u);
    POINT screen{10, 20};
    ClientToScreen(b.m_hWnd, &screen);
    EXPECT_EQ(b.menuAt[0].x, screen.x);
    EXPECT_EQ(b.menuAt[0].y, screen.y);
    a.DestroyWindow();
    b.DestroyWindow();
}

TEST_F(UiTest, RegisteredClassesGiveTheirIconUntilAWindowSetsItsOwn)
{
    const HICON icon = ::LoadIcon(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
    const HICON other = ::LoadIcon(nullptr, MAKEINTRESOURCE(IDB_SAMPLE));
    ASSERT_TRUE(icon && other);
    WNDCLASS named;
    named.lpszClassName = "IconTestClass";
    named.hIcon = icon;
    ASSERT_TRUE(AfxRegisterClass(&named));
    const LPCSTR byAttributes = AfxRegisterWndClass(0, nullptr, nullptr, icon);
    EXPECT_STRNE(byAttributes, AfxRegisterWndClass(0, nullptr, nullptr, other));
    for (LPCSTR className : {static_cast<LPCSTR>("IconTestClass"), byAttributes}) {
        CWnd w;
        ASSERT_TRUE(w.CreateEx(0, className, "w", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        EXPECT_EQ(w.GetIcon(TRUE), icon) << className;
        EXPECT_EQ(w.GetIcon(FALSE), icon) << className;
        EXPECT_EQ(w.SetIcon(other, FALSE), icon) << "the previous small icon";
        EXPECT_EQ(w.GetIcon(FALSE), other);
        EXPECT_EQ(w.GetIcon(TRUE), icon) << "the big one stays";
        EXPECT_EQ(reinterpret_cast<HICON>(w.SendMessage(WM_GETICON, ICON_SMALL2)), other);
        w.DestroyWindow();
    }
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_EQ(plain.GetIcon(TRUE), nullptr);
    plain.DestroyWindow();
}
