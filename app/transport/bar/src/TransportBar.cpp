#include "transportbar/TransportBar.h"

#include "document/PeakRecordTap.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "shell/IdleTaskList.h"
#include "shell/SettingsStore.h"
#include "shell/StartupSettings.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"
#include "shellui/FrameDialogs.h"
#include "transportbar/MemoryFullNotice.h"
#include "winui/WinKeys.h"

#include "resource_editor_window.h"
#include "resource_frame.h"
#include "resource_mainframe.h"
#include "resource_transport.h"

namespace {

CQVTTransportBar* TheTransportBar = nullptr;

constexpr int kRightEndShownFrom = 1267;

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

StartupSettings* Settings()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? &app->GetStartupSettings() : nullptr;
}

bool ShiftDown()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

CQVTDialogBar* MakeBar()
{
    return new CQVTTransportBar;
}

} // namespace

CQVTTransportBar* GetTransportBar()
{
    return TheTransportBar;
}

void RegisterTransportBar()
{
    SetTransportBarMaker(MakeBar);
}

CQVTTransportBar::CQVTTransportBar()
{
    const struct {
        CQVTBitmap* bitmap;
        UINT id;
    } pictures[] = {
        {&meterStrip_, IDB_TRANSPORT_METER}, {&tile_, IDB_TRANSPORT_TILE},      {&leftEnd_, IDB_TRANSPORT_LEFT},
        {&rightEnd_, IDB_TRANSPORT_RIGHT},   {&playOff_, IDB_PLAY_OFF},         {&playOn_, IDB_PLAY_ON},
        {&playDis_, IDB_PLAY_DIS},           {&recordOff_, IDB_RECORD_OFF},     {&recordOn_, IDB_RECORD_ON},
        {&recordDis_, IDB_RECORD_DIS},       {&pauseOff_, IDB_PAUSE_OFF},       {&pauseOn_, IDB_PAUSE_ON},
        {&pauseDis_, IDB_PAUSE_DIS},         {&loopOff_, IDB_LOOP_OFF},         {&loopOn_, IDB_LOOP_ON},
        {&loopDis_, IDB_LOOP_DIS},           {&overOff_, IDB_OVERREC_OFF},      {&overOn_, IDB_OVERREC_ON},
        {&optionDis_, IDB_OPTION_DIS},       {&selOff_, IDB_SELPLAY_OFF},       {&selOn_, IDB_SELPLAY_ON},
        {&peakOff_, IDB_PEAKHOLD_OFF},       {&peakOn_, IDB_PEAKHOLD_ON},       {&monitorOff_, IDB_MONITOR_OFF},
        {&monitorOn_, IDB_MONITOR_ON},       {&monitorDis_, IDB_MONITOR_DIS},
    };
    for (const auto& p : pictures)
        p.bitmap->LoadResource(p.id);
}

CQVTTransportBar::~CQVTTransportBar()
{
    if (idleTaskAdded_)
        if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
            app->GetIdleTaskList()->RemoveFunction(&CQVTTransportBar::OnIdleTask);
    if (TheTransportBar == this)
        TheTransportBar = nullptr;
}

int CQVTTransportBar::GetBackgroundWidth() const
{
    return GetBitmapWidth(leftEnd_);
}

BOOL CQVTTransportBar::CreatePanel(CFrameWnd* frame)
{
    if (!Create(frame, IDD_TRANSPORT_PANEL, WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, TransportPanelId))
        return FALSE;
    m_sizeDefault.cy = GetBitmapHeight(tile_);
    if (!CreateChildren())
        return FALSE;
    TheTransportBar = this;
    if (CQVTMDIApp* app = GetQvtApp(); app && app->GetIdleTaskList())
        idleTaskAdded_ = app->GetIdleTaskList()->AddFunction(&CQVTTransportBar::OnIdleTask);
    EnableMeterMonitoring(TRUE);
    RepositionChildren();
    return TRUE;
}

BOOL CQVTTransportBar::CreateChildren()
{
    const struct {
        CQVTBitmapButton256* item;
        UINT id;
        CRect rect;
        UINT normal, pressed, disabled, tip;
    } buttons[] = {
        {&goToStart_, kGoToStart, {291, 8, 335, 38}, IDB_GOTO_START_N, IDB_GOTO_START_P, IDB_GOTO_START_D,
         IDS_TIP_GOTO_START},
        {&rewind_, kRewind, {335, 8, 379, 38}, IDB_REWIND_N, IDB_REWIND_P, IDB_REWIND_D, IDS_TIP_REWIND},
        {&fastForward_, kFastForward, {379, 8, 423, 38}, IDB_FAST_FORWARD_N, IDB_FAST_FORWARD_P, IDB_FAST_FORWARD_D,
         IDS_TIP_FAST_FORWARD},
        {&goToEnd_, kGoToEnd, {423, 8, 468, 38}, IDB_GOTO_END_N, IDB_GOTO_END_P, IDB_GOTO_END_D, IDS_TIP_GOTO_END},
        {&stop_, kStop, {335, 38, 379, 68}, IDB_STOP_N, IDB_STOP_P, IDB_STOP_D, IDS_TIP_STOP},
        {&stopReturn_, kStopReturn, {335, 73, 379, 93}, IDB_STOP_RETURN_N, IDB_STOP_RETURN_P, IDB_STOP_RETURN_D,
         IDS_TIP_STOP},
    };
    for (const auto& b : buttons) {
        if (!b.item->Create(b.rect, this, b.id) || !b.item->SetBitmaps(b.normal, b.pressed, b.disabled))
            return FALSE;
        b.item->SetToolTip(b.tip, TRUE);
    }
    rewind_.SetAutoRepeat(TRUE);
    rewind_.SetNotifyOutside(TRUE);
    fastForward_.SetAutoRepeat(TRUE);
    fastForward_.SetNotifyOutside(TRUE);

    const StartupSettings* settings = Settings();
    const struct {
        CQVTBitmapSwitch2* item;
        UINT id;
        int x, y;
        CQVTBitmap *off, *on, *disabled;
        UINT tip;
        BOOL latching, noRight;
        int state;
    } switches[] = {
        {&play_, kPlay, 291, 38, &playOff_, &playOn_, &playDis_, IDS_TIP_PLAY, TRUE, TRUE, 0},
        {&record_, kRecord, 379, 38, &recordOff_, &recordOn_, &recordDis_, IDS_TIP_RECORD, TRUE, TRUE, 0},
        {&pause_, kPauseRecord, 423, 38, &pauseOff_, &pauseOn_, &pauseDis_, IDS_TIP_PAUSE_RECORD, FALSE, TRUE, 0},
        {&peakHoldSwitch_, kPeakHold, 867, 100, &peakOff_, &peakOn_, nullptr, IDS_TIP_PEAK_HOLD, FALSE, FALSE, 1},
        {&inputMonitor_, kInputMonitor, 892, 100, &monitorOff_, &monitorOn_, &monitorDis_, IDS_TIP_INPUT_MONITOR,
         FALSE, FALSE, GetAsioDirectMonitor()},
        {&loop_, kLoop, 291, 73, &loopOff_, &loopOn_, &loopDis_, IDS_TIP_LOOP, FALSE, FALSE,
         settings ? settings->SelectLoopPlay : 1},
        {&selectPlay_, kSelectPlay, 423, 73, &selOff_, &selOn_, &optionDis_, IDS_TIP_SELECT_PLAY, FALSE, FALSE,
         settings ? settings->SelectStartPlay : 1},
        {&recordOver_, kRecordOver, 379, 73, &overOff_, &overOn_, &optionDis_, IDS_TIP_RECORD_OVER, FALSE, FALSE,
         settings ? settings->OverRec : 1},
    };
    for (const auto& s : switches) {
        const CRect rect(s.x, s.y, s.x + GetBitmapWidth(*s.off), s.y + GetBitmapHeight(*s.off) / 2);
        if (!s.item->Create(rect, this, s.off, s.on, s.id, CRect(0, 0, 0, 0), s.latching, nullptr))
            return FALSE;
        if (s.disabled)
            s.item->SetDisabledBitmap(s.disabled);
        s.item->m_noRightClick = s.noRight;
        s.item->SetToolTip(s.tip, TRUE);
        s.item->SetCheck(s.state != 0 ? 1 : 0, FALSE);
    }
    return position_.CreateDisplay(this, kPositionDisplay) && effect_.CreateSelector(this, kEffectSelector) &&
           jog_.CreateDial(this, kJogDial);
}

void CQVTTransportBar::RepositionChildren()
{
    if (position_.m_hWnd) {
        laidOut_ = TRUE;
        position_.ShowWindow(SW_SHOW);
        peakHoldSwitch_.ShowWindow(SW_SHOW);
        position_.SetWindowPos(nullptr, 23, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (jog_.m_hWnd)
        jog_.SetWindowPos(nullptr, 489, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (effect_.m_hWnd) {
        CRect jog;
        jog_.GetClientRect(&jog);
        effect_.SetWindowPos(nullptr, 489 + jog.Width(), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CQVTTransportBar::PaintBackground(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int height = GetBitmapHeight(tile_);
    CBitmap off;
    off.CreateCompatibleBitmap(&dc, client.Width(), height);
    CDC memory, source;
    memory.CreateCompatibleDC(&dc);
    source.CreateCompatibleDC(&dc);
    CBitmap* oldMemory = memory.SelectObject(&off);
    CBitmap* oldSource = source.SelectObject(&tile_);
    const int tileWidth = std::max(1, GetBitmapWidth(tile_));
    for (int x = 0; x < client.Width(); x += tileWidth)
        memory.BitBlt(x, 0, tileWidth, height, &source, 0, 0, SRCCOPY);
    source.SelectObject(&leftEnd_);
    memory.BitBlt(0, 0, GetBitmapWidth(leftEnd_), GetBitmapHeight(leftEnd_), &source, 0, 0, SRCCOPY);
    if (client.Width() >= kRightEndShownFrom) {
        source.SelectObject(&rightEnd_);
        memory.BitBlt(client.Width() - GetBitmapWidth(rightEnd_), 0, GetBitmapWidth(rightEnd_),
                      GetBitmapHeight(rightEnd_), &source, 0, 0, SRCCOPY);
    }
    source.SelectObject(oldSource);
    if (laidOut_) {
        memory.SetViewportOrg(kMeterLeft, kMeterTop);
        PaintMeter(memory);
        memory.SetViewportOrg(0, 0);
    }
    dc.BitBlt(0, 0, client.Width(), height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldMemory);
}

CQVTBitmapSwitch2& CQVTTransportBar::GetSwitch(UINT id)
{
    switch (id) {
    case kPlay: return play_;
    case kRecord: return record_;
    case kPauseRecord: return pause_;
    case kPeakHold: return peakHoldSwitch_;
    case kInputMonitor: return inputMonitor_;
    case kLoop: return loop_;
    case kSelectPlay: return selectPlay_;
    default: return recordOver_;
    }
}

CQVTBitmapButton256& CQVTTransportBar::GetButton(UINT id)
{
    switch (id) {
    case kGoToStart: return goToStart_;
    case kRewind: return rewind_;
    case kFastForward: return fastForward_;
    case kGoToEnd: return goToEnd_;
    case kStop: return stop_;
    default: return stopReturn_;
    }
}

void CQVTTransportBar::UpdatePlayOptionSwitches()
{
    const StartupSettings* settings = Settings();
    if (!settings || !m_hWnd)
        return;
    loop_.SetCheck(settings->SelectLoopPlay != 0 ? 1 : 0, TRUE);
    selectPlay_.SetCheck(settings->SelectStartPlay != 0 ? 1 : 0, TRUE);
}

void CQVTTransportBar::RefreshPositionDisplay()
{
    static std::uint16_t counter = 0;
    ++counter;
    CWaveOperationController* controller = Controller();
    const bool busy = controller && IsAudioBusy(controller);
    const bool jogging = !jog_.IsNormalSpeed();
    if (position_.m_hWnd && (!busy || jogging || counter % 3 == 0))
        position_.InvalidateRect(&position_.PositionRect(), FALSE);
}

void CQVTTransportBar::InvalidatePositionDisplay()
{
    if (position_.m_hWnd)
        position_.InvalidateRect(&position_.PositionRect(), FALSE);
}

void CQVTTransportBar::OnTransportButton(UINT id, LPARAM phase)
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (!editor)
        return;
    switch (id) {
    case kGoToStart: {
        const BOOL wasPlaying = editor->IsPlaying();
        if (IsPlayerBusy())
            editor->OnStop();
        editor->GoToStart();
        if (wasPlaying)
            editor->OnPlay();
        break;
    }
    case kStop:
        editor->OnStop();
        break;
    case kGoToEnd:
        editor->OnGoToEnd();
        break;
    case kStopReturn:
        editor->StopAndReturn();
        break;
    case kRewind:
        Cue(-1, phase);
        break;
    case kFastForward:
        Cue(1, phase);
        break;
    default:
        break;
    }
}

void CQVTTransportBar::Cue(int sign, LPARAM phase)
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    CWaveOperationController* controller = Controller();
    if (!editor || !controller)
        return;
    const bool dsd = editor->IsDsdDocument() != FALSE;
    if (phase == 1) {
        cueWasPlaying_ = editor->IsPlaying();
        if (IsPlayerBusy()) {
            if (cueWasPlaying_ && !rateSaved_) {
                savedRate_ = static_cast<float>(controller->GetRateScale());
                rateSaved_ = TRUE;
            }
            if (!dsd)
                controller->SetRateScale(sign * 0.33);
            else
                editor->OnStop();
        }
        if (!cueWasPlaying_)
            editor->OnStop();
    }
    const bool shift = ShiftDown();
    const bool idle = shift ? !editor->IsPlaying() : !IsPlayerBusy();
    if (idle && !cueWasPlaying_) {
        const UINT command = shift ? (sign < 0 ? IDM_PLAY_STEP_LEFT : IDM_PLAY_STEP_RIGHT)
                                   : (sign < 0 ? IDM_PLAY_REWIND : IDM_PLAY_FAST_FORWARD);
        editor->SendMessage(WM_COMMAND, command, 0);
    } else if (rateSaved_) {
        if (dsd)
            editor->MoveCursorByPixels(sign * (shift ? 16 : 4));
        else
            controller->SetRateScale(sign * (shift ? 0.125 : 0.33));
    }
    if (phase != 0)
        return;
    if (cueWasPlaying_) {
        if (rateSaved_) {
            controller->SetRateScale(savedRate_);
            rateSaved_ = FALSE;
        }
        if (dsd)
            editor->OnPlay();
    }
    // The flag belongs to this press: a later click on a stopped document
    // must not find it set and start playback.
    cueWasPlaying_ = FALSE;
}

void CQVTTransportBar::OnSwitchChanged(UINT id, int state)
{
    StartupSettings* settings = Settings();
    auto writeSetting = [&](int StartupSettings::*field, const char* key) {
        if (!settings)
            return;
        settings->*field = state != 0 ? 1 : 0;
        WriteIntSetting("Settings", key, settings->*field, kSettingsFileName, TRUE);
    };
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    CWaveOperationController* controller = Controller();
    switch (id) {
    case kPlay:
        if (editor && !(controller && IsAudioBusy(controller)))
            editor->OnPlay();
        stateCache_ = 0xFFFF;
        break;
    case kRecord:
        if (editor && controller && !controller->GetOutputOperation() && !controller->GetRecordingOperation() &&
            editor->IsWindowVisible())
            editor->SendMessage(WM_COMMAND, IDM_PLAY_RECORD, 0);
        stateCache_ = 0xFFFF;
        break;
    case kPauseRecord:
        if (editor)
            editor->SendMessage(WM_COMMAND, IDM_PLAY_PAUSE, 0);
        break;
    case kLoop:
        writeSetting(&StartupSettings::SelectLoopPlay, "SelectLoopPlay");
        break;
    case kSelectPlay:
        writeSetting(&StartupSettings::SelectStartPlay, "SelectStartPlay");
        break;
    case kRecordOver:
        writeSetting(&StartupSettings::OverRec, "OverRec");
        break;
    case kPeakHold:
        peakHold_ = state != 0;
        ReadLevels();
        if (peakHold_) {
            leftPeak_ = std::max(leftPeak_, leftLevel_);
            rightPeak_ = std::max(rightPeak_, rightLevel_);
        } else {
            leftPeak_ = rightPeak_ = 0;
        }
        DrawLevelMeter();
        break;
    case kInputMonitor: {
        const int on = GetAsioDirectMonitor() ? 0 : 1;
        SetAsioDirectMonitor(on);
        inputMonitor_.SetCheck(on, FALSE);
        break;
    }
    default:
        break;
    }
}

void CQVTTransportBar::OnIdleTask()
{
    if (TheTransportBar && TheTransportBar->m_hWnd)
        TheTransportBar->UpdateTransportState();
}

void CQVTTransportBar::UpdateTransportState()
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    CWaveOperationController* controller = Controller();
    if (!editor) {
        if (!noEditor_) {
            noEditor_ = TRUE;
            for (UINT id : {kGoToStart, kRewind, kFastForward, kGoToEnd, kStop, kStopReturn})
                GetButton(id).EnableButton(FALSE);
            for (UINT id : {kPlay, kRecord, kPauseRecord})
                GetSwitch(id).EnableSwitch(FALSE);
            effect_.EnableSwitches(FALSE, TRUE);
            if (controller)
                controller->SetRecordPause(FALSE);
            position_.Invalidate(TRUE);
        }
        stateCache_ = 0xFFFF;
        return;
    }
    const int rate = editor->GetSampleRate();
    const int bits = editor->GetBitsPerSample();
    const int channels = editor->GetChannelCount();
    if (rate != cachedRate_ || bits != cachedBits_ || channels != cachedChannels_ || noEditor_) {
        cachedRate_ = rate;
        cachedBits_ = bits;
        cachedChannels_ = channels;
        position_.Invalidate(FALSE);
    }
    noEditor_ = FALSE;
    // The recorder raised it from its own thread; the notice is the UI's.
    if (RecordMemoryFullPending().exchange(0) != 0)
        CQVTMessageDialog::ShowMemoryFull();

    const bool dsd = editor->IsDsdDocument() != FALSE;
    const bool paused = controller && controller->IsRecordPaused();
    const bool recording = controller && controller->GetRecordingOperation() != nullptr;
    const bool empty = editor->GetLength() == 0;
    const bool busy = controller && IsAudioBusy(controller);
    const std::uint16_t word = static_cast<std::uint16_t>((dsd ? 0x80 : 0) | (paused ? 0x40 : 0) |
                                                          (recording ? 0x10 : 0) | (empty ? 0x08 : 0) |
                                                          (busy ? 0x04 : 0) | (effect_.HasNoEffect() ? 0x02 : 0));
    if (word == stateCache_)
        return;
    if (!editor->HasSelection() && stateCache_ != 0xFFFF && (stateCache_ & 0x10) && !recording) {
        RecordAutoStopMs = 0;
        position_.Invalidate(TRUE);
    }
    stateCache_ = word;
    const bool preview = IsRestorationPreviewPlaying() != FALSE;
    const BOOL wind = !recording && !empty && !preview;
    for (UINT id : {kGoToStart, kRewind, kFastForward, kGoToEnd})
        GetButton(id).EnableButton(wind);
    if (busy)
        goToEnd_.EnableButton(FALSE);
    if (recording) {
        record_.EnableSwitch(TRUE);
        record_.SetCheck(1, FALSE);
    } else {
        record_.EnableSwitch(!busy && !(dsd && editor->GetLength() != 0));
        record_.SetCheck(0, FALSE);
    }
    if (dsd || (busy && !recording)) {
        pause_.EnableSwitch(FALSE);
    } else {
        pause_.EnableSwitch(TRUE);
        pause_.SetCheck(paused ? 1 : 0, FALSE);
    }
    if (dsd) {
        jog_.Knob().SetPos(0, TRUE);
        jog_.Enable(FALSE);
        jog_.HoldSwitch().SetCheck(0, TRUE);
    } else {
        jog_.Enable(!recording && !preview);
    }
    stop_.EnableButton(busy && !preview);
    stopReturn_.EnableButton(busy && !preview);
    if (empty || recording || preview) {
        play_.EnableSwitch(FALSE);
    } else {
        play_.EnableSwitch(TRUE);
        play_.SetCheck(busy ? 1 : 0, FALSE);
    }
    effect_.EnableSwitches(dsd ? FALSE : !busy, !dsd);
    loop_.EnableSwitch(!busy);
    selectPlay_.EnableSwitch(!busy);
    position_.InvalidateRect(&position_.PositionRect(), FALSE);
    if (CQVTMDIFrame* frame = GetMainFrame())
        frame->ShowMixerIfVisible(!dsd);
}

LRESULT CQVTTransportBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        PaintBackground(dc);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE: {
        const LRESULT result = CQVTDialogBar::WindowProc(message, wParam, lParam);
        RepositionChildren();
        return result;
    }
    case WM_DESTROY:
        EnableMeterMonitoring(FALSE);
        break;
    case WM_TIMER:
        if (wParam == kMeterTimer) {
            MeterTick();
            return 0;
        }
        break;
    case UWM_BUTTON_PUSH:
        OnTransportButton(static_cast<UINT>(wParam), lParam);
        return 0;
    case UWM_SWITCH_STATE:
        OnSwitchChanged(static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)));
        return 0;
    case kMonitorStateMessage:
        OnMonitorState(wParam, lParam);
        return 0;
    default:
        break;
    }
    return CQVTDialogBar::WindowProc(message, wParam, lParam);
}
