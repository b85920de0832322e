// Message boxes: a modal dialog with the text and the type's buttons; the
// result is the id of the button pressed. A responder of the session answers
// instead when one is set; without one and without a display there is nobody
// to answer, and the box fails (0) as the system's does, unless an observer
// looks at the box. The box is laid out from its measured text and labels.
#include "Session.h"

#include "winui/Controls.h"
#include "winui/Dc.h"
#include "winui/Dialog.h"
#include "winui/Session.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace winui {
namespace {

std::mutex responderMutex;
MessageBoxResponder responder;
MessageBoxObserver observer;

MessageBoxObserver Observer()
{
    std::lock_guard lock(responderMutex);
    return observer;
}

std::string WithoutMnemonic(const char* label)
{
    std::string text;
    for (const char* c = label; *c; ++c)
        if (*c != '&')
            text += *c;
    return text;
}

struct ButtonKind {
    int id;
    const char* english;
    const char* japanese;
};

std::vector<ButtonKind> ButtonsOf(UINT type)
{
    static const ButtonKind ok{IDOK, "OK", "OK"}, cancel{IDCANCEL, "Cancel", "キャンセル"},
        yes{IDYES, "&Yes", "はい(&Y)"}, no{IDNO, "&No", "いいえ(&N)"}, abort{IDABORT, "&Abort", "中止(&A)"},
        retry{IDRETRY, "&Retry", "再試行(&R)"}, ignore{IDIGNORE, "&Ignore", "無視(&I)"};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {ok, cancel};
    case MB_ABORTRETRYIGNORE:
        return {abort, retry, ignore};
    case MB_YESNOCANCEL:
        return {yes, no, cancel};
    case MB_YESNO:
        return {yes, no};
    case MB_RETRYCANCEL:
        return {retry, cancel};
    default:
        return {ok};
    }
}

class MessageBoxDialog : public CDialog {
public:
    MessageBoxDialog(const MessageBoxRequest& request, CWnd* owner) : request_(request), buttons_(ButtonsOf(request.type))
    {
        tpl_ = res::Dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                           0,
                           0,
                           0,
                           160,
                           60,
                           request_.caption.c_str(),
                           nullptr,
                           0,
                           9,
                           FW_NORMAL,
                           0,
                           "Segoe UI",
                           nullptr,
                           0};
        InitModalIndirect(&tpl_, owner);
    }

    BOOL OnInitDialog() override
    {
        const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
        constexpr int margin = 12, gap = 8, maxText = 420, minButtonWidth = 80, minButtonHeight = 24;
        constexpr int buttonPadX = 12, buttonPadY = 6;
        RECT text{0, 0, maxText, 0};
        int buttonWidth = minButtonWidth, buttonHeight = minButtonHeight;
        {
            CClientDC dc(this);
            CFont* font = GetFont();
            CFont* old = font ? dc.SelectObject(font) : nullptr;
            dc.DrawText(request_.text, &text, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
            for (const ButtonKind& kind : buttons_) {
                const CSize label = dc.GetTextExtent(WithoutMnemonic(japanese ? kind.japanese : kind.english));
                buttonWidth = std::max(buttonWidth, static_cast<int>(label.cx) + 2 * buttonPadX);
                buttonHeight = std::max(buttonHeight, static_cast<int>(label.cy) + 2 * buttonPadY);
            }
            if (old)
                dc.SelectObject(old);
        }
        const int count = static_cast<int>(buttons_.size());
        const int buttonsWidth = count * buttonWidth + (count - 1) * gap;
        const int width = std::max({static_cast<int>(text.right) + 2 * margin, buttonsWidth + 2 * margin, 200});
        const int height = margin + static_cast<int>(text.bottom) + margin + buttonHeight + margin;

        label_.Create(request_.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                      CRect(margin, margin, margin + static_cast<int>(text.right), margin + static_cast<int>(text.bottom)),
                      this);
        label_.SetFont(GetFont(), FALSE);
        const UINT defaultIndex = (request_.type & MB_DEFMASK) >> 8;
        int x = width - margin - buttonsWidth;
        const int y = height - margin - buttonHeight;
        for (int i = 0; i < count; ++i) {
            const bool isDefault = static_cast<UINT>(i) == std::min<UINT>(defaultIndex, static_cast<UINT>(count - 1));
            const ButtonKind& kind = buttons_[static_cast<size_t>(i)];
            auto button = std::make_unique<CButton>();
            button->Create(japanese ? kind.japanese : kind.english,
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                           CRect(x, y, x + buttonWidth, y + buttonHeight), this, static_cast<UINT>(kind.id));
            button->SetFont(GetFont(), FALSE);
            if (isDefault) {
                SetDefID(static_cast<UINT>(kind.id));
                button->SetFocus();
            }
            x += buttonWidth + gap;
            controls_.push_back(std::move(button));
        }
        // The sizes above are of the client area; the caption and the frame come on top.
        CRect outer, inner;
        GetWindowRect(&outer);
        GetClientRect(&inner);
        SetWindowPos(nullptr, 0, 0, width + outer.Width() - inner.Width(), height + outer.Height() - inner.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CenterWindow();
        if (MessageBoxObserver observe = Observer())
            observe(m_hWnd);
        return FALSE; // the default button has the focus
    }

    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        int id = LOWORD(wParam);
        if (id == IDCANCEL && !Has(IDCANCEL)) {
            // Escape and Close answer No where there is one, OK in a box with
            // OK alone, and nothing otherwise.
            if (Has(IDNO))
                id = IDNO;
            else if (buttons_.size() == 1 && buttons_[0].id == IDOK)
                id = IDOK;
            else
                return TRUE;
        }
        if (Has(id))
            EndDialog(id);
        return TRUE;
    }

private:
    bool Has(int id) const
    {
        for (const ButtonKind& b : buttons_)
            if (b.id == id)
                return true;
        return false;
    }

    MessageBoxRequest request_;
    std::vector<ButtonKind> buttons_;
    res::Dialog tpl_{};
    CStatic label_;
    std::vector<std::unique_ptr<CButton>> controls_;
};

} // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder next)
{
    std::lock_guard lock(responderMutex);
    return std::exchange(responder, std::move(next));
}

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver next)
{
    std::lock_guard lock(responderMutex);
    return std::exchange(observer, std::move(next));
}

} // namespace winui

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    using namespace winui;
    const MessageBoxRequest request{hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType};
    MessageBoxResponder answer;
    {
        std::lock_guard lock(responderMutex);
        answer = responder;
    }
    if (answer)
        return answer(request);
    if (detail::Headless() && !Observer()) {
        std::fprintf(stderr, "message box without a display: %s: %s\n", request.caption.c_str(), request.text.c_str());
        return 0;
    }
    CWnd* owner = hWnd ? CWnd::FromHandle(hWnd) : CWnd::GetActiveWindow();
    MessageBoxDialog box(request, owner);
    const INT_PTR result = box.DoModal();
    return result < 0 ? 0 : static_cast<int>(result);
}
