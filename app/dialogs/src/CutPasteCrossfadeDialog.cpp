#include "dialogs/CutPasteCrossfadeDialog.h"

#include "dialogs/CutPasteCrossfadeSettings.h"
#include "resource_editing_dialogs.h"
#include "resource_editor_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxTime = 2000;

CutPasteCrossfadeWindow* MakeWindow()
{
    return new CWaveCutPasteCrossfadeDlg;
}

bool IsEditingKey(WPARAM key)
{
    return key == VK_BACK || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
           key == VK_DELETE || (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
}

} // namespace

BEGIN_MESSAGE_MAP(CWaveCutPasteCrossfadeDlg, CutPasteCrossfadeWindow)
ON_CONTROL_RANGE(BN_CLICKED, IDC_XFADE_STRAIGHT, IDC_XFADE_CURVE, &CWaveCutPasteCrossfadeDlg::OnTypeClicked)
ON_EN_KILLFOCUS(IDC_XFADE_TIME, &CWaveCutPasteCrossfadeDlg::OnTimeKillFocus)
ON_BN_CLICKED(IDC_XFADE_CUT, &CWaveCutPasteCrossfadeDlg::OnCut)
ON_BN_CLICKED(IDC_XFADE_PASTE, &CWaveCutPasteCrossfadeDlg::OnPaste)
ON_WM_SETFOCUS()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWaveCutPasteCrossfadeDlg::CWaveCutPasteCrossfadeDlg() : CutPasteCrossfadeWindow(IDD_CUTPASTE_CROSSFADE) {}

void RegisterCutPasteCrossfadeWindow()
{
    SetCutPasteCrossfadeWindowMaker(MakeWindow);
}

BOOL CWaveCutPasteCrossfadeDlg::CreateWindowFor(CWnd* parent)
{
    owner_ = parent;
    return Create(IDD_CUTPASTE_CROSSFADE, parent);
}

int CWaveCutPasteCrossfadeDlg::LimitTime(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    return value < 1 ? 0 : static_cast<int>(std::min<long>(value, kMaxTime));
}

BOOL CWaveCutPasteCrossfadeDlg::OnInitDialog()
{
    CutPasteCrossfadeWindow::OnInitDialog();
    SendDlgItemMessage(IDC_XFADE_TIME, EM_LIMITTEXT, 4);
    SetDlgItemText(IDC_XFADE_TIME, std::to_string(GetCutPasteCrossfadeTime()).c_str());
    SendDlgItemMessage(IDC_XFADE_TIME_SPIN, UDM_SETRANGE32, 0, kMaxTime);
    SendDlgItemMessage(IDC_XFADE_TIME_SPIN, UDM_SETPOS32, 0, GetCutPasteCrossfadeTime());
    CheckRadioButton(IDC_XFADE_STRAIGHT, IDC_XFADE_CURVE,
                     GetCutPasteCrossfadeType() == 1 ? IDC_XFADE_CURVE : IDC_XFADE_STRAIGHT);
    return FALSE; // the focus stays on the window
}

void CWaveCutPasteCrossfadeDlg::EnableCutButton(BOOL enable)
{
    if (CWnd* button = GetDlgItem(IDC_XFADE_CUT))
        button->EnableWindow(enable);
}

void CWaveCutPasteCrossfadeDlg::EnablePasteButton(BOOL enable)
{
    if (CWnd* button = GetDlgItem(IDC_XFADE_PASTE))
        button->EnableWindow(enable);
}

void CWaveCutPasteCrossfadeDlg::OnTypeClicked(UINT id)
{
    SetCutPasteCrossfadeType(id == IDC_XFADE_CURVE ? 1 : 0);
}

void CWaveCutPasteCrossfadeDlg::CommitTime()
{
    std::string text;
    GetDlgItemText(IDC_XFADE_TIME, text);
    const int time = LimitTime(text.c_str());
    SetDlgItemText(IDC_XFADE_TIME, std::to_string(time).c_str());
    SetCutPasteCrossfadeTime(time);
}

void CWaveCutPasteCrossfadeDlg::OnTimeKillFocus()
{
    CommitTime();
}

void CWaveCutPasteCrossfadeDlg::OnCut()
{
    if (owner_ && owner_->m_hWnd)
        owner_->PostMessage(WM_COMMAND, IDM_EDIT_CUT_CROSSFADE, 0);
}

void CWaveCutPasteCrossfadeDlg::OnPaste()
{
    if (owner_ && owner_->m_hWnd)
        owner_->PostMessage(WM_COMMAND, IDM_EDIT_PASTE_CROSSFADE, 0);
}

BOOL CWaveCutPasteCrossfadeDlg::PreTranslateMessage(MSG* pMsg)
{
    CWnd* edit = GetDlgItem(IDC_XFADE_TIME);
    if (pMsg->message == WM_KEYDOWN && edit && ::GetFocus() == edit->m_hWnd) {
        if (IsEditingKey(pMsg->wParam))
            return CutPasteCrossfadeWindow::PreTranslateMessage(pMsg);
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
            SetFocus(); // commits the typed time
            return TRUE;
        }
    }
    // The main frame's shortcut keys work while this window is active.
    if (owner_ && owner_->m_hWnd && owner_->PreTranslateMessage(pMsg))
        return TRUE;
    return CutPasteCrossfadeWindow::PreTranslateMessage(pMsg);
}

void CWaveCutPasteCrossfadeDlg::OnSetFocus(CWnd*)
{
    // The window keeps the focus itself, so that leaving the time commits it.
}

void CWaveCutPasteCrossfadeDlg::OnOK() {}

void CWaveCutPasteCrossfadeDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

void CWaveCutPasteCrossfadeDlg::OnDestroy()
{
    SaveCutPasteCrossfadeSettings();
    CutPasteCrossfadeWindow::OnDestroy();
}

void CWaveCutPasteCrossfadeDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawPicture(dc, IDC_XFADE_STRAIGHT, false);
    DrawPicture(dc, IDC_XFADE_CURVE, true);
}

// A small picture of the joint right of its radio button: the fade-out in
// blue under the fade-in in red, straight or curved.
void CWaveCutPasteCrossfadeDlg::DrawPicture(CDC& dc, int beside, bool curve)
{
    CWnd* radio = GetDlgItem(beside);
    if (!radio)
        return;
    CRect r;
    radio->GetWindowRect(&r);
    ScreenToClient(&r);
    CRect box(78, 0, 132, 16);
    MapDialogRect(&box);
    box.OffsetRect(0, r.CenterPoint().y - box.CenterPoint().y);
    dc.FillSolidRect(&box, RGB(255, 255, 255));
    CPen frame(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* old = dc.SelectObject(&frame);
    CBrush* oldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
    dc.Rectangle(&box);
    const int w = box.Width() - 4, h = box.Height() - 4;
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255)), red(PS_SOLID, 1, RGB(255, 0, 0));
    for (int fade = 0; fade < 2; ++fade) {
        dc.SelectObject(fade == 0 ? &blue : &red);
        for (int i = 0; i <= w; ++i) {
            const double t = static_cast<double>(i) / w;
            const double x = fade == 0 ? 1.0 - t : t;
            const double gain = curve ? x * x : x;
            const int px = box.left + 2 + i, py = box.top + 2 + static_cast<int>(std::lround((1.0 - gain) * h));
            if (i == 0)
                dc.MoveTo(px, py);
            else
                dc.LineTo(px, py);
        }
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}
