#include "transportbar/JogDial.h"

#include "transportbar/TransportBar.h"

#include "playback/WaveOperationController.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"
#include "transport/JogSpeed.h"
#include "winui/WinKeys.h"

#include "resource_transport.h"

#include <cstdio>

namespace {

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

bool ShiftDown()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

} // namespace

BOOL CQVTJogDialTumami::LoadGlyphs()
{
    return glyphs_.LoadResource(IDB_JOG_GLYPHS);
}

void CQVTJogDialTumami::SetDisplayValue(BOOL noNumber, double speed)
{
    noNumber_ = noNumber;
    shown_ = speed;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CQVTJogDialTumami::Draw(CDC& dc)
{
    CQVTBitmapTumami::Draw(dc);
    if (noNumber_)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", shown_);
    CDC strip;
    strip.CreateCompatibleDC(&dc);
    CBitmap* old = strip.SelectObject(&glyphs_);
    const char* p = text;
    if (*p == '-') {
        dc.BitBlt(10, 24, 11, 16, &strip, 0, 0, SRCCOPY);
        ++p;
    }
    // One integer digit, the point and two decimals.
    const int xs[] = {20, 30, 35, 45};
    for (int i = 0; i < 4 && p[i]; ++i) {
        if (p[i] == '.')
            dc.BitBlt(xs[i], 24, 4, 16, &strip, 12, 0, SRCCOPY);
        else
            dc.BitBlt(xs[i], 24, 11, 16, &strip, 20 + 11 * (p[i] - '0'), 0, SRCCOPY);
    }
    strip.SelectObject(old);
}

BOOL CJogDialWnd::CreateDial(CWnd* parent, UINT id)
{
    if (!back_.LoadResource(IDB_JOG_BACK) || !face_.LoadResource(IDB_JOG_KNOB) || !holdOff_.LoadResource(IDB_JOG_HOLD_OFF) ||
        !holdOn_.LoadResource(IDB_JOG_HOLD_ON) || !knob_.LoadGlyphs())
        return FALSE;
    if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, GetBitmapWidth(back_), GetBitmapHeight(back_)), parent,
                id))
        return FALSE;
    const CRect knobRect(14, 17, 14 + GetBitmapWidth(face_), 17 + GetBitmapHeight(face_));
    CQVTBitmapTumami::Look look;
    look.dotColour = RGB(0xFF, 0xD4, 0x5A);
    look.dotRadius = 3;
    look.indicatorRadius = 24;
    if (!knob_.Create(knobRect, this, &face_, -420, 420, 10, kKnob, CRect(0, 0, 0, 0), 40, 320, FALSE, look))
        return FALSE;
    knob_.m_springBack = TRUE;
    knob_.m_stopAtEnds = TRUE;
    knob_.SetPos(0, FALSE);
    knob_.SetShowValueTip(FALSE);
    CString tip;
    tip.LoadString(IDS_TIP_JOG);
    knob_.SetTipText(tip.GetString(), TRUE);
    if (!hold_.Create(CRect(30, 83, 64, 99), this, &holdOff_, &holdOn_, kHold, CRect(0, 0, 0, 0), FALSE, nullptr))
        return FALSE;
    hold_.SetToolTip(IDS_TIP_JOG_HOLD, TRUE);
    hold_.SetCheck(0, FALSE);
    normalSpeed_ = TRUE;
    playbackWasRunning_ = FALSE;
    knob_.SetDisplayValue(TRUE, 1.0);
    return TRUE;
}

void CJogDialWnd::ApplyJogPosition(int position, bool shift)
{
    float v = JogSpeedAtPosition(position);
    CWaveOperationController* controller = Controller();
    if (v == 0.0f) {
        if (controller)
            controller->SetRateScale(1.0);
        normalSpeed_ = TRUE;
    } else {
        if (!shift)
            v = SnapJogSpeed(v);
        if (controller)
            controller->SetRateScale(1.0f / v);
        normalSpeed_ = FALSE;
    }
    speed_ = v;
    knob_.SetDisplayValue(normalSpeed_, v);
}

void CJogDialWnd::OnJogPressed(int position)
{
    ApplyJogPosition(position, ShiftDown());
    CWaveOperationController* controller = Controller();
    if (controller && (controller->GetOutputOperation() || controller->IsMidiPlaying())) {
        playbackWasRunning_ = TRUE;
    } else if (CQVTWaveEditMan* editor = GetActiveWaveEditor()) {
        playbackWasRunning_ = FALSE;
        editor->StartJogPlayback(speed_);
    }
}

void CJogDialWnd::OnJogReleased()
{
    if (held_)
        return;
    if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
        if (!playbackWasRunning_ && IsPlayerBusy())
            editor->OnStop();
    if (CWaveOperationController* controller = Controller())
        controller->SetRateScale(1.0);
    speed_ = 1.0f;
    normalSpeed_ = TRUE;
    knob_.SetDisplayValue(TRUE, 1.0);
}

void CJogDialWnd::OnHoldSwitch(int state)
{
    const BOOL wasHeld = held_;
    held_ = state != 0;
    knob_.m_springBack = !held_;
    if (wasHeld && !held_) {
        knob_.SetPos(0, TRUE);
        OnJogReleased();
    }
}

void CJogDialWnd::Enable(BOOL on)
{
    knob_.m_enabled = on;
    hold_.EnableSwitch(on);
}

LRESULT CJogDialWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CDC source;
        source.CreateCompatibleDC(&dc);
        CBitmap* old = source.SelectObject(&back_);
        dc.BitBlt(0, 0, GetBitmapWidth(back_), GetBitmapHeight(back_), &source, 0, 0, SRCCOPY);
        source.SelectObject(old);
        return 0;
    }
    case UWM_KNOB_PRESS:
        if (wParam == kKnob)
            OnJogPressed(static_cast<int>(lParam));
        return 0;
    case UWM_KNOB_POS:
        if (wParam == kKnob)
            ApplyJogPosition(static_cast<int>(lParam), ShiftDown());
        return 0;
    case UWM_KNOB_RELEASE:
        if (wParam == kKnob)
            OnJogReleased();
        return 0;
    case UWM_SWITCH_STATE:
        if (wParam == kHold)
            OnHoldSwitch(static_cast<int>(LOWORD(lParam)));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

float GetJogDialValue()
{
    CQVTTransportBar* bar = GetTransportBar();
    return bar ? bar->GetJogDial().GetSpeed() : 1.0f;
}

void EnableJogDial(BOOL on)
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (editor && editor->IsDsdDocument())
        on = FALSE;
    if (CQVTTransportBar* bar = GetTransportBar())
        bar->GetJogDial().Enable(on);
}
