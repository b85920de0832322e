// Up-down controls: stepping through normal and inverted ranges, what each
// step tells the parent and whether it may refuse, the buddy's text both
// ways, placement beside the buddy, its arrow keys and the dialog template.
#include "UiTest.h"
#include "controls_ids.h"

#include <climits>
#include <vector>

namespace {

struct Event {
    UINT message; // WM_NOTIFY for UDN_DELTAPOS, else the scroll message
    int code;     // the scroll code; the step for UDN_DELTAPOS
    int pos;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << (e.message == WM_NOTIFY ? "delta" : e.message == WM_VSCROLL ? "V" : "H") << "{" << e.code << ", "
              << e.pos << "}";
}

Event Delta(int pos, int step)
{
    return {WM_NOTIFY, step, pos};
}
Event Thumb(int pos, UINT message = WM_VSCROLL)
{
    return {message, SB_THUMBPOSITION, pos};
}
Event End(int pos, UINT message = WM_VSCROLL)
{
    return {message, SB_ENDSCROLL, pos};
}

// Records what its up-downs tell it, and may refuse their steps.
class Owner : public CWnd {
public:
    std::vector<Event> events;
    bool refuse = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            EXPECT_EQ(change->hdr.code, static_cast<UINT>(UDN_DELTAPOS));
            EXPECT_EQ(change->hdr.idFrom, wParam);
            events.push_back(Delta(change->iPos, change->iDelta));
            return refuse ? 1 : 0;
        }
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            events.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A 16x20 up-down: the upper arrow above y 10, or the right one from x 8.
class UpDownTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 30), &owner, 100));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        UiTest::TearDown();
    }

    void Make(DWORD style, CRect rect = CRect(150, 10, 166, 30))
    {
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, rect, &owner, 200));
    }
    static void ClickUp(CSpinButtonCtrl& s, bool up = true)
    {
        CRect r;
        s.GetClientRect(&r);
        const bool horizontal = (s.GetStyle() & UDS_HORZ) != 0;
        const LPARAM at = horizontal ? MAKELPARAM(up ? r.right - 2 : 2, r.Height() / 2)
                                     : MAKELPARAM(r.Width() / 2, up ? 2 : r.bottom - 2);
        s.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        s.SendMessage(WM_LBUTTONUP, 0, at);
    }
    static void ClickDown(CSpinButtonCtrl& s) { ClickUp(s, false); }
    std::string EditText() const
    {
        std::string text;
        edit.GetWindowText(text);
        return text;
    }
    static CRect RectIn(const CWnd& parent, const CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }

    Owner owner;
    CEdit edit;
    CSpinButtonCtrl spin;
};

TEST_F(UpDownTest, RangeAndPositionAnswerAsTheSystemDoes)
{
    Make(0);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 100); // the classic default: the minimum at the bottom
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(spin.GetPos(), 0);
    EXPECT_EQ(spin.SetPos(150), 0); // the previous position
    EXPECT_EQ(spin.GetPos(), 100);

    spin.SetRange(-300, 20000);
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -300);
    EXPECT_EQ(upper, 20000);
    spin.SetRange32(INT_MIN, INT_MAX);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, INT_MIN);
    EXPECT_EQ(upper, INT_MAX);
    EXPECT_EQ(spin.SetPos32(-70000), 100);
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos32(&error), -70000);
    EXPECT_FALSE(error);

    spin.SetRange(5, 1); // narrowing moves the position inside
    EXPECT_EQ(spin.GetPos(), 1);

    EXPECT_EQ(spin.GetBase(), 10u);
    EXPECT_EQ(spin.SetBase(8), 0); // only 10 and 16
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);

    // Made without an object, the control gets an up-down object.
    const HWND made = CreateWindowEx(0, UPDOWN_CLASS, nullptr, WS_CHILD, 0, 0, 16, 20, owner.m_hWnd, nullptr,
                                     nullptr, nullptr);
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandle(made)), nullptr);
}

TEST_F(UpDownTest, ClicksStepTowardsTheMaximumWithinOrAroundTheRange)
{
    const struct {
        DWORD style;
        int lower, upper, start;
        bool up;
        int clicks;
        int end;
    } cases[] = {
        {0, 0, 10, 8, true, 3, 10},
        {0, 0, 10, 2, false, 3, 0},
        {0, 10, 0, 2, true, 3, 0}, // inverted: up goes down towards the maximum
        {0, 10, 0, 8, false, 3, 10},
        {UDS_WRAP, 0, 10, 9, true, 2, 0},
        {UDS_WRAP, 0, 10, 1, false, 2, 10},
        {UDS_WRAP, 10, 0, 1, true, 2, 10},
        {UDS_HORZ, 0, 10, 5, true, 2, 7},
        {UDS_HORZ, 0, 10, 5, false, 2, 3},
        {UDS_HORZ | UDS_WRAP, -5, 5, 4, true, 2, -5},
    };
    for (const auto& c : cases) {
        Make(c.style);
        spin.SetRange(c.lower, c.upper);
        spin.SetPos(c.start);
        for (int i = 0; i < c.clicks; ++i)
            ClickUp(spin, c.up);
        EXPECT_EQ(static_cast<short>(LOWORD(spin.GetPos())), c.end)
            << c.lower << ".." << c.upper << " from " << c.start << (c.up ? " up" : " down");
        spin.DestroyWindow();
    }
}

TEST_F(UpDownTest, EachStepAsksTheParentThenTellsItAndTheReleaseEnds)
{
    Make(0);
    spin.SetRange(0, 2);
    spin.SetPos(1);
    ClickUp(spin);
    ClickUp(spin); // at the maximum: nothing to ask
    EXPECT_EQ(owner.events, (std::vector<Event>{Delta(1, 1), Thumb(2), End(2), End(2)}));

    owner.events.clear();
    owner.refuse = true;
    ClickDown(spin);
    EXPECT_EQ(owner.events, (std::vector<Event>{Delta(2, -1), End(2)}));
    EXPECT_EQ(spin.GetPos(), 2);

    // Horizontal ones tell with WM_HSCROLL.
    spin.DestroyWindow();
    Make(UDS_HORZ);
    spin.SetRange(0, 5);
    owner.refuse = false;
    owner.events.clear();
    ClickUp(spin);
    EXPECT_EQ(owner.events, (std::vector<Event>{Delta(0, 1), Thumb(1, WM_HSCROLL), End(1, WM_HSCROLL)}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(UpDownTest, AHeldArrowRepeatsUntilReleased)
{
    Make(0);
    spin.SetRange(0, 1000);
    spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 2));
    EXPECT_EQ(spin.GetPos(), 1);
    EXPECT_TRUE(winui::PumpUntil([&] { return spin.GetPos() >= 4; }, 5000));
    // Off the arrow it holds still; back on it, it goes on.
    spin.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 18));
    const int held = spin.GetPos();
    winui::PumpUntil([] { return false; }, 250);
    EXPECT_EQ(spin.GetPos(), held);
    spin.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 2));
    EXPECT_TRUE(winui::PumpUntil([&] { return spin.GetPos() > held; }, 5000));
    spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, 2));
    const int released = spin.GetPos();
    winui::PumpUntil([] { return false; }, 250);
    EXPECT_EQ(spin.GetPos(), released);
    EXPECT_EQ(owner.events.back(), End(released));
}

TEST_F(UpDownTest, TheBuddyShowsThePositionInTheBaseAndWithSeparators)
{
    const struct {
        DWORD style;
        int base;
        int pos;
        const char* text;
    } cases[] = {
        {0, 10, 1234567, "1,234,567"},
        {0, 10, -1234, "-1,234"},
        {0, 10, 999, "999"},
        {UDS_NOTHOUSANDS, 10, 1234567, "1234567"},
        {0, 16, 255, "0x00FF"},
        {0, 16, 0x12345, "0x12345"},
    };
    for (const auto& c : cases) {
        Make(UDS_SETBUDDYINT | c.style);
        spin.SetBuddy(&edit);
        spin.SetRange32(-2000000, 2000000);
        spin.SetBase(c.base);
        spin.SetPos32(c.pos);
        EXPECT_EQ(EditText(), c.text);
        spin.DestroyWindow();
    }

    // A click writes the new position; without the style the buddy keeps its text.
    Make(UDS_SETBUDDYINT);
    spin.SetBuddy(&edit);
    spin.SetRange(0, 5000);
    spin.SetPos(999);
    ClickUp(spin);
    EXPECT_EQ(EditText(), "1,000");
    spin.DestroyWindow();
    Make(0);
    spin.SetBuddy(&edit);
    spin.SetPos(3);
    ClickUp(spin);
    EXPECT_EQ(EditText(), "1,000");
}

TEST_F(UpDownTest, TheBuddysTypedTextIsThePositionWhenItIsANumberInRange)
{
    const struct {
        int base;
        const char* text;
        int pos;
        bool error;
    } cases[] = {
        {10, "42", 42, false},
        {10, "-3", -3, false},
        {10, "1,050", 1050, false},
        {10, "5000", 7, true}, // beyond the range
        {10, "4x", 7, true},
        {10, "", 7, true},
        {16, "0x1A", 26, false},
        {16, "ff", 255, false},
        {16, "0xZ", 7, true},
    };
    Make(UDS_SETBUDDYINT);
    spin.SetBuddy(&edit);
    spin.SetRange(-10, 2000);
    for (const auto& c : cases) {
        spin.SetBase(c.base);
        spin.SetPos(7);
        edit.SetWindowText(c.text);
        const DWORD answer = static_cast<DWORD>(spin.GetPos());
        EXPECT_EQ(static_cast<short>(LOWORD(answer)), c.pos) << c.text;
        EXPECT_EQ(HIWORD(answer) != 0, c.error) << c.text;
        BOOL error = FALSE;
        EXPECT_EQ(spin.GetPos32(&error), c.pos) << c.text;
        EXPECT_EQ(error != FALSE, c.error) << c.text;
    }

    // A step starts from what was typed.
    spin.SetBase(10);
    edit.SetWindowText("41");
    ClickUp(spin);
    EXPECT_EQ(EditText(), "42");
    EXPECT_EQ(owner.events.front(), Delta(41, 1));
}

TEST_F(UpDownTest, AutoBuddyTakesThePreviousControlAndAlignsOnItsEdge)
{
    const struct {
        DWORD align;
        CRect buddy, self;
    } cases[] = {
        {UDS_ALIGNRIGHT, CRect(10, 10, 94, 30), CRect(94, 10, 110, 30)},
        {UDS_ALIGNLEFT, CRect(26, 10, 110, 30), CRect(10, 10, 26, 30)},
        {0, CRect(10, 10, 110, 30), CRect(150, 40, 166, 50)},
    };
    for (const auto& c : cases) {
        edit.MoveWindow(10, 10, 100, 20);
        Make(UDS_AUTOBUDDY | c.align, CRect(150, 40, 166, 50));
        EXPECT_EQ(spin.GetBuddy(), &edit);
        EXPECT_EQ(RectIn(owner, edit), c.buddy);
        EXPECT_EQ(RectIn(owner, spin), c.self);
        spin.DestroyWindow();
    }

    // Without the style no buddy; one given later is aligned to and the previous one answered.
    Make(UDS_ALIGNRIGHT, CRect(0, 0, 0, 0));
    EXPECT_EQ(spin.GetBuddy(), nullptr);
    EXPECT_EQ(spin.SetBuddy(&edit), nullptr);
    EXPECT_EQ(RectIn(owner, spin).Width(), GetSystemMetrics(SM_CXVSCROLL)); // no width of its own
    EXPECT_EQ(RectIn(owner, spin).right, 110);
    EXPECT_EQ(spin.SetBuddy(nullptr), &edit);
}

TEST_F(UpDownTest, ArrowKeysInTheBuddyStepItOnlyWithTheStyle)
{
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS);
    spin.SetRange(0, 10);
    spin.SetPos(5);
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    edit.SendMessage(WM_KEYUP, VK_UP);
    edit.SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(EditText(), "6");
    EXPECT_EQ(owner.events, (std::vector<Event>{Delta(5, 1), Thumb(6), Delta(6, 1), Thumb(7), End(7),
                                                Delta(7, -1), Thumb(6)}));
    // Other keys stay the edit's; so do the arrows once the up-down is gone.
    edit.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(spin.GetPos(), 6);
    owner.events.clear();
    spin.DestroyWindow();
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_TRUE(owner.events.empty());

    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT);
    spin.SetRange(0, 10);
    spin.SetPos(5);
    edit.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(EditText(), "5");
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(UpDownTest, BothArrowsAreDrawnAndGreyWhenDisabled)
{
    Make(0, CRect(150, 10, 170, 50));
    // Glyph pixels in the upper and the lower button.
    auto ink = [&](int top) {
        const juce::Image image = winui::RenderWindow(owner.m_hWnd);
        const juce::Rectangle<int> button{154, top + 4, 12, 12};
        return 12 * 12 - CountPixelsUnlike(image, juce::Colours::black, button);
    };
    EXPECT_GT(ink(10), 0);
    EXPECT_GT(ink(30), 0);
    EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(owner.m_hWnd), OutputPath("updown.png")));
    spin.EnableWindow(FALSE);
    EXPECT_EQ(ink(10), 0);
    EXPECT_EQ(ink(30), 0);
    spin.SetPos(50);
    ClickUp(spin);
    EXPECT_EQ(spin.GetPos(), 50);
}

// From the template: the up-down after its edit takes it as buddy.
class SpinDialog : public CDialog {
public:
    SpinDialog() : CDialog(IDD_SPIN) {}
    int changes = 0;

protected:
    afx_msg void OnEditChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SpinDialog, CDialog)
ON_EN_CHANGE(IDC_SPIN_EDIT, &SpinDialog::OnEditChange)
END_MESSAGE_MAP()

TEST_F(UpDownTest, ATemplatesUpDownBuddiesTheEditBeforeIt)
{
    SpinDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SPIN));
    auto* updown = dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_SPIN));
    ASSERT_NE(updown, nullptr);
    CWnd* buddy = dialog.GetDlgItem(IDC_SPIN_EDIT);
    EXPECT_EQ(updown->GetBuddy(), buddy);
    const CRect b = RectIn(dialog, *buddy), s = RectIn(dialog, *updown);
    EXPECT_EQ(s.left, b.right);
    EXPECT_EQ(s.top, b.top);
    EXPECT_EQ(s.Height(), b.Height());

    updown->SetRange(0, 32767);
    dialog.SetDlgItemInt(IDC_SPIN_EDIT, 12344, FALSE);
    dialog.changes = 0;
    ClickUp(*updown);
    EXPECT_EQ(dialog.GetDlgItemInt(IDC_SPIN_EDIT, nullptr, FALSE), 12345u); // no separators
    EXPECT_EQ(dialog.changes, 1);

    // The dialog leaves the arrow keys to the edit, where they step it.
    buddy->SetFocus();
    MSG down{buddy->m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_FALSE(IsDialogMessage(dialog.m_hWnd, &down));
    DispatchMessage(&down);
    EXPECT_EQ(updown->GetPos32(), 12344);
    EXPECT_EQ(::GetFocus(), buddy->m_hWnd);
    dialog.DestroyWindow();
}

} // namespace
