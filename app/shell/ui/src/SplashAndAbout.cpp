// The splash window and the About box.
#include "shellui/SplashAndAbout.h"
#include "shellui/DialogColours.h"

#include "resource_shell_dialogs.h"
#include "shell/SettingsStore.h"

#include <algorithm>

namespace {

const CPoint kFirstLine(40, 225), kSecondLine(40, 237);

} // namespace

// ---- CQVTOpeningDialog ----

BEGIN_MESSAGE_MAP(CQVTOpeningDialog, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CQVTOpeningDialog::CQVTOpeningDialog()
{
    // The lines are in the 12-pixel UI face.
    const std::string face = winui::LoadResourceString(IDS_UI_FACE);
    font_.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, face.c_str());
}

CQVTOpeningDialog::~CQVTOpeningDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CQVTOpeningDialog::Create(CWnd* pOwner, LPCSTR title)
{
    return CreateEx(WS_EX_TOOLWINDOW, "QVTOpening", title ? title : "", WS_POPUP, 0, 0, 0, 0,
                    pOwner ? pOwner->m_hWnd : nullptr, nullptr);
}

int CQVTOpeningDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without its picture the splash stays of size zero.
    if (picture_.LoadBitmap(IDB_SPLASH)) {
        BITMAP info{};
        picture_.GetBitmap(&info);
        size_ = CSize(info.bmWidth, info.bmHeight);
    }
    SetFont(&font_, FALSE);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2 - size_.cx / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2 - size_.cy / 2;
    SetWindowPos(nullptr, x, y, size_.cx, size_.cy, SWP_SHOWWINDOW);
    BringWindowToTop();
    Invalidate(FALSE);
    UpdateWindow();
    return 0;
}

void CQVTOpeningDialog::OnPaint()
{
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture_);
    CRect clip;
    dc.GetClipBox(&clip);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    memory.SelectObject(old);
    CFont* previous = dc.SelectObject(&font_);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(kFirstLine.x, kFirstLine.y, first_);
    dc.TextOut(kSecondLine.x, kSecondLine.y, second_);
    dc.SelectObject(previous);
}

CSize CQVTOpeningDialog::TextSize(const std::string& text)
{
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(&font_);
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(previous);
    return size;
}

void CQVTOpeningDialog::SetStatusText(LPCSTR first, LPCSTR second)
{
    if (!m_hWnd)
        return;
    const CSize oldFirst = TextSize(first_), oldSecond = TextSize(second_);
    first_ = first ? first : "";
    second_ = !first_.empty() && second ? second : "";
    const CSize newFirst = TextSize(first_), newSecond = TextSize(second_);
    CRect one(kFirstLine, CSize(std::max(oldFirst.cx, newFirst.cx), std::max(oldFirst.cy, newFirst.cy)));
    CRect two(kSecondLine, CSize(std::max(oldSecond.cx, newSecond.cx), std::max(oldSecond.cy, newSecond.cy)));
    CRect both;
    both.UnionRect(one, two);
    InvalidateRect(&both, TRUE);
    UpdateWindow();
}

void CQVTOpeningDialog::OnLButtonDown(UINT, CPoint point)
{
    if (dragging_)
        return;
    SetCapture();
    dragging_ = true;
    ClientToScreen(&point);
    last_ = point;
}

void CQVTOpeningDialog::OnMouseMove(UINT, CPoint point)
{
    if (!dragging_)
        return;
    ClientToScreen(&point);
    CRect window;
    GetWindowRect(&window);
    // Above the other windows, as the drag goes.
    ::SetWindowPos(m_hWnd, HWND_TOP, window.left + point.x - last_.x, window.top + point.y - last_.y, 0, 0,
                   SWP_NOSIZE | SWP_SHOWWINDOW);
    last_ = point;
}

void CQVTOpeningDialog::OnLButtonUp(UINT, CPoint)
{
    if (!dragging_)
        return;
    ReleaseCapture();
    dragging_ = false;
}

// ---- CQVTAboutDialog ----

BEGIN_MESSAGE_MAP(CQVTAboutDialog, CDialog)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CQVTAboutDialog::CQVTAboutDialog(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent), grey_(kDialogGrey) {}

BOOL CQVTAboutDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string title = winui::LoadResourceString(IDS_PRODUCT_NAME) + " " + winui::LoadResourceString(IDS_64BIT);
    if (CWnd* line = GetDlgItem(IDC_ABOUT_TITLE)) {
        line->SetWindowText(title.c_str());
        CRect r;
        line->GetWindowRect(&r);
        ScreenToClient(&r);
        r.OffsetRect(-30, 0);
        line->MoveWindow(&r);
    }
    picture_.LoadBitmap(IDB_ABOUT);
    SetWindowText(winui::LoadResourceString(IDS_ABOUT_CAPTION).c_str());
    return TRUE;
}

void CQVTAboutDialog::OnPaint()
{
    CPaintDC dc(this);
    if (!picture_.m_hObject)
        return;
    BITMAP info{};
    picture_.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture_);
    // Magenta is transparent: the mask blit of the usual technique in one call.
    dc.TransparentBlt(90, 5, info.bmWidth, info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight,
                      RGB(255, 0, 255));
    memory.SelectObject(old);
}

HBRUSH CQVTAboutDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH standard = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (UseWindowsDialogColor || (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC))
        return standard;
    pDC->SetBkColor(kDialogGrey);
    return grey_;
}

void CQVTAboutDialog::OnOK()
{
    if (GetKeyState(VK_CONTROL) < 0) {
        UseWindowsDialogColor = UseWindowsDialogColor == 0 ? 1 : 0;
        WriteIntSetting("EnvironmentSettings", "UseWindowsDialogColor", UseWindowsDialogColor, kSettingsFileName, TRUE);
    }
    CDialog::OnOK();
}
