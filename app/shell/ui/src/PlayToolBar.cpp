// The playback tool bar: Rewind and Fast-Forward held down step the cursor
// while nothing plays, or play faster (backwards for Rewind) while the
// editor plays, until the button is released.
#include "shellui/ToolBars.h"

#include "resource_mainframe.h"
#include "winui/WinUser.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CQVTWavePlayToolBar, CQVTToolBar)

namespace {

const UINT kPlayButtons[] = {
    IDM_PLAY_GO_BEGINNING, IDM_PLAY_REWIND_BUTTON, IDM_PLAY_FORWARD_BUTTON, IDM_PLAY_GO_END, ID_SEPARATOR,
    IDM_PLAY_PLAY,         IDM_PLAY_STOP,          ID_SEPARATOR,            IDM_PLAY_RECORD, IDM_PLAY_PAUSE,
};

constexpr double kHoldRate = 0.33;
constexpr double kHoldRateShift = 0.125;
constexpr int kDsdStepPixels = 4;
constexpr int kDsdStepPixelsShift = 16;

bool ShiftHeld()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

bool IsHoldButton(UINT id)
{
    return id == IDM_PLAY_REWIND_BUTTON || id == IDM_PLAY_FORWARD_BUTTON;
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTWavePlayToolBar, CQVTToolBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CQVTWavePlayToolBar::CreateBar(CFrameWnd* frame)
{
    return CreateWithTable(frame, PlayToolBarId, IDB_TOOLBAR_PLAY, IDB_TOOLBAR_PLAY_OFF, kPlayButtons,
                           static_cast<int>(std::size(kPlayButtons)));
}

void CQVTWavePlayToolBar::SaveRate(PlaybackHoldTarget& target)
{
    if (m_bRateSaved)
        return;
    m_fSavedRate = static_cast<float>(target.GetRateScale());
    m_bRateSaved = true;
}

void CQVTWavePlayToolBar::BeginHold(CPoint point)
{
    if (m_nRepeatTimer != 0) {
        KillTimer(m_nRepeatTimer);
        m_nRepeatTimer = 0;
    }
    PlaybackHoldTarget* target = GetPlaybackHoldTarget();
    if (target == nullptr || !target->HasActiveEditor())
        return;
    const int index = GetToolBarCtrl().HitTest(&point);
    const UINT button = index >= 0 ? GetItemID(index) : 0;
    if (!IsHoldButton(button))
        return;

    m_bWasPlaying = target->IsEditorPlaying();
    if (target->IsPlayerBusy()) {
        if (m_bWasPlaying) {
            SaveRate(*target);
            // A native DSD stream cannot change its rate: it stops and the
            // cursor moves instead, and playback restarts at the release.
            if (target->IsNativeDsd())
                target->StopEditor();
            else
                target->SetRateScale(button == IDM_PLAY_FORWARD_BUTTON ? kHoldRate : -kHoldRate);
        } else if (CWnd* owner = CommandTarget()) {
            // Another operation runs: it stops first.
            owner->PostMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
        }
    }
    m_nRepeatTimer = SetTimer(button, HoldPeriodMs);
}

void CQVTWavePlayToolBar::StepHold(UINT button)
{
    CWnd* owner = CommandTarget();
    PlaybackHoldTarget* target = GetPlaybackHoldTarget();
    if (owner == nullptr || target == nullptr || !target->HasActiveEditor())
        return;
    const bool forward = button == IDM_PLAY_FORWARD_BUTTON;
    const bool shift = ShiftHeld();
    if (!target->IsEditorPlaying() && !m_bWasPlaying) {
        const UINT command = forward ? (shift ? IDM_PLAY_STEP_RIGHT : IDM_PLAY_FAST_FORWARD)
                                     : (shift ? IDM_PLAY_STEP_LEFT : IDM_PLAY_REWIND);
        owner->PostMessage(WM_COMMAND, command, 0);
        return;
    }
    if (forward)
        SaveRate(*target);
    if (!m_bRateSaved)
        return;
    const int sign = forward ? 1 : -1;
    if (target->IsNativeDsd())
        target->MoveCursorByPixels(sign * (shift ? kDsdStepPixelsShift : kDsdStepPixels));
    else
        target->SetRateScale(sign * (shift ? kHoldRateShift : kHoldRate));
}

void CQVTWavePlayToolBar::EndHold()
{
    if (m_nRepeatTimer != IDM_PLAY_REWIND_BUTTON && m_nRepeatTimer != IDM_PLAY_FORWARD_BUTTON)
        return;
    KillTimer(m_nRepeatTimer);
    m_nRepeatTimer = 0;
    if (!m_bWasPlaying)
        return;
    m_bWasPlaying = false;
    PlaybackHoldTarget* target = GetPlaybackHoldTarget();
    if (target == nullptr)
        return;
    if (m_bRateSaved) {
        target->SetRateScale(m_fSavedRate);
        m_bRateSaved = false;
    }
    if (target->HasActiveEditor() && target->IsNativeDsd())
        target->StartPlayback();
}

void CQVTWavePlayToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    BeginHold(point);
    CQVTToolBar::OnLButtonDown(nFlags, point);
}

void CQVTWavePlayToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    BeginHold(point);
    CQVTToolBar::OnLButtonDblClk(nFlags, point);
}

void CQVTWavePlayToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndHold();
    // The editor's Play command starts playback when it comes from here.
    PlaybackHoldTarget* target = GetPlaybackHoldTarget();
    const bool editor = target != nullptr && target->HasActiveEditor();
    if (editor)
        target->SetFromToolBar(true);
    CQVTToolBar::OnLButtonUp(nFlags, point);
    if (editor && target->HasActiveEditor())
        target->SetFromToolBar(false);
}

void CQVTWavePlayToolBar::OnTimer(UINT_PTR nIDEvent)
{
    CQVTToolBar::OnTimer(nIDEvent);
    if (nIDEvent == m_nRepeatTimer && IsHoldButton(static_cast<UINT>(nIDEvent)))
        StepHold(static_cast<UINT>(nIDEvent));
}
