// The wave editor's transport in the window: Play and Stop through the audio
// controller, the end message of an operation, the play-cursor timer that
// moves both views' cursor with the audio, and the keys that play, wind and
// step the cursor.
#include "editorwindow/WaveEditorFrame.h"

#include "editor/CursorTimer.h"
#include "editor/TransportCommands.h"
#include "editorwindow/OverwriteMode.h"
#include "resource_mainframe.h"
#include "playback/LoadMonitor.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shell/StartupSettings.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/TransportPanel.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kPlayCursorTimer = 108;
constexpr UINT kPlayCursorPeriodMs = 10;
constexpr UINT_PTR kRightHeldTimer = 110;
constexpr UINT_PTR kLeftHeldTimer = 111;
constexpr UINT_PTR kFastForwardTimer = 112;
constexpr UINT_PTR kRewindTimer = 113;
constexpr UINT kKeyRepeatPeriodMs = 50;
// Winding while playing: about three times, with Shift eight times the speed.
constexpr double kWindRate = 0.33;
constexpr double kFastWindRate = 0.125;
// A DSD document winds by moving the cursor: pixel columns a tick.
constexpr int kDsdWindColumns = 4;
constexpr int kFastDsdWindColumns = 16;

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
    PlayFromCursor();
}

void CQVTWaveEditFrame::PlayFromCursor()
{
    StartPlaybackAt(false, 0.0);
}

void CQVTWaveEditFrame::StartJogPlayback(double speed)
{
    StartPlaybackAt(true, speed);
}

void CQVTWaveEditFrame::StartPlaybackAt(bool jog, double jogValue)
{
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    const StartupSettings& options = OptionsStartupSettings();
    PlaySettings settings;
    settings.selectLoopPlay = options.SelectLoopPlay != 0;
    settings.selectStartPlay = options.SelectStartPlay != 0;
    OutputDevice output;
    output.device = GetOutputDeviceId();
    output.rate = static_cast<DWORD>(GetOutputSampleRateSetting());
    output.bits = static_cast<WORD>(GetOutputBitsSetting());
    if (StartPlayback(model_, *controller, settings, output, jog, jogValue, m_hWnd) == 1)
        StartCursorTimer();
}

void CQVTWaveEditFrame::StartCursorTimer()
{
    SetTimer(kPlayCursorTimer, kPlayCursorPeriodMs, nullptr);
    // From now on the analyser reads what the operation processes.
    SpectrumFollowsEditor(false);
}

void CQVTWaveEditFrame::OnStop()
{
    KillTimer(kPlayCursorTimer);
    ClearTimerRecordingMark();
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    const int stopped = StopTransportRequest(model_, *controller, &recording_);
    ShowRecordingState();
    SpectrumFollowsEditor(false);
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
    SpectrumFollowsEditor(false);
}

LRESULT CQVTWaveEditFrame::OnOperationEndMessage(WPARAM wParam, LPARAM lParam)
{
    KillTimer(kPlayCursorTimer);
    ClearTimerRecordingMark();
    if (CWaveOperationController* controller = Controller())
        OnOperationEnd(model_, *controller, &recording_, static_cast<int>(wParam), lParam);
    ShowRecordingState();
    SpectrumFollowsEditor(false);
    return 0;
}

bool CQVTWaveEditFrame::CentredFollowScrolls(const CQVTWaveEditor& view, bool reverse, std::int64_t* centre) const
{
    const std::int64_t p = model_.playCursor;
    const RECT& wave = view.layout().wave;
    const std::int64_t first = view.firstVisibleFrame();
    const std::int64_t last = view.lastVisibleFrame();
    *centre = view.XToFrame((wave.left + wave.right) / 2);
    if (reverse)
        return !(p <= last && (p >= *centre || first < 1));
    // A view that already shows the end has nowhere to go.
    if (p >= first && last >= view.GetDisplayLength())
        return false;
    const std::int64_t width = view.XToFrame(wave.right - 1) - first;
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(view.framesPerPixel() * 10));
    // The view stops once the end of what plays is in sight.
    std::int64_t start = -1, end = -1;
    model_.GetSelection(&start, &end, nullptr);
    const std::int64_t tail = model_.HasSelection() ? end : last;
    return p < first || (p > *centre && (IsDrawingRecording() || first + width - tail < step));
}

bool CQVTWaveEditFrame::ThrottlesInfoLine() const
{
    const CWaveOperationController* controller = Controller();
    return controller && controller->IsAudioBusy();
}

void CQVTWaveEditFrame::FollowPlayCursor(CQVTWaveEditor& view)
{
    const std::int64_t p = model_.playCursor;
    view.SetCursorFrame(p);
    if (!view.m_hWnd)
        return;
    std::int64_t target = -1;
    if (OptionsStartupSettings().PlayScrollMode == 1) {
        const CWaveOperationController* controller = Controller();
        const bool reverse = controller && controller->GetRateScale() < 0;
        std::int64_t centre = 0;
        if (CentredFollowScrolls(view, reverse, &centre))
            target = std::max<std::int64_t>(0, view.firstVisibleFrame() + p - centre);
    } else {
        // Page-wise: a cursor that leaves the view starts the next page; a
        // recording drawn as it comes in is followed past the document's end.
        const bool drawn = IsDrawingRecording();
        const std::int64_t shownEnd = drawn ? view.firstVisibleFrame() + view.visibleFrames() : view.lastVisibleFrame();
        if ((p < view.firstVisibleFrame() || p > shownEnd) && (drawn || p < model_.GetLength()))
            target = p;
    }
    // A cursor that stays in its pixel column is not drawn again.
    std::int64_t& drawnColumn = &view == &edit_ ? editCursorColumn_ : overviewCursorColumn_;
    if (target < 0) {
        const std::int64_t column = view.FrameToX(p);
        if (column != drawnColumn)
            view.DrawCursorInClient(p, TRUE, FALSE);
        drawnColumn = column;
        return;
    }
    drawnColumn = -1;
    view.ScrollToFrame(target, TRUE);
    view.TakeScrollPositions();
    view.InvalidateWaveAndRulers();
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
    case kFastForwardTimer:
    case kRewindTimer:
        StepWindTimer(nIDEvent == kFastForwardTimer);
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
    // A recording hears of its input's overruns, playback of its output's.
    const bool overrun = controller->GetRecordingOperation() ? IsInputOverrun() : IsOutputOverrun();
    const CursorTick tick = TickCursorTimer(model_, *controller, overrun);
    if (tick.stopRecording)
        PostMessage(WM_COMMAND, IDM_PLAY_STOP, 0);
    AnalyseAt(model_.playCursor);
    if (!editPane_)
        return;
    if (tick.refreshDisplays)
        edit_.RefreshWhileRecording();
    if (tick.cursorMoved) {
        const std::int64_t shownFrom = edit_.firstVisibleFrame();
        FollowPlayCursor(edit_);
        FollowPlayCursor(overview_);
        if (edit_.firstVisibleFrame() != shownFrom)
            ShowShownStretch();
    }
}

void CQVTWaveEditFrame::SaveRate(const CWaveOperationController& controller)
{
    if (!rateSaved_) {
        savedRate_ = controller.GetRateScale();
        rateSaved_ = true;
    }
}

void CQVTWaveEditFrame::Wind(bool forward, bool fast)
{
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    SaveRate(*controller);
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

void CQVTWaveEditFrame::WindCommand(bool forward)
{
    CWaveOperationController* controller = Controller();
    if ((!controller || !controller->IsAudioBusy()) && !winding_) {
        MoveCursorByPixels(forward ? 1 : -1);
        return;
    }
    if (windTimer_ != 0 || !controller)
        return;
    windTimer_ = SetTimer(forward ? kFastForwardTimer : kRewindTimer, kKeyRepeatPeriodMs, nullptr);
    SaveRate(*controller);
    winding_ = true;
    // One-bit playback cannot change its rate: it stops, and the timer moves the cursor.
    if (model_.nativeDsd)
        OnStop();
}

void CQVTWaveEditFrame::WindDsd(bool forward)
{
    CWaveOperationController* controller = Controller();
    if (!controller)
        return;
    SaveRate(*controller);
    if (windTimer_ == 0)
        windTimer_ = SetTimer(forward ? kFastForwardTimer : kRewindTimer, kKeyRepeatPeriodMs, nullptr);
    OnStop();
}

bool CQVTWaveEditFrame::ShortcutHeld(std::uint32_t key) const
{
    // The virtual key in the high word, Shift 1, Ctrl 2 and Alt 4 in the low one.
    if (!Down(static_cast<int>(key >> 16)))
        return false;
    return (!(key & 1) || Down(VK_SHIFT)) && (!(key & 2) || Down(VK_CONTROL)) && (!(key & 4) || Down(VK_MENU));
}

void CQVTWaveEditFrame::StepWindTimer(bool forward)
{
    CWaveOperationController* controller = Controller();
    if (!ShortcutHeld(forward ? fastForwardKey_ : rewindKey_)) {
        KillTimer(forward ? kFastForwardTimer : kRewindTimer);
        windTimer_ = 0;
        winding_ = false;
        EndWind();
        if (model_.nativeDsd)
            PlayFromCursor();
        return;
    }
    if (Down(VK_CONTROL) || (Down(VK_MENU) && model_.HasSelection())) {
        if (editPane_)
            edit_.ExtendSelectionByPixels(forward, Down(VK_CONTROL), Down(VK_SHIFT) ? 10 : 1);
        return;
    }
    if (model_.previewing || !rateSaved_ || !controller)
        return;
    if (model_.nativeDsd) {
        const int columns = Down(VK_SHIFT) ? kFastDsdWindColumns : kDsdWindColumns;
        MoveCursorByPixels(forward ? columns : -columns);
        return;
    }
    const double rate = Down(VK_SHIFT) ? kFastWindRate : kWindRate;
    controller->SetRateScale(forward ? rate : -rate);
}

void CQVTWaveEditFrame::OnGoToBeginning()
{
    const bool playing = IsPlaying() != FALSE;
    if (IsPlayerBusy())
        OnStop();
    model_.ClearSelection();
    model_.SetCursorFrame(0);
    if (playing)
        OnPlay();
}

void CQVTWaveEditFrame::OnGoToEndCommand()
{
    const CWaveOperationController* controller = Controller();
    if (controller && controller->IsAudioBusy())
        return;
    model_.ClearSelection();
    model_.SetCursorFrame(model_.GetLength());
}

void CQVTWaveEditFrame::OnUpdateGoToEnd(CCmdUI* pCmdUI)
{
    const CWaveOperationController* controller = Controller();
    pCmdUI->Enable(!(controller && controller->IsAudioBusy()) && !model_.IsDocumentEmpty());
}

void CQVTWaveEditFrame::OnUpdateWind(CCmdUI* pCmdUI)
{
    const CWaveOperationController* controller = Controller();
    pCmdUI->Enable(!controller || controller->GetRecordingOperation() == nullptr);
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
    else if (Down(VK_SHIFT))
        MoveCursorByPixels(forward ? 10 : -10);
    else
        WindCommand(forward); // a step, unless a wind runs on its own timer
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
    case VK_INSERT:
        ToggleOverwriteMode();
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
        if (winding_ && model_.nativeDsd)
            WindDsd(key == VK_RIGHT);
        else if (winding_)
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

void CQVTWaveEditFrame::ClearTimerRecordingMark()
{
    if (CQVTMDIFrame* main = GetMainFrame())
        main->SetTimerRecordingMark(FALSE);
}

void CQVTWaveEditFrame::RefreshTransportPosition()
{
    CQVTMDIFrame* main = GetMainFrame();
    if (main && main->GetTransportPanel() && main->GetTransportPanel()->m_hWnd)
        main->GetTransportPanel()->RefreshPositionDisplay();
}
