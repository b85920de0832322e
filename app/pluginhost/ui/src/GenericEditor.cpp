#include "pluginhostui/EditorChildren.h"

#include "pluginhost/PluginInstance.h"
#include "resource_pluginhost_ui.h"
#include "shellui/AppObject.h"

#include <cstring>
#include <vector>

BEGIN_MESSAGE_MAP(CVstDefEitorChild, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
ON_CBN_SELENDOK(CVstDefEitorChild::kListId, &CVstDefEitorChild::OnParameterChosen)
ON_CONTROL(CBN_SELENDCANCEL, CVstDefEitorChild::kListId, &CVstDefEitorChild::OnListCancelled)
ON_MESSAGE(UWM_KNOB_POS, &CVstDefEitorChild::OnKnobMoved)
END_MESSAGE_MAP()

namespace {

const CRect kNameArea(21, 32, 150, 51);
const CRect kListClickArea(21, 28, 150, 51);
const CRect kListRect(21, 28, 150, 251);
const CRect kKnobRect(241, 27, 269, 55);
const CRect kValueArea(296, 32, 421, 51);
constexpr COLORREF kTextColour = RGB(189, 222, 222);
constexpr int kKnobUnity = 65536;

LPCSTR PanelClass()
{
    static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, ::LoadCursor(nullptr, IDC_ARROW),
                                                   static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
    return name;
}

CFont* UiFont()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(UiFont12) : nullptr;
}

// Centred across the area from y = 36, clipped to it.
void DrawCentred(CDC& dc, const CRect& area, const std::string& text)
{
    CRect line(area.left, 36, area.right, area.bottom);
    dc.DrawText(text, &line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

CVstDefEitorChild::CVstDefEitorChild(PluginInstance* instance) : instance_(instance) {}

CVstDefEitorChild::~CVstDefEitorChild()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CVstDefEitorChild::CreateChild(CWnd* parent)
{
    return CreateEx(0, PanelClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, 0);
}

int CVstDefEitorChild::GetBackgroundWidth() const
{
    return background_.GetSafeHandle() ? GetBitmapWidth(background_) : 467;
}

int CVstDefEitorChild::GetBackgroundHeight() const
{
    return background_.GetSafeHandle() ? GetBitmapHeight(background_) : 73;
}

int CVstDefEitorChild::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    knobFace_.LoadResource(IDB_GENERIC_KNOB);
    dot_.LoadResource(IDB_KNOB_DOT);
    dotMask_.LoadResource(IDB_KNOB_DOT_MASK);
    background_.LoadResource(IDB_GENERIC_EDITOR);

    CQVTBitmapTumami::Look look;
    look.dot = &dot_;
    look.dotMask = &dotMask_;
    knob_.Create(kKnobRect, this, &knobFace_, 0, 100, 10, kKnobId, kValueArea, 30, 330, TRUE, look);
    knob_.EnableToolTip(FALSE);
    knob_.SetShowValueTip(FALSE);
    knob_.SetRange(0, kKnobUnity, 10);
    knob_.SetPos(0, FALSE);

    name_.clear();
    current_ = 0;
    list_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                 kListRect, this, kListId);
    if (CFont* font = UiFont())
        list_.SetFont(font, TRUE);
    list_.ShowWindow(SW_HIDE);
    list_.ResetContent();
    if (instance_) {
        for (int i = 0; i < instance_->ParameterCount(); ++i)
            list_.AddString(AskText(effGetParamName, i, kNameField).c_str());
    }
    list_.SetCurSel(0);
    ChooseListSelection();
    return 0;
}

std::string CVstDefEitorChild::AskText(int opcode, int index, std::size_t field)
{
    // Plug-ins write past the lengths the interface names; the buffer has room.
    std::vector<char> buffer(512, '\0');
    instance_->Dispatch(opcode, index, -1, buffer.data());
    buffer.back() = '\0';
    std::string text(buffer.data());
    if (text.size() > field)
        text.resize(field);
    return text;
}

void CVstDefEitorChild::SelectParameter(int index)
{
    current_ = index;
    float value = 0.0f;
    value_.clear();
    label_.clear();
    if (instance_ && index >= 0 && index < instance_->ParameterCount()) {
        instance_->GetParameter(index, &value);
        value_ = AskText(effGetParamDisplay, index, kValueField);
        label_ = AskText(effGetParamLabel, index, kLabelField);
    }
    knob_.SetPos(static_cast<int>(value * kKnobUnity), FALSE);
    value_ += " " + label_;
    if (value_.size() > kValueField)
        value_.resize(kValueField);
}

void CVstDefEitorChild::ChooseListSelection()
{
    const int s = list_.GetCurSel();
    std::string text;
    if (s >= 0)
        list_.GetLBText(s, text);
    if (list_.IsWindowVisible())
        list_.ShowWindow(SW_HIDE);
    SelectParameter(s);
    // The list's text is read back whole and kept to the name field.
    name_ = text.substr(0, kNameField);
    Invalidate(TRUE);
}

void CVstDefEitorChild::RefreshParameter()
{
    ChooseListSelection();
}

void CVstDefEitorChild::OnParameterChosen()
{
    ChooseListSelection();
}

void CVstDefEitorChild::OnListCancelled()
{
    if (list_.IsWindowVisible())
        list_.ShowWindow(SW_HIDE);
}

LRESULT CVstDefEitorChild::OnKnobMoved(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kKnobId)
        return 0;
    const int s = list_.GetCurSel();
    if (instance_ && s >= 0)
        instance_->SetParameter(s, static_cast<float>(lParam) / kKnobUnity);
    SelectParameter(s);
    InvalidateRect(&kValueArea, TRUE);
    return 0;
}

void CVstDefEitorChild::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (kListClickArea.PtInRect(point) && list_.GetCount() > 0) {
        list_.ShowWindow(SW_SHOW);
        list_.SetFocus();
        list_.ShowDropDown(TRUE);
        return;
    }
    if (list_.IsWindowVisible())
        list_.ShowWindow(SW_HIDE);
    CWnd::OnLButtonDown(nFlags, point);
}

BOOL CVstDefEitorChild::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CVstDefEitorChild::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&background_);
    dc.BitBlt(0, 0, GetBackgroundWidth(), GetBackgroundHeight(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    CFont* font = UiFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColour);
    DrawCentred(dc, kNameArea, name_);
    DrawCentred(dc, kValueArea, value_);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CVstDefEitorChild::OnDestroy()
{
    if (instance_)
        instance_->editorOpen = 0;
    CWnd::OnDestroy();
}
