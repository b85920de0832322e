// The wave editor's transport in the window: Play and Stop through the audio
// controller, the end message of an operation, the play-cursor timer that
// moves both views' cursor with the audio, and the keys that play, wind and
// step the cursor.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/CursorTimer.h"
#include "editor/TransportCommands.h"
#include "resource_mainframe.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/StartupSettings.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"

namespace {

constexpr UINT_PTR kPlayCursorTimer = 108;
constexpr UINT kPlayCursorPeriodMs = 10;
constexpr UINT_PTR kRightHeldTimer = 110;
constexpr UINT_PTR kLeftHeldTimer = 111;
constexpr UINT kKeyRepeatPeriodMs = 50;
// Winding while playing: about three times, with Shift eight times the speed.
constexpr double kWindRate = 0.33;
constexpr double kFastWindRate = 0.125;

bool Down(int key)
{
    return ::GetKeyState(key) < 0;
}

} // namespace

CWaveOperationController* CQVTWaveEditFrame::Controller() const
{
    return AppAudioController();
}

BOOL CQVTWaveEditFrame::IsRecording() const
{
    const CWaveOperationController* controller = Controller();
    return model_.transportRunning && controller && controller->GetRecordingOperation() != nullptr;
}

void CQVTWaveEditFrame::OnPlay()
{
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame && frame->m_bRecording)
        return;
    // Play again while audio runs stops it, unless the tool bar's button asked.
    if (!fromToolBar_ && controller->IsAudioBusy()) {
        OnStop();
        return;
    }
    const StartupSettings& options = OptionsStartupSettings();
    PlaySettings settings;
    settings.selectLoopPlay = options.SelectLoopPlay != 0;
    settings.selectStartPlay = options.SelectStartPlay != 0;
    OutputDevice output;
    output.device = GetOutputDeviceId();
    output.rate = static_cast<DWORD>(GetOutputSampleRateSetting());
    output.bits = static_cast<WORD>(GetOutputBitsSetting());
    if (StartPlayback(model_, *controller, settings, output, false, 0.0, m_hWnd) == 1)
        StartCursorTimer();
}

void CQVTWaveEditFrame::StartCursorTimer()
{
    SetTimer(kPlayCursorTimer, kPlayCursorPeriodMs, nullptr);
}

void CQVTWaveEditFrame::OnStop()
{
    KillTimer(kPlayCursorTimer);
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    const int stopped = StopTransportRequest(model_, *controller, &recording_);
    ShowRecordingState();
    if (stopped != 0)
        return;
    // Nothing of this editor ran: Stop is for the others.
    CQVTMDIFrame* frame = GetMainFrame();
    for (CQVTWaveEditMan* other = frame ? frame->FindBottomWaveEditor() : nullptr; other;
         other = frame->FindPreviousWaveEditor(other))
        if (auto* editor = dynamic_cast<CQVTWaveEditFrame*>(other); editor && editor != this)
            editor->StopTransport();
}

void CQVTWaveEditFrame::StopAndReturn()
{
    const std::int64_t start = model_.transportStart;
    const bool running = model_.transportRunning;
    OnStop();
    if (running)
        model_.SetCursorFrame(start);
}

void CQVTWaveEditFrame::StopTransport()
{
    if (!model_.transportRunning && !model_.scrubbing)
        return;
    KillTimer(kPlayCursorTimer);
    if (CWaveOperationController* controller = Controller())
        StopTransportRequest(model_, *controller, &recording_);
    ShowRecordingState();
}

LRESULT CQVTWaveEditFrame::OnOperationEndMessage(WPARAM wParam, LPARAM lParam)
{
    KillTimer(kPlayCursorTimer);
    if (CWaveOperationController* controller = Controller())
        OnOperationEnd(model_, *controller, &recording_, static_cast<int>(wParam), lParam);
    ShowRecordingState();
    return 0;
}

void CQVTWaveEditFrame::FollowPlayCursor(CQVTWaveEditor& view)
{
    const std::int64_t p = model_.playCursor;
    view.SetCursorFrame(p);
    if (!view.m_hWnd)
        return;
    // Page-wise: a cursor that leaves the view starts the next page.
    if ((p < view.firstVisibleFrame() || p > view.lastVisibleFrame()) && p < model_.GetLength()) {
        view.ScrollToFrame(p, TRUE);
        view.TakeScrollPositions();
        view.InvalidateWaveAndRulers();
    } else {
        view.DrawCursorInClient(p, TRUE, FALSE);
    }
}

void CQVTWaveEditFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kPlayCursorTimer:
        CursorTimerTick();
        return;
    case kRightHeldTimer:
    case kLeftHeldTimer:
        StepHeldArrow(nIDEvent == kRightHeldTimer);
        return;
    default:
        CQVTWaveEditMan::OnTimer(nIDEvent);
    }
}

void CQVTWaveEditFrame::CursorTimerTick()
{
    CWaveOperationController* controller = Controller();
    if (!controller || !IsPlaying())
        return;
    // The engine reports no recording-buffer overflow of its own.
    const CursorTick tick = TickCursorTimer(model_, *controller, false);
    if (tick.stopRecording)
        PostMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    if (!editPane_)
        return;
    if (tick.refreshDisplays)
        edit_.RefreshWhileRecording();
    if (tick.cursorMoved) {
        FollowPlayCursor(edit_);
        FollowPlayCursor(overview_);
        ShowShownStretch();
    }
}

void CQVTWaveEditFrame::Wind(bool forward, bool fast)
{
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    if (!rateSaved_) {
        savedRate_ = controller->GetRateScale();
        rateSaved_ = true;
    }
    const double rate = fast ? kFastWindRate : kWindRate;
    controller->SetRateScale(forward ? rate : -rate);
}

void CQVTWaveEditFrame::EndWind()
{
    if (!rateSaved_)
        return;
    if (CWaveOperationController* controller = Controller())
        controller->SetRateScale(savedRate_);
    rateSaved_ = false;
}

void CQVTWaveEditFrame::StepHeldArrow(bool forward)
{
    if (Down(VK_CONTROL) || (Down(VK_MENU) && model_.HasSelection())) {
        edit_.ExtendSelectionByPixels(forward, Down(VK_CONTROL), Down(VK_SHIFT) ? 10 : 1);
        return;
    }
    if (model_.previewing)
        return;
    if (IsPlaying())
        Wind(forward, Down(VK_SHIFT));
    else
        MoveCursorByPixels(forward ? (Down(VK_SHIFT) ? 10 : 1) : (Down(VK_SHIFT) ? -10 : -1));
}

bool CQVTWaveEditFrame::TransportKeyDown(UINT key, UINT flags)
{
    const bool arrow = key == VK_RIGHT || key == VK_LEFT;
    if (heldKey_ != 0 && key != heldKey_ && key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU) {
        KillTimer(heldKey_ == VK_RIGHT ? kRightHeldTimer : kLeftHeldTimer);
        heldKey_ = 0;
    }
    // A held arrow repeats on the frame's own timer.
    if (flags & 0x4000) {
        if (arrow && heldKey_ == 0) {
            heldKey_ = key;
            SetTimer(key == VK_RIGHT ? kRightHeldTimer : kLeftHeldTimer, kKeyRepeatPeriodMs, nullptr);
        }
        return arrow;
    }
    switch (key) {
    case VK_SPACE:
        OnPlay();
        return true;
    case VK_HOME:
        if (!IsPlaying()) {
            model_.ClearSelection();
            model_.SetCursorFrame(0);
        }
        return true;
    case VK_END:
        if (!IsPlaying()) {
            model_.ClearSelection();
            model_.SetCursorFrame(model_.GetLength());
        }
        return true;
    case VK_RIGHT:
    case VK_LEFT:
        if (model_.previewing)
            return true;
        winding_ = IsPlaying();
        if (winding_)
            Wind(key == VK_RIGHT, false);
        else
            MoveCursorByPixels(key == VK_RIGHT ? 1 : -1);
        return true;
    default:
        return false;
    }
}

void CQVTWaveEditFrame::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (heldKey_ != 0 && nChar == heldKey_) {
        KillTimer(heldKey_ == VK_RIGHT ? kRightHeldTimer : kLeftHeldTimer);
        heldKey_ = 0;
    }
    if ((nChar == VK_RIGHT || nChar == VK_LEFT) && winding_) {
        winding_ = false;
        EndWind();
    }
    CQVTWaveEditMan::OnKeyUp(nChar, nRepCnt, nFlags);
}
