// The status bar's panes: widths, texts and the owner-drawn progress
// display in pane 1.
#include "StatusPaneState.h"

#include "resource_mainframe.h"
#include "winui/Resources.h"
#include "winui/WinGdi.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPaneUnit = 64;
constexpr int kProgressPane = 1;
constexpr COLORREF kProgressColour = RGB(0, 128, 255);

CStatusBar* registeredBar = nullptr;
MainFrameStatus* registeredState = nullptr;
LONGLONG lastDrawnPosition = -1;

void BeginFrameProgress(LONGLONG minimum, LONGLONG maximum, int style, const std::string& caption);
void SetFrameProgressPos(LONGLONG position);
void EndFrameProgress();

// The progress router's calls reach the registered frame's pane 1.
class FrameProgressPane : public StatusProgressPane {
public:
    void Begin(LONGLONG low, LONGLONG high, int style, const std::string& caption) override
    {
        BeginFrameProgress(low, high, style, caption);
    }
    void SetPos(LONGLONG pos) override { SetFrameProgressPos(pos); }
    void End() override { EndFrameProgress(); }
};

FrameProgressPane framePane;

HFONT BarFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The split point of a value within a range across a width; 128 bits, so
// that ranges near the 64-bit limits do not overflow.
LONGLONG Scale(LONGLONG value, LONGLONG minimum, LONGLONG maximum, LONGLONG span)
{
    const __int128 part = static_cast<__int128>(value) - minimum;
    const __int128 whole = static_cast<__int128>(maximum) - minimum;
    return static_cast<LONGLONG>(part * span / whole);
}

void DrawTextPart(CDC& dc, const CRect& pane, const CRect& part, const std::string& text, COLORREF fore,
                  COLORREF back)
{
    if (part.IsRectEmpty())
        return;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&part);
    dc.FillSolidRect(&part, back);
    dc.SetTextColor(fore);
    dc.SetBkMode(TRANSPARENT);
    CRect area = pane;
    dc.DrawText(text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.RestoreDC(saved);
}

void DrawProgress(CDC& dc, const CRect& pane, const MainFrameStatus& state)
{
    if (state.progressMin == state.progressMax)
        return;
    const LONGLONG split =
        pane.left + Scale(state.progressPos, state.progressMin, state.progressMax, pane.right - pane.left);
    const CRect done(pane.left, pane.top, static_cast<int>(split), pane.bottom);
    const CRect rest(static_cast<int>(split), pane.top, pane.right, pane.bottom);
    if (state.progressStyle == 1 || state.progressStyle == 2) {
        char text[64];
        if (state.progressStyle == 1)
            std::snprintf(text, sizeof text, "%d%%",
                          static_cast<int>(Scale(state.progressPos, state.progressMin, state.progressMax, 100)));
        else
            std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(state.progressPos),
                          static_cast<long long>(state.progressMax));
        DrawTextPart(dc, pane, done, text, RGB(255, 255, 255), kProgressColour);
        DrawTextPart(dc, pane, rest, text, RGB(0, 0, 0), ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    if (!done.IsRectEmpty())
        dc.FillSolidRect(&done, kProgressColour);
    if (!rest.IsRectEmpty())
        dc.FillRect(&rest, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH))));
}

void SetProgressPaneLayout(bool ownerDrawn, int width)
{
    UINT id = 0, style = 0;
    int cx = 0;
    registeredBar->GetPaneInfo(kProgressPane, id, style, cx);
    style = ownerDrawn ? (style | SBPS_OWNERDRAW) : (style & ~SBPS_OWNERDRAW);
    registeredBar->SetPaneInfo(kProgressPane, id, style, width);
}

void BeginFrameProgress(LONGLONG minimum, LONGLONG maximum, int style, const std::string& caption)
{
    CStatusBar* bar = RegisteredStatusBarWindow();
    if (bar == nullptr || registeredState == nullptr)
        return;
    CRect client;
    bar->GetClientRect(&client);
    SetProgressPaneLayout(true, std::max(kPaneUnit, client.Width() / 2));
    registeredState->progressMin = minimum;
    registeredState->progressMax = maximum;
    registeredState->progressPos = minimum;
    registeredState->progressStyle = static_cast<WORD>(style);
    // The caption is shown, not remembered: the prompt comes back at the end.
    const std::string text = caption.empty() ? winui::LoadResourceString(IDS_STATUS_PROCESSING) : caption;
    bar->SetPaneText(0, text.c_str());
    CRect pane;
    bar->GetItemRect(kProgressPane, &pane);
    bar->InvalidateRect(&pane, TRUE);
    bar->UpdateWindow();
    SetFrameProgressPos(minimum);
    lastDrawnPosition = -1;
}

void SetFrameProgressPos(LONGLONG position)
{
    if (registeredState == nullptr || position == lastDrawnPosition)
        return;
    MainFrameStatus& state = *registeredState;
    const LONGLONG low = std::min(state.progressMin, state.progressMax);
    const LONGLONG high = std::max(state.progressMin, state.progressMax);
    state.progressPos = std::clamp(position, low, high);
    RedrawStatusProgressPane();
    lastDrawnPosition = state.progressPos;
}

void EndFrameProgress()
{
    CStatusBar* bar = RegisteredStatusBarWindow();
    if (bar == nullptr || registeredState == nullptr)
        return;
    SetProgressPaneLayout(false, kPaneUnit);
    bar->SetPaneText(0, registeredState->paneZeroText.c_str());
    bar->Invalidate(FALSE);
}

// Paints waiting in the frame's windows, parents before children.
void UpdateWindowTree(HWND hwnd)
{
    ::UpdateWindow(hwnd);
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        UpdateWindowTree(child);
}

} // namespace

void RegisterMainFrameStatus(CStatusBar* bar, MainFrameStatus* state)
{
    registeredBar = bar && state ? bar : nullptr;
    registeredState = bar && state ? state : nullptr;
    if (registeredBar) {
        SetStatusProgressPane(&framePane);
    } else if (StatusProgressPane* previous = SetStatusProgressPane(nullptr); previous != &framePane) {
        SetStatusProgressPane(previous);
    }
}

CStatusBar* RegisteredStatusBarWindow()
{
    return registeredBar && ::IsWindow(registeredBar->m_hWnd) ? registeredBar : nullptr;
}

MainFrameStatus* RegisteredStatusState()
{
    return registeredState;
}

int StatusTextWidth(const std::string& text)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(CFont::FromHandle(BarFont()));
    const int cx = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return cx;
}

void SetStatusPaneWidth(int pane, int mode, int width, BOOL stretch)
{
    if (registeredBar == nullptr)
        return;
    UINT id = 0, style = 0;
    int cx = 0;
    registeredBar->GetPaneInfo(pane, id, style, cx);
    style = stretch ? (style | SBPS_STRETCH) : (style & ~SBPS_STRETCH);
    registeredBar->SetPaneInfo(pane, id, style, mode == 1 ? width * kPaneUnit : width);
}

void SetStatusPaneText(int pane, LPCSTR text)
{
    if (registeredState == nullptr)
        return;
    if (pane == 0)
        registeredState->paneZeroText = text ? text : "";
    if (CStatusBar* bar = RegisteredStatusBarWindow())
        bar->SetPaneText(pane, text ? text : "");
}

void BeginStatusProgressEx(LONG minimum, LONG maximum, int style, LPCSTR caption)
{
    BeginStatusProgress(minimum, maximum, style, caption ? caption : "");
}

void StepStatusProgress(LONGLONG position)
{
    const LONGLONG before = lastDrawnPosition;
    SetStatusProgressPos(position);
    if (position == before)
        return;
    if (CStatusBar* bar = RegisteredStatusBarWindow()) {
        HWND top = bar->m_hWnd;
        while (HWND parent = ::GetParent(top))
            top = parent;
        UpdateWindowTree(top);
    }
}

void RedrawStatusProgressPane()
{
    CStatusBar* bar = RegisteredStatusBarWindow();
    if (bar == nullptr || registeredState == nullptr)
        return;
    CRect pane;
    bar->GetItemRect(kProgressPane, &pane);
    CClientDC dc(bar);
    CFont* old = dc.SelectObject(CFont::FromHandle(BarFont()));
    DrawProgress(dc, pane, *registeredState);
    dc.SelectObject(old);
}

LONGLONG LastDrawnStatusProgress()
{
    return lastDrawnPosition;
}

BOOL DrawStatusProgressItem(UINT controlId, LPDRAWITEMSTRUCT item)
{
    if (controlId != MainStatusBarId || item == nullptr || registeredState == nullptr ||
        item->itemID != static_cast<UINT>(kProgressPane))
        return FALSE;
    CDC* dc = CDC::FromHandle(item->hDC);
    DrawProgress(*dc, CRect(item->rcItem), *registeredState);
    return TRUE;
}
