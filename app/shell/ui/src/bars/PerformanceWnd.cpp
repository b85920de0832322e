#include "shellui/PerformanceWnd.h"

#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/FrameServices.h"
#include "shellui/TransportKeys.h"
#include "shellui/WaveEditor.h"
#include "playback/LoadMonitor.h"
#include "win32/timeapi.h"

#include "resource_bars.h"

#include <algorithm>
#include <cstdio>

BEGIN_MESSAGE_MAP(CQVTPerformanceWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CQVTPerformanceWnd* ThePerformanceWnd = nullptr;

constexpr int kFaceHeight = 44;
constexpr int kFullBarRow = 44;
constexpr int kEmptyBarRow = 55;
constexpr int kBarLeft = 26;
constexpr int kBarHeight = 11;
constexpr int kFirstBarTop = 9;
constexpr int kSecondBarTop = 26;
constexpr int kValueBoxLeft = 183;
constexpr int kValueBoxTop = 7;
constexpr int kValueBoxRight = 213;
constexpr int kValueRowHeight = 16;
constexpr int kValueMargin = 2;
// The mini frame's synchronised activation, kept with the window's styles.
constexpr DWORD kWindowStyle = 0x80C80100;

} // namespace

int CQVTPerformanceWnd::BarFill(int value)
{
    return MulDiv(value, kBarWidth, 100);
}

int CQVTPerformanceWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_skin.LoadResource(IDB_PERFORMANCE))
        return -1;
    FitClientToFace();
    CenterWindow();
    m_first = m_second = 0;
    SetTimer(kTimer, 50, nullptr);
    return 0;
}

// Grows the window a pixel at a time until its client area is the face.
void CQVTPerformanceWnd::FitClientToFace()
{
    const int faceWidth = GetBitmapWidth(m_skin);
    const int faceHeight = GetBitmapHeight(m_skin) - 22;
    CRect client;
    int width = faceWidth;
    int height = faceHeight + ::GetSystemMetrics(SM_CYSMSIZE);
    for (int i = 0; i < 100; ++i, ++width) {
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&client);
        if (client.Width() == faceWidth)
            break;
    }
    // Start from the caption the window really has: where it has none, a
    // start at the small caption's height would never come down to the face.
    CRect outer;
    GetWindowRect(&outer);
    height = faceHeight + std::max(0, outer.Height() - client.Height());
    for (int i = 0; i < 100; ++i, ++height) {
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&client);
        if (client.Height() == faceHeight)
            break;
    }
}

void CQVTPerformanceWnd::WriteValues(CDC& dc)
{
    CQVTMDIApp* app = GetQvtApp();
    CFont* font = app ? app->GetFont(UiFont12) : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    // Each number right-aligned and centred in its half of the face's value
    // box, whatever the height and digit width of the UI language's face.
    const int values[2] = {m_first, m_second};
    for (int row = 0; row < 2; ++row) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", values[row]);
        const int top = kValueBoxTop + row * kValueRowHeight;
        CRect box(kValueBoxLeft, top, kValueBoxRight - kValueMargin, top + kValueRowHeight);
        dc.DrawText(text, -1, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    }
    if (old)
        dc.SelectObject(old);
}

void CQVTPerformanceWnd::DrawValues(int packed)
{
    m_first = packed & 0xFF;
    m_second = (packed >> 8) & 0xFF;
    CClientDC dc(this);
    CDC face;
    face.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = face.SelectObject(&m_skin);
    dc.BitBlt(0, 0, 28, kFaceHeight, &face, 0, 0, SRCCOPY);
    dc.BitBlt(kValueBoxLeft, kValueBoxTop, kValueBoxRight - kValueBoxLeft, 2 * kValueRowHeight, &face, kValueBoxLeft,
              kValueBoxTop, SRCCOPY);
    WriteValues(dc);
    const int values[2] = {m_first, m_second};
    const int tops[2] = {kFirstBarTop, kSecondBarTop};
    for (int i = 0; i < 2; ++i) {
        const int filled = BarFill(values[i]);
        dc.BitBlt(kBarLeft, tops[i], filled, kBarHeight, &face, 0, kFullBarRow, SRCCOPY);
        dc.BitBlt(kBarLeft + filled, tops[i], kBarWidth - filled, kBarHeight, &face, filled, kEmptyBarRow, SRCCOPY);
    }
    face.SelectObject(oldBitmap);
}

void CQVTPerformanceWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimer && !IsCdBurnInProgress() && !IsCdRipInProgress()) {
        const int packed = IsPlayerBusy() ? GetProcessLoadPercent() * 256 + GetBufferLoadPercent() : 0;
        DrawValues(packed);
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CQVTPerformanceWnd::OnPaint()
{
    CPaintDC dc(this);
    CDC face;
    face.CreateCompatibleDC(&dc);
    CBitmap* oldBitmap = face.SelectObject(&m_skin);
    const CRect& invalid = dc.m_ps.rcPaint;
    dc.BitBlt(invalid.left, invalid.top, invalid.Width(), invalid.Height(), &face, invalid.left, invalid.top,
              SRCCOPY);
    face.SelectObject(oldBitmap);
    WriteValues(dc);
}

void CQVTPerformanceWnd::OnDestroy()
{
    KillTimer(kTimer);
    CFrameWnd::OnDestroy();
}

void CQVTPerformanceWnd::PostNcDestroy()
{
    if (ThePerformanceWnd == this)
        ThePerformanceWnd = nullptr;
    delete this;
}

BOOL CQVTPerformanceWnd::PreTranslateMessage(MSG* pMsg)
{
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYDOWN ||
                     pMsg->message == WM_SYSKEYUP;
    if (key && IsTransportShortcutKeyMessage(pMsg))
        if (CQVTWaveEditMan* editor = GetActiveWaveEditor()) {
            editor->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void ShowPerformanceMonitor()
{
    if (ThePerformanceWnd) {
        ThePerformanceWnd->ShowWindow(SW_SHOWNORMAL);
        return;
    }
    auto* window = new CQVTPerformanceWnd;
    CString title;
    title.LoadString(IDS_PERFORMANCE_TITLE);
    if (!window->Create(nullptr, title.GetString(), kWindowStyle, CRect(0, 0, 0, 0), GetMainFrame())) {
        return; // a frame that fails to be made deletes itself
    }
    ThePerformanceWnd = window;
    // The layer sizes a new frame from its creation rectangle after WM_CREATE: fit again.
    window->FitClientToFace();
    window->CenterWindow();
    window->ShowWindow(SW_SHOW);
}

BOOL IsPerformanceMonitorOpen()
{
    return ThePerformanceWnd != nullptr;
}

CQVTPerformanceWnd* GetPerformanceWnd()
{
    return ThePerformanceWnd;
}
