// Buttons: push buttons, check boxes, radio buttons and group boxes on JUCE
// buttons; owner-drawn buttons painted by their parent (WM_DRAWITEM). A click
// (by the mouse, a key or BM_CLICK) updates the check state of the automatic
// kinds and then sends BN_CLICKED to the parent before it returns.
#include "ControlClasses.h"
#include "ControlSupport.h"
#include "../Messages.h"
#include "../TextLayout.h"

#include "winui/Controls.h"
#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

DWORD Kind(DWORD style)
{
    return style & BS_TYPEMASK;
}

bool IsCheckKind(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
           kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadioKind(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

juce::String Caption(const WindowRecord& w)
{
    return StripPrefixes(juce::String::fromUTF8(w.text.c_str()));
}

// The siblings of a control that form its group: from the last WS_GROUP at or
// before it up to the next WS_GROUP.
std::vector<HWND> GroupOf(const WindowRecord& w)
{
    std::vector<HWND> group;
    RecordPtr parent = FindWindowRecord(w.parent);
    if (!parent)
        return group;
    for (HWND h : parent->children) {
        RecordPtr c = FindWindowRecord(h);
        if (!c)
            continue;
        if (c->style & WS_GROUP) {
            if (std::find(group.begin(), group.end(), w.hwnd) != group.end())
                break;
            group.clear();
        }
        group.push_back(h);
    }
    return group;
}

class ButtonClass : public WindowClass {
public:
    explicit ButtonClass(DWORD style) : kind_(Kind(style)) {}

    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CButton>(); }
    bool PaintsSurface() const override { return kind_ == BS_OWNERDRAW; }
    int BackgroundColour() const override { return COLOR_BTNFACE; }
    bool WidgetTakesKeys() const override { return widget_ != nullptr; }
    // A group box frames the controls inside it; clicks go through to them.
    bool TakesMouseAt(int, int) const override { return kind_ != BS_GROUPBOX; }

    void Attach(WindowRecord& w) override
    {
        const HWND hwnd = w.hwnd;
        if (kind_ == BS_GROUPBOX) {
            widget_ = std::make_unique<GroupWidget>(hwnd);
        } else if (IsCheckKind(kind_)) {
            auto toggle = std::make_unique<KeyRouted<juce::ToggleButton>>(hwnd);
            toggle->setClickingTogglesState(false);
            toggle->setRadioGroupId(0);
            toggle->onClick = [hwnd] { ::SendMessage(hwnd, BM_CLICK, 0, 0); };
            widget_ = std::move(toggle);
        } else if (kind_ != BS_OWNERDRAW) {
            auto push = std::make_unique<KeyRouted<juce::TextButton>>(hwnd);
            push->onClick = [hwnd] { ::SendMessage(hwnd, BM_CLICK, 0, 0); };
            widget_ = std::move(push);
        }
        if (widget_) {
            widget_->setName(Caption(w));
            w.client->addAndMakeVisible(widget_.get());
            Sync(w);
        }
    }

    void Layout(WindowRecord& w) override
    {
        if (widget_)
            FillClient(w, *widget_);
    }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BM_CLICK:
            if (IsWindowEnabled(w.hwnd))
                Click(w);
            return 0;
        case BM_GETCHECK:
            return IsCheckKind(kind_) ? check_ : BST_UNCHECKED;
        case BM_SETCHECK:
            if (IsCheckKind(kind_)) {
                check_ = static_cast<int>(wParam) == BST_INDETERMINATE && (kind_ == BS_3STATE || kind_ == BS_AUTO3STATE)
                             ? BST_INDETERMINATE
                             : (wParam ? BST_CHECKED : BST_UNCHECKED);
                Sync(w);
            }
            return 0;
        case BM_GETSTATE:
            return (IsCheckKind(kind_) ? check_ : 0) | (pushed_ ? BST_PUSHED : 0) |
                   (GetFocus() == w.hwnd ? BST_FOCUS : 0);
        case BM_SETSTATE:
            pushed_ = wParam != 0;
            Sync(w);
            return 0;
        case BM_SETSTYLE:
            w.style = (w.style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
            if (Kind(w.style) == BS_DEFPUSHBUTTON || Kind(w.style) == BS_PUSHBUTTON)
                kind_ = Kind(w.style);
            Sync(w);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (kind_ == BS_DEFPUSHBUTTON   ? DLGC_DEFPUSHBUTTON
                                  : kind_ == BS_PUSHBUTTON    ? DLGC_UNDEFPUSHBUTTON
                                  : IsRadioKind(kind_)        ? DLGC_RADIOBUTTON
                                  : kind_ == BS_GROUPBOX      ? DLGC_STATIC
                                                              : 0);
        case WM_SETTEXT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            Sync(w);
            return r;
        }
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            Sync(w);
            return r;
        }
        case WM_SETFOCUS:
            if (widget_ && widget_->isShowing())
                widget_->grabKeyboardFocus();
            if (w.style & BS_NOTIFY)
                NotifyParent(w, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (w.style & BS_NOTIFY)
                NotifyParent(w, BN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
        case WM_CHAR:
            // Space clicks the button, as the JUCE widget does too.
            if (widget_) {
                w.keyToWidget = true;
                return 0;
            }
            if (message == WM_KEYDOWN && wParam == VK_SPACE)
                Click(w);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (kind_ == BS_OWNERDRAW)
                Track(w, message, lParam);
            return 0;
        case WM_PAINT:
            if (kind_ == BS_OWNERDRAW) {
                PaintOwnerDrawn(w);
                return 0;
            }
            return DefaultProc(w, message, wParam, lParam);
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    class GroupWidget : public juce::GroupComponent, public ControlWidget {
    public:
        explicit GroupWidget(HWND hwnd) : ControlWidget(hwnd) { setInterceptsMouseClicks(false, false); }
    };

    void Click(WindowRecord& w)
    {
        if (kind_ == BS_AUTOCHECKBOX)
            check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        else if (kind_ == BS_AUTO3STATE)
            check_ = (check_ + 1) % 3;
        else if (kind_ == BS_AUTORADIOBUTTON) {
            for (HWND other : GroupOf(w))
                if (RecordPtr o = FindWindowRecord(other); o && other != w.hwnd && Kind(o->style) == BS_AUTORADIOBUTTON)
                    ::SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            check_ = BST_CHECKED;
        }
        Sync(w);
        NotifyParent(w, BN_CLICKED);
    }

    void Sync(WindowRecord& w)
    {
        if (!widget_)
            return;
        widget_->setName(Caption(w));
        if (auto* button = dynamic_cast<juce::Button*>(widget_.get())) {
            button->setButtonText(Caption(w));
            button->setToggleState(check_ == BST_CHECKED, juce::dontSendNotification);
            button->setState(pushed_ ? juce::Button::buttonDown : juce::Button::buttonNormal);
            if (auto* push = dynamic_cast<juce::TextButton*>(button))
                push->setConnectedEdges(0);
        } else if (auto* group = dynamic_cast<juce::GroupComponent*>(widget_.get())) {
            group->setText(Caption(w));
        }
        widget_->repaint();
    }

    void Track(WindowRecord& w, UINT message, LPARAM lParam)
    {
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const RECT client = ClientRectOf(w);
        const bool inside = PtInRect(&client, p) != FALSE;
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            ::SetCapture(w.hwnd);
            ::SetFocus(w.hwnd);
            tracking_ = true;
        }
        if (!tracking_)
            return;
        const bool wasPushed = pushed_;
        pushed_ = inside && message != WM_LBUTTONUP;
        if (pushed_ != wasPushed)
            ::InvalidateRect(w.hwnd, nullptr, FALSE);
        if (message == WM_LBUTTONUP) {
            tracking_ = false;
            ::ReleaseCapture();
            if (inside)
                Click(w);
        }
    }

    void PaintOwnerDrawn(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        UINT state = 0;
        if (pushed_)
            state |= ODS_SELECTED;
        if (!IsWindowEnabled(w.hwnd))
            state |= ODS_DISABLED;
        if (GetFocus() == w.hwnd)
            state |= ODS_FOCUS;
        DRAWITEMSTRUCT item{ODT_BUTTON, w.id, 0, ODA_DRAWENTIRE, state, w.hwnd, dc, ClientRectOf(w), 0};
        ::SendMessage(w.parent, WM_DRAWITEM, w.id, reinterpret_cast<LPARAM>(&item));
        EndPaint(w.hwnd, &ps);
    }

    DWORD kind_;
    int check_ = BST_UNCHECKED;
    bool pushed_ = false;
    bool tracking_ = false;
    std::unique_ptr<juce::Component> widget_;
};

} // namespace

std::unique_ptr<WindowClass> MakeButtonClass(DWORD style)
{
    return std::make_unique<ButtonClass>(style);
}

} // namespace winui::detail
