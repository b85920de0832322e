#include "framework/gui/SpinEditWnd.h"

#include "edit_typing.h"

#include <cstdlib>
#include <string>

#include "winui/WinKeys.h"
#include "winui/WinMessages.h"

namespace framework {

int32_t CQVTSpinEdit::TextValue() {
  char text[100] = {};
  GetWindowText(text, sizeof text);
  return static_cast<int32_t>(std::atol(text));
}

// Above the maximum first, then below the minimum, so a minimum wins.
int32_t CQVTSpinEdit::Clamped(int64_t value) const {
  if (value > m_nMax) value = m_nMax;
  if (value < m_nMin) value = m_nMin;
  return static_cast<int32_t>(value);
}

void CQVTSpinEdit::SetValueText(int32_t value) { SetWindowText(std::to_string(value).c_str()); }

void CQVTSpinEdit::SendToParent(UINT message, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, static_cast<WPARAM>(m_nNotifyId), lParam);
}

// Enter, Escape and the arrows belong to the edit, not to a dialog or the host.
BOOL CQVTSpinEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
    SendMessage(msg->message, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

LRESULT CQVTSpinEdit::OnKeyDown(UINT key, LPARAM lParam) {
  switch (key) {
    case VK_RETURN: {
      const int32_t value = Clamped(TextValue());
      if (value != TextValue()) SetValueText(value);
      SendToParent(kValueEntered, static_cast<LPARAM>(static_cast<uint16_t>(value)));
      return 0;
    }
    case VK_ESCAPE: SendToParent(kValueCancelled, 0); return 0;
    case VK_UP:
    case VK_DOWN: {
      const int64_t stepped = static_cast<int64_t>(TextValue()) + (key == VK_UP ? 10 : -10);
      SetValueText(Clamped(stepped));
      SetSel(0, -1);
      return 0;
    }
    default: break;
  }
  const bool passes = (key >= '0' && key <= '9') || key == VK_BACK || key == VK_LEFT || key == VK_RIGHT ||
                      (key == 0x2D && m_bNegative);
  return passes ? CEdit::WindowProc(WM_KEYDOWN, key, lParam) : 0;
}

LRESULT CQVTSpinEdit::OnChar(UINT ch, LPARAM lParam) {
  if (ch == 13 || ch == 27 || ch == '&' || ch == '(') return 0;
  const bool accepted = (ch >= '0' && ch <= '9') || ch == 8 || ch == '%' || ch == '\'' || (ch == '-' && m_bNegative);
  (void)lParam;
  if (accepted) TypeIntoEdit(*this, ch);
  return 0;
}

LRESULT CQVTSpinEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: return OnKeyDown(static_cast<UINT>(wParam), lParam);
    case WM_CHAR: return OnChar(static_cast<UINT>(wParam), lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      if (m_bClampOnLeave && ::IsWindow(m_hWnd)) {
        const int32_t value = TextValue();
        if (Clamped(value) != value) SetValueText(Clamped(value));
      }
      return result;
    }
    default: return CEdit::WindowProc(message, wParam, lParam);
  }
}

CQVTSpinEditWnd::~CQVTSpinEditWnd() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

// A provisional range of 1 to 1 until the first value arrives; the edit
// never takes a minus sign.
void CQVTSpinEditWnd::PrepareEdit() {
  edit_.m_nMin = 1;
  edit_.m_nMax = negative_;
  edit_.m_bNegative = FALSE;
  edit_.m_nNotifyId = static_cast<int32_t>(kEditId);
}

void CQVTSpinEditWnd::SetRangeAndValue(int value, int min, int max) {
  Spin().SetRange(min, max);
  Spin().SetPos(static_cast<short>(value));
  edit_.SetFocus();
  edit_.m_nMin = min;
  edit_.m_nMax = max;
  if (edit_.GetSafeHwnd() != nullptr) edit_.SetWindowText(std::to_string(value).c_str());
  const int caret = value / 100 != 0 ? 3 : value / 10 != 0 ? 2 : 1;
  edit_.SetSel(caret, caret);
}

void CQVTSpinEditWnd::SetDigits(BOOL allowNegative) {
  negative_ = allowNegative;
  Relayout(4);
}

}  // namespace framework
