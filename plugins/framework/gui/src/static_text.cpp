#include "framework/gui/StaticText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/gui/FormatEdit.h"
#include "vst2/text.h"
#include "winui/Cursor.h"
#include "winui/WinGdi.h"
#include "winui/WinGdiConst.h"
#include "winui/WinKeys.h"
#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUserConst.h"
#include "winui/WndClass.h"

namespace framework::older {

namespace {

constexpr COLORREF kListColour = RGB(229, 124, 10);
constexpr int kTypedCapacity = 64;  // 63 characters and the terminator

CSize ExtentOfA(CFont* font) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
  const CSize size = dc.GetTextExtent(std::string("A"));
  if (old != nullptr) dc.SelectObject(old);
  return size;
}

bool IsDecimalNumber(const CParamValue& p) { return p.decimals > 0 && p.listIndex == -1; }

float PowerOfTen(int32_t n) {
  float scale = 1.0f;
  for (int32_t i = 0; i < n; ++i) scale *= 10.0f;
  return scale;
}

// A typed integer beyond 32 bits is held at the nearest bound; the range clamp follows.
int32_t HeldInteger(long long n) {
  if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

}  // namespace

// ---- popup edit

BOOL CStaticEdit::Create(DWORD style, const RECT* rect, CWnd* parent, CStaticTextDC* owner, UINT id) {
  owner_ = owner;
  if (CreateEx(WS_EX_CLIENTEDGE, "edit", "", style, *rect, parent, id) == FALSE) return FALSE;
  ModifyStyle(WS_BORDER, 0);
  return TRUE;
}

LRESULT CStaticEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam == 27) {
        ShowWindow(SW_HIDE);
        return 0;
      }
      if (wParam == '\r') {
        ShowWindow(SW_HIDE);
        if (CWnd* parent = GetParent()) parent->SetFocus();
        char typed[kTypedCapacity] = {};
        GetWindowText(typed, sizeof typed);
        if (owner_ != nullptr) owner_->CommitText(typed);
        return 0;
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
      break;
    case WM_KILLFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
      return result;
    }
    default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- popup list

CStaticListBox::CStaticListBox() = default;

BOOL CStaticListBox::Create(DWORD style, const RECT* rect, CWnd* parent, CStaticTextDC* owner) {
  const LPCSTR windowClass =
      AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
  owner_ = owner;
  parent_ = parent;
  if (orange_.GetSafeHandle() == nullptr) orange_.CreateSolidBrush(kListColour);
  rect_ = *rect;
  CRect place(*rect);
  if ((style & WS_POPUP) != 0 && parent != nullptr) parent->ClientToScreen(&place);
  return CreateEx(0, windowClass, "", style, place, parent, 0);
}

void CStaticListBox::OnSelect() {
  const int row = list_.GetCurSel();
  if (row < 0) return;
  if (owner_ != nullptr) owner_->SelectListItem(static_cast<int>(list_.GetItemData(row)));
  ShowWindow(SW_HIDE);
  if (parent_ != nullptr) parent_->SetFocus();
}

LRESULT CStaticListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      const CRect inner(0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top);
      if (list_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, inner, this, kListId) ==
          FALSE)
        return -1;
      list_.SetFocus();
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kListId && (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)) {
        OnSelect();
        return 0;
      }
      break;
    case WM_CTLCOLORLISTBOX:
      if (reinterpret_cast<HWND>(lParam) == list_.GetSafeHwnd()) {
        ::SetBkColor(reinterpret_cast<HDC>(wParam), kListColour);
        return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(orange_));
      }
      break;
    case WM_KILLFOCUS: return 0;  // closed by the host's Deactivate, not by focus
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- text control

CStaticTextDC::CStaticTextDC() { popupKind = 0; }

CStaticTextDC::~CStaticTextDC() {
  if (edit_ && ::IsWindow(edit_->GetSafeHwnd())) edit_->DestroyWindow();
  if (list_ && ::IsWindow(list_->GetSafeHwnd())) list_->DestroyWindow();
}

void CStaticTextDC::Init(int controlId, const RECT* rect, CWnd* hostWindow, CBitmap* backgroundBitmap,
                         COLORREF backColour, COLORREF foreColour, CFont* textFont, int kind, int leftAlignedFlag,
                         ControlChangeCallback cb, void* userData, const ParamTextSource* texts) {
  id = controlId;
  rectangle = *rect;
  host = hostWindow;
  background_ = backgroundBitmap;
  backColour_ = backColour;
  textColour_ = foreColour;
  font_ = textFont;
  popupKind = kind;
  leftAligned_ = leftAlignedFlag;
  callback = cb;
  user = userData;
  texts_ = texts;
  const CSize a = ExtentOfA(font_);
  charSize_ = SIZE{a.cx, a.cy};
  CreatePopup();
}

void CStaticTextDC::SetPopupKind(int kind) {
  popupKind = kind;
  CreatePopup();
}

void CStaticTextDC::SetText(const char* shown) {
  if (shown == nullptr || std::strcmp(shown, text_) == 0) return;
  vst2::CopyText(text_, shown, sizeof text_);
}

void CStaticTextDC::ReadDisplayText() {
  // Without a parameter the control keeps its own text.
  if (parameter == nullptr || texts_ == nullptr) return;
  char shown[kTextCapacity] = {};
  texts_->GetParamDisplayText(parameter, shown, sizeof shown);
  vst2::CopyText(text_, shown, sizeof text_);
}

void CStaticTextDC::AttachParam(CParamValue* param) {
  parameter = param;
  // Half the value: the next refresh sees a difference and draws.
  if (param != nullptr) value = param->value / 2.0f;
  ReadDisplayText();
  if (popupKind != 0 && param != nullptr) popupKind = param->listIndex != -1 ? 2 : 1;
  CreatePopup();
}

void CStaticTextDC::CreatePopup() {
  if (edit_ && ::IsWindow(edit_->GetSafeHwnd())) edit_->DestroyWindow();
  edit_.reset();
  if (popupKind != 1 || host == nullptr) return;
  const int width = rectangle.right - rectangle.left;
  const int height = rectangle.bottom - rectangle.top;
  const RECT offScreen = {-(width + 6), -(height + 2), 0, 0};
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE;
  if (leftAligned_ == 0) style |= ES_RIGHT;
  edit_ = std::make_unique<CStaticEdit>();
  if (edit_->Create(style, &offScreen, host, this, static_cast<UINT>(id)) == FALSE) {
    edit_.reset();
    return;
  }
  if (font_ != nullptr) edit_->SetFont(font_, TRUE);
  edit_->LimitText(kTextCapacity - 1);
  edit_->SetSel(0, -1);
  edit_->SetWindowPos(nullptr, rectangle.left, rectangle.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  edit_->ShowWindow(SW_HIDE);
}

void CStaticTextDC::Draw(CDC* dc) {
  if (dc == nullptr) return;
  if (background_ != nullptr) {
    CDC source;
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(background_);
    dc->BitBlt(rectangle.left, rectangle.top, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top,
               &source, rectangle.left, rectangle.top, SRCCOPY);
    source.SelectObject(old);
  } else {
    dc->FillSolidRect(&rectangle, backColour_);
  }
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&rectangle);
  dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = font_ != nullptr ? dc->SelectObject(font_) : nullptr;
  const CSize extent = dc->GetTextExtent(std::string(text_));
  const int x = leftAligned_ != 0 ? rectangle.left : rectangle.right - extent.cx;
  const int y = rectangle.top + (rectangle.bottom - rectangle.top - extent.cy) / 2;
  dc->SetTextColor(textColour_);
  dc->TextOut(x, y, std::string(text_));
  if (oldFont != nullptr) dc->SelectObject(oldFont);
  dc->RestoreDC(saved);
}

BOOL CStaticTextDC::UpdateFromParam(CDC* dc) {
  if (!ParamDiffers()) return FALSE;
  value = parameter->value;
  ReadDisplayText();
  Draw(dc);
  return TRUE;
}

void CStaticTextDC::OnLButtonDown(CDC*) {
  if (popupKind == 1) ShowEdit();
  if (popupKind == 2) ShowList();
}

void CStaticTextDC::ShowEdit() {
  if (!edit_) return;
  edit_->ShowWindow(SW_SHOW);
  edit_->SetFocus();
  char shown[kTextCapacity] = {};
  if (parameter != nullptr && IsDecimalNumber(*parameter)) {
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", parameter->decimals);
    std::snprintf(shown, sizeof shown, format, static_cast<double>(parameter->GetDisplayValue()));
  } else if (parameter != nullptr) {
    std::snprintf(shown, sizeof shown, "%d", parameter->GetIntValue());
  } else {
    vst2::CopyText(shown, text_, sizeof shown);
  }
  edit_->SetWindowText(shown);
  edit_->SetSel(0, -1);
}

void CStaticTextDC::CommitText(const char* typed) {
  if (parameter == nullptr || callback == nullptr) return;
  int32_t n = 0;
  if (IsDecimalNumber(*parameter)) {
    const float scaled = static_cast<float>(std::atof(typed)) * PowerOfTen(parameter->decimals);
    n = CFormatEdit::ScaledInteger(static_cast<double>(scaled), 1.0);
  } else {
    n = HeldInteger(std::strtoll(typed, nullptr, 10));
  }
  callback(parameter->id, parameter->Normalize(n), user, 1);
}

void CStaticTextDC::ShowList() {
  if (list_ && ::IsWindow(list_->GetSafeHwnd())) list_->DestroyWindow();
  list_ = std::make_unique<CStaticListBox>();
  RECT place = rectangle;
  place.bottom = place.top + 10 * charSize_.cy + 20;
  place.right += ::GetSystemMetrics(SM_CXVSCROLL);
  if (list_->Create(WS_POPUP | WS_CLIPCHILDREN, &place, host, this) == FALSE) {
    list_.reset();
    return;
  }
  if (font_ != nullptr) list_->SetListFont(font_);
  CListBox& rows = list_->List();
  const int listIndex = parameter != nullptr ? parameter->listIndex : -1;
  const int count = texts_ != nullptr && listIndex >= 0 ? texts_->ListCount(listIndex) : 0;
  for (int k = 0; k < count; ++k) {
    const char* entry = texts_->ListText(listIndex, k);
    if (entry == nullptr || entry[0] == 0 || rows.FindStringExact(-1, entry) != LB_ERR) continue;
    const int row = rows.AddString(entry);
    rows.SetItemData(row, static_cast<DWORD_PTR>(k));
  }
  list_->ShowWindow(SW_HIDE);
  CPoint corner(rectangle.left, rectangle.top);
  if (host != nullptr) host->ClientToScreen(&corner);
  int current = 0;
  if (parameter != nullptr && count > 0) {
    const int k = parameter->GetIntValue() - parameter->min;
    const char* entry = k >= 0 && k < count ? texts_->ListText(listIndex, k) : nullptr;
    const int row = entry != nullptr && entry[0] != 0 ? rows.FindStringExact(-1, entry) : LB_ERR;
    if (row != LB_ERR) current = row;
  }
  list_->SetCurSel(current);
  list_->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  list_->ShowWindow(SW_SHOW);
}

void CStaticTextDC::SelectListItem(int index) {
  if (parameter == nullptr || callback == nullptr) return;
  callback(parameter->id, parameter->Normalize(index + parameter->min), user, 0);
}

void CStaticTextDC::Deactivate() {
  if (popupKind == 1 && edit_) edit_->ShowWindow(SW_HIDE);
  if (popupKind == 2 && list_) list_->ShowWindow(SW_HIDE);
}

}  // namespace framework::older
