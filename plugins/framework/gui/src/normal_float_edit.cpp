#include "framework/gui/NormalFloatEdit.h"

#include "edit_typing.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "winui/WinKeys.h"
#include "winui/WinMessages.h"

namespace framework {

namespace {

constexpr int kShownCapacity = 318;

bool Accepted(UINT ch, BOOL negative) {
  return (ch >= '0' && ch <= '9') || ch == 8 || ch == '%' || ch == '\'' || ch == '.' || (ch == '-' && negative);
}

}  // namespace

CNormalFloatEdit::CNormalFloatEdit() : min_(-DBL_MAX), max_(DBL_MAX) {}

void CNormalFloatEdit::SetDecimals(int n) {
  scale_ = std::pow(10.0, n);
  std::snprintf(ownFormat_, sizeof ownFormat_, "%%.%df", n);
  format_ = ownFormat_;
}

int32_t CNormalFloatEdit::ScaledInteger(double value, double scale) {
  const double scaled = std::trunc(value * scale);
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

std::string CNormalFloatEdit::ShownText() {
  char buffer[kShownCapacity + 2] = {};
  DefWindowProc(WM_GETTEXT, kShownCapacity, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

double CNormalFloatEdit::Parse() {
  const double value = std::atof(ShownText().c_str());
  if (value > DBL_MAX) return DBL_MAX;
  if (value < -DBL_MAX) return -DBL_MAX;
  return value;
}

void CNormalFloatEdit::Show(double value) {
  char text[kShownCapacity + 2] = {};
  std::snprintf(text, sizeof text, format_, value);
  DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CNormalFloatEdit::Store(double value) { value_ = std::to_string(ScaledInteger(value, scale_)); }

void CNormalFloatEdit::SendToParent(UINT message, WPARAM wParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, 0);
}

void CNormalFloatEdit::Commit() {
  double value = Parse();
  if (value > max_) value = max_;
  if (value < min_) value = min_;
  Show(value);
  Store(value);
  SendToParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0));
}

LRESULT CNormalFloatEdit::OnChar(UINT ch, LPARAM lParam) {
  if (ch == '\r' || ch == 27) return 0;  // their key-down told the parent
  (void)lParam;
  if (Accepted(ch, m_bNegative)) {
    TypeIntoEdit(*this, ch);
    Store(Parse());
  } else {
    const double value = Parse();
    Show(value);
    Store(value);
  }
  SendToParent(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0));
  return 0;
}

// Characters, Enter and Escape belong to the edit, not to a dialog or the host.
BOOL CNormalFloatEdit::PreTranslateMessage(MSG* msg) {
  const bool own = msg->message == WM_CHAR ||
                   (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE));
  if (!own) return CEdit::PreTranslateMessage(msg);
  SendMessage(msg->message, msg->wParam, msg->lParam);
  return TRUE;
}

LRESULT CNormalFloatEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      value_ = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      Show(static_cast<double>(std::atol(value_.c_str())) / scale_);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (lParam == 0 || wParam == 0) return static_cast<LRESULT>(value_.size());
      const size_t n = std::min(static_cast<size_t>(wParam) - 1, value_.size());
      std::memcpy(reinterpret_cast<char*>(lParam), value_.data(), n);
      reinterpret_cast<char*>(lParam)[n] = 0;
      return static_cast<LRESULT>(value_.size());
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(value_.size());
    case WM_CHAR: return OnChar(static_cast<UINT>(wParam), lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        SendToParent(kValueEntered, static_cast<WPARAM>(GetDlgCtrlID()));
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        SendToParent(kValueCancelled, static_cast<WPARAM>(GetDlgCtrlID()));
        return 0;
      }
      return CEdit::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_hWnd)) Commit();
      return result;
    }
    default: return CEdit::WindowProc(message, wParam, lParam);
  }
}

}  // namespace framework
