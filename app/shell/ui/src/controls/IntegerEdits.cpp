#include "shellui/NumericEdits.h"

#include "NumericTyping.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

using namespace numeric_typing;

IMPLEMENT_DYNCREATE(CNormalNumEdit, CEdit)
IMPLEMENT_DYNCREATE(CNormalLonglongNumEdit, CNormalNumEdit)

namespace {

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

} // namespace

BOOL CNormalNumEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL clientEdge,
                            BOOL negativeAllowed)
{
    m_negativeAllowed = negativeAllowed;
    if (clientEdge)
        return CreateEx(WS_EX_CLIENTEDGE, "edit", nullptr, dwStyle, rect, pParentWnd, nID);
    return CEdit::Create(dwStyle, rect, pParentWnd, nID);
}

void CNormalNumEdit::SetRange(int minimum, int maximum)
{
    if (minimum < maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
}

void CNormalNumEdit::SetValue(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", std::clamp(value, m_minimum, m_maximum));
    SetWindowText(text);
}

std::int64_t CNormalNumEdit::ReadShown() const
{
    const long long value = std::strtoll(ShownText(*this, 16).c_str(), nullptr, 10);
    return std::clamp<long long>(value, INT32_MIN, INT32_MAX);
}

void CNormalNumEdit::SetShown(std::int64_t value)
{
    SetValue(static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
}

void CNormalNumEdit::Commit()
{
    SetShown(ReadShown());
    SendChangeToParent(*this);
}

BOOL CNormalNumEdit::PreTranslateMessage(MSG* pMsg)
{
    return DispatchOwnKeys(*this, pMsg) || CEdit::PreTranslateMessage(pMsg);
}

LRESULT CNormalNumEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR: {
        const UINT c = static_cast<UINT>(wParam);
        if (c == '\r' || c == 27)
            return 0;
        if (IsNumberCharacter(c, m_negativeAllowed))
            TypeCharacter(*this, c);
        SendChangeToParent(*this);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
            Commit();
            SendToParent(*this, UWM_EDIT_ENTER);
            return 0;
        case VK_ESCAPE: SendToParent(*this, UWM_EDIT_CANCEL); return 0;
        case VK_UP:
        case VK_DOWN:
            SetShown(SaturatingAdd(ReadShown(), wParam == VK_UP ? Step() : -Step()));
            SendChangeToParent(*this);
            return 0;
        default: break;
        }
        break;
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (::IsWindow(m_hWnd))
            Commit();
        return result;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CNormalLonglongNumEdit::SetValue(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, std::clamp(value, m_minimum, m_maximum));
    SetWindowText(text);
}

std::int64_t CNormalLonglongNumEdit::ReadShown() const
{
    return std::strtoll(ShownText(*this, 32).c_str(), nullptr, 10);
}
