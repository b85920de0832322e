#include "shellui/ExplorerBar.h"

#include "shellui/AppObject.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0);
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(192, 192, 192);
constexpr UINT kEditorId = 33105;
constexpr int kEditorRoom = 260;

} // namespace

BOOL CQVTComboWnd::Create(const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id);
}

int CQVTComboWnd::AddString(const std::string& name)
{
    if (GetCount() >= kMaxNames)
        return -1;
    names_.push_back(name);
    if (m_hWnd && names_.size() == 1)
        Invalidate();
    return GetCount() - 1;
}

int CQVTComboWnd::DeleteString(int index)
{
    if (index == selected_) {
        selected_ = -1;
        SetText("");
    }
    if (index < 0 || index >= GetCount())
        return -1;
    names_.erase(names_.begin() + index);
    if (selected_ > index)
        --selected_;
    return GetCount();
}

int CQVTComboWnd::SetCurSel(int index)
{
    const int previous = selected_;
    selected_ = index >= 0 && index < GetCount() ? index : -1;
    SetText(selected_ >= 0 ? names_[static_cast<std::size_t>(selected_)] : std::string());
    return previous;
}

void CQVTComboWnd::SetText(const std::string& text)
{
    text_ = text;
    if (m_hWnd)
        Invalidate();
}

void CQVTComboWnd::Paint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CPen border(PS_SOLID, 1, kBorder);
    CPen* oldPen = dc.SelectObject(&border);
    dc.Rectangle(&client);
    dc.SelectObject(oldPen);
    CRect inner = client;
    inner.DeflateRect(1, 1);
    CBrush fill(kBackground);
    dc.FillRect(&inner, &fill);
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), font);
    dc.SetTextColor(kTextColour);
    dc.SetBkMode(TRANSPARENT);
    CRect text(client.left + 3, client.top + 3, inner.right, inner.bottom);
    dc.DrawText(text_.c_str(), static_cast<int>(text_.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CQVTComboWnd::ShowMenu()
{
    if (names_.empty())
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (int i = 0; i < GetCount(); ++i)
        menu.AppendMenu(MF_STRING | (i == selected_ ? MF_CHECKED : 0), kFirstCommand + static_cast<UINT>(i),
                        names_[static_cast<std::size_t>(i)].c_str());
    CRect box;
    GetWindowRect(&box);
    const CQVTMDIApp* app = GetQvtApp();
    const UINT align = app && app->MenusRightAligned() ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    menu.TrackPopupMenu(align | TPM_LEFTBUTTON, align == TPM_RIGHTALIGN ? box.right : box.left, box.bottom, this);
}

void CQVTComboWnd::OpenEditor()
{
    CloseEditor();
    CRect place;
    GetClientRect(&place);
    place.DeflateRect(0, 1);
    auto* edit = new CQVTNotifyEdit; // frees itself
    editor_ = edit;
    if (!edit->Create(0, 0, text_.c_str(), kEditorRoom, this, kEditorId, &CQVTComboWnd::OnEditDone, 0, nullptr, 0,
                      &place, FALSE))
        editor_ = nullptr;
}

void CQVTComboWnd::CloseEditor()
{
    if (editor_ && editor_->m_hWnd)
        editor_->DestroyWindow(); // reports the end, which forgets it
    editor_ = nullptr;
}

// Enter confirms (code 1); Escape and the focus leaving keep the text as it was.
void CQVTComboWnd::OnEditDone(CQVTNotifyEdit* edit, int code, DWORD)
{
    auto* box = dynamic_cast<CQVTComboWnd*>(CWnd::FromHandlePermanent(::GetParent(edit->m_hWnd)));
    if (!box)
        return;
    box->editor_ = nullptr;
    if (code != 1)
        return;
    std::string typed;
    edit->GetWindowText(typed);
    if (typed != box->text_)
        box->SetText(typed);
    if (CWnd* parent = box->GetParent())
        parent->SendMessage(UWM_BOOKMARK_TEXT_EDITED, box->GetDlgCtrlID(), 0);
}

LRESULT CQVTComboWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RBUTTONDOWN: OpenEditor(); return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: ShowMenu(); return 0;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id >= kFirstCommand && id < kFirstCommand + kMaxNames) {
            selected_ = static_cast<int>(id - kFirstCommand);
            if (CWnd* parent = GetParent())
                parent->SendMessage(UWM_BOOKMARK_CHOSEN, GetDlgCtrlID(), 0);
            return 0;
        }
        break;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
