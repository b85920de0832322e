#include "framework/gui/FormatEdit.h"

#include "edit_typing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "winui/WinKeys.h"
#include "winui/WinMessages.h"

namespace framework {

IMPLEMENT_DYNCREATE(CFormatEdit, CEdit)

namespace {

constexpr int kShownCapacity = 318;

}  // namespace

CFormatEdit::CFormatEdit() : m_dMax(DBL_MAX), m_dMin(-DBL_MAX) {}

CFormatEdit::CFormatEdit(const char* format, double scale)
    : m_pszFormat(format), m_dScale(scale), m_dMax(DBL_MAX), m_dMin(-DBL_MAX) {}

void CFormatEdit::SetRange(double min, double max) {
  if (!(min < max)) return;
  m_dMin = min;
  m_dMax = max;
}

int32_t CFormatEdit::ScaledInteger(double value, double scale) {
  const double scaled = std::trunc(value * scale);
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

bool CFormatEdit::Accepted(UINT ch, BOOL negative) {
  return (ch >= '0' && ch <= '9') || ch == 8 || ch == '%' || ch == '\'' || ch == '.' || (ch == '-' && negative);
}

void CFormatEdit::LimitDigits(int digits, int extra) { SetLimitText(static_cast<UINT>(digits + extra + (m_bNegative ? 1 : 0))); }

std::string CFormatEdit::ShownText() {
  char buffer[kShownCapacity + 2] = {};
  DefWindowProc(WM_GETTEXT, kShownCapacity, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

double CFormatEdit::Parse() {
  const double value = std::atof(ShownText().c_str());
  if (value > DBL_MAX) return DBL_MAX;
  if (value < -DBL_MAX) return -DBL_MAX;
  return value;
}

std::string CFormatEdit::Formatted(double value) const {
  char text[kShownCapacity + 2] = {};
  std::snprintf(text, sizeof text, m_pszFormat, value);
  return text;
}

void CFormatEdit::Show(const std::string& text) { DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())); }

double CFormatEdit::Clamped(double value) const {
  if (value > m_dMax) return m_dMax;
  if (value < m_dMin) return m_dMin;
  return value;  // NaN stays
}

void CFormatEdit::SendToParent(UINT message) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, message == WM_COMMAND ? MAKEWPARAM(GetDlgCtrlID(), 0) : static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CFormatEdit::PostToParent(UINT message) {
  if (CWnd* parent = GetParent()) parent->PostMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CFormatEdit::Commit() {
  const double value = Clamped(Parse());
  Show(Formatted(value));
  StoreScaled(value);
  SendToParent(WM_COMMAND);
}

LRESULT CFormatEdit::OnChar(UINT ch) {
  if (!Accepted(ch, m_bNegative)) {
    Commit();
    return 0;
  }
  TypeIntoEdit(*this, ch);
  StoreScaled(Parse());
  return 0;
}

LRESULT CFormatEdit::OnKeyDown(WPARAM key, LPARAM lParam) { return CEdit::WindowProc(WM_KEYDOWN, key, lParam); }

// Keys belong to the edit, not to a dialog or the host; Tab still moves on.
// Enter and Escape are dispatched here with their characters at once.
BOOL CFormatEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR) {
    SendMessage(WM_CHAR, msg->wParam, msg->lParam);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    SendMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
    if (::IsWindow(m_hWnd)) SendMessage(WM_CHAR, msg->wParam == VK_RETURN ? '\r' : 27, msg->lParam);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

LRESULT CFormatEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      m_strValue = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      Show(Formatted(static_cast<double>(std::atol(m_strValue.c_str())) / m_dScale));
      return TRUE;
    }
    case WM_GETTEXT: {
      if (lParam == 0 || wParam == 0) return static_cast<LRESULT>(m_strValue.size());
      const size_t n = std::min(static_cast<size_t>(wParam) - 1, m_strValue.size());
      std::memcpy(reinterpret_cast<char*>(lParam), m_strValue.data(), n);
      reinterpret_cast<char*>(lParam)[n] = 0;
      return static_cast<LRESULT>(m_strValue.size());
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(m_strValue.size());
    case WM_CHAR: return OnChar(static_cast<UINT>(wParam));
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_hWnd)) Commit();
      return result;
    }
    default: return CEdit::WindowProc(message, wParam, lParam);
  }
}

}  // namespace framework
