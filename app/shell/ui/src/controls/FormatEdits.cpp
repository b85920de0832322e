#include "shellui/NumericEdits.h"

#include "NumericTyping.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace numeric_typing;

IMPLEMENT_DYNCREATE(CFormatEdit, CEdit)
IMPLEMENT_DYNCREATE(CFloatEdit, CFormatEdit)
IMPLEMENT_DYNCREATE(CFloatEdit2, CFormatEdit)
IMPLEMENT_DYNCREATE(CNormalFloatEdit, CFormatEdit)
IMPLEMENT_DYNCREATE(CNormalFloatEdit2, CFormatEdit)

namespace {

constexpr int kShownCapacity = 318;

// The stored integer of a shown value. A nudge of 1e-9 keeps a decimal like
// 0.29 from storing 28 where its binary form falls just short of 29.
long long StoredInteger(double value, double factor)
{
    const double scaled = value * factor;
    return static_cast<long long>(std::trunc(scaled + (scaled >= 0 ? 1e-9 : -1e-9)));
}

std::string Formatted(const char* format, double value)
{
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

CFormatEdit::CFormatEdit() : CFormatEdit("%.1fmm", 1.0, 1.0, Typing::StoreQuietly) {}

CFormatEdit::CFormatEdit(const char* format, double factor, double step, Typing typing)
    : m_format(format), m_factor(factor), m_maximum(DBL_MAX), m_minimum(-DBL_MAX), m_step(step), m_typing(typing)
{
}

CFloatEdit::CFloatEdit() : CFormatEdit("%.1f", 1.0, 1.0, Typing::PostEachChar) {}
CFloatEdit2::CFloatEdit2() : CFormatEdit("%.1f", 10.0, 1.0, Typing::StoreQuietly) {}
CNormalFloatEdit::CNormalFloatEdit() : CFormatEdit("%.1f", 10.0, 0.1, Typing::StepWithKeys) {}
CNormalFloatEdit2::CNormalFloatEdit2() : CFormatEdit("%.2f", 100.0, 0.1, Typing::StepWithKeys) {}

BOOL CFormatEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, BOOL clientEdge,
                         BOOL negativeAllowed)
{
    m_negativeAllowed = negativeAllowed;
    if (clientEdge)
        return CreateEx(WS_EX_CLIENTEDGE, "edit", nullptr, dwStyle, rect, pParentWnd, nID);
    return CEdit::Create(dwStyle, rect, pParentWnd, nID);
}

void CFormatEdit::SetRange(double minimum, double maximum)
{
    if (minimum < maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
}

void CFormatEdit::SetLimitDigits(int digits)
{
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(digits + 2 + (m_negativeAllowed ? 1 : 0)), 0);
}

double CFormatEdit::Parse() const
{
    const double value = std::strtod(ShownText(*this, kShownCapacity).c_str(), nullptr);
    if (std::isnan(value))
        return 0.0;
    return std::fmax(-DBL_MAX, std::fmin(DBL_MAX, value));
}

double CFormatEdit::ParseClamped() const
{
    return std::fmax(m_minimum, std::fmin(m_maximum, Parse()));
}

void CFormatEdit::Show(double value)
{
    DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Formatted(m_format, value).c_str()));
}

void CFormatEdit::Store(double value)
{
    m_stored = std::to_string(StoredInteger(value, m_factor));
}

void CFormatEdit::NotifyChanged()
{
    SendChangeToParent(*this);
}

void CFormatEdit::PostEnter()
{
    PostToParent(*this, UWM_EDIT_ENTER);
}

void CFormatEdit::Commit()
{
    const double value = ParseClamped();
    Store(value);
    Show(value);
    NotifyChanged();
}

BOOL CFormatEdit::PreTranslateMessage(MSG* pMsg)
{
    return DispatchOwnKeys(*this, pMsg) || CEdit::PreTranslateMessage(pMsg);
}

LRESULT CFormatEdit::OnChar(WPARAM ch, LPARAM lParam)
{
    const UINT c = static_cast<UINT>(ch);
    if (IsNumberCharacter(c, m_negativeAllowed)) {
        TypeCharacter(*this, c);
        const double value = Parse();
        switch (m_typing) {
        case Typing::StoreQuietly: Store(value); break;
        case Typing::PostEachChar:
            m_stored = Formatted("%.1f", value);
            PostEnter();
            break;
        case Typing::StepWithKeys:
            Store(value);
            NotifyChanged();
            break;
        }
        return 0;
    }
    switch (m_typing) {
    case Typing::StoreQuietly: Commit(); break;
    case Typing::PostEachChar: {
        const double value = ParseClamped();
        m_stored = Formatted("%.1f", value);
        DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_stored.c_str()));
        PostEnter();
        break;
    }
    case Typing::StepWithKeys:
        if (c == '\r' || c == 27)
            break; // the key-down acted on them
        {
            const double value = Parse();
            Show(value);
            Store(value);
            NotifyChanged();
        }
        break;
    }
    (void)lParam;
    return 0;
}

LRESULT CFormatEdit::OnKeyDown(WPARAM key, LPARAM lParam)
{
    if (m_typing == Typing::StepWithKeys) {
        switch (key) {
        case VK_RETURN: SendToParent(*this, UWM_EDIT_ENTER); return 0;
        case VK_ESCAPE: SendToParent(*this, UWM_EDIT_CANCEL); return 0;
        case VK_UP:
        case VK_DOWN: {
            const double value = std::fmax(m_minimum, std::fmin(m_maximum, Parse() + (key == VK_UP ? m_step : -m_step)));
            Show(value);
            Store(value);
            NotifyChanged();
            return 0;
        }
        default: break;
        }
    }
    return CEdit::WindowProc(WM_KEYDOWN, key, lParam);
}

LRESULT CFormatEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        m_stored = lParam ? reinterpret_cast<const char*>(lParam) : "";
        Show(static_cast<double>(std::strtoll(m_stored.c_str(), nullptr, 10)) / m_factor);
        return TRUE;
    }
    case WM_GETTEXT: {
        const size_t capacity = static_cast<size_t>(wParam);
        if (capacity == 0 || lParam == 0)
            return 0;
        const size_t n = std::min(capacity - 1, m_stored.size());
        std::memcpy(reinterpret_cast<char*>(lParam), m_stored.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_CHAR: return OnChar(wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KILLFOCUS: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (::IsWindow(m_hWnd))
            Commit();
        return result;
    }
    default: return CEdit::WindowProc(message, wParam, lParam);
    }
}

LRESULT CFloatEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        m_stored = lParam ? reinterpret_cast<const char*>(lParam) : "";
        DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_stored.c_str()));
        return TRUE;
    }
    return CFormatEdit::WindowProc(message, wParam, lParam);
}
