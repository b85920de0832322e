// The jog dial: a spring-back knob whose turn sets the playback speed, about
// 1/8 to 8 times either way, and a hold switch that keeps the knob where it
// was let go. Pressing starts playback when nothing plays; letting go returns
// to normal speed and stops the playback the press started.
#pragma once

#include "shellui/BitmapButtons.h"
#include "shellui/BitmapKnob.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

class CQVTJogDialTumami : public CQVTBitmapTumami {
public:
    BOOL LoadGlyphs();
    void SetDisplayValue(BOOL noNumber, double speed);
    BOOL ShowsNumber() const { return !noNumber_; }
    double ShownSpeed() const { return shown_; }
    void Draw(CDC& dc) override;

private:
    CQVTBitmap glyphs_;
    double shown_ = 1.0;
    BOOL noNumber_ = TRUE;
};

class CJogDialWnd : public CWnd {
public:
    enum : UINT { kKnob = 100, kHold = 200 };

    BOOL CreateDial(CWnd* parent, UINT id);
    // The knob's position applied: speed, snap (unless Shift) and rate factor.
    void ApplyJogPosition(int position, bool shift);
    void OnJogPressed(int position);
    void OnJogReleased();
    void OnHoldSwitch(int state);
    void Enable(BOOL on);
    float GetSpeed() const { return speed_; }
    BOOL IsNormalSpeed() const { return normalSpeed_; }
    CQVTJogDialTumami& Knob() { return knob_; }
    CQVTBitmapSwitch2& HoldSwitch() { return hold_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CQVTBitmap back_, face_, holdOff_, holdOn_;
    BOOL held_ = FALSE;
    float speed_ = 1.0f;
    BOOL normalSpeed_ = TRUE;
    BOOL playbackWasRunning_ = FALSE;
    CQVTJogDialTumami knob_;
    CQVTBitmapSwitch2 hold_;
};

// The bar's jog speed, 1.0 without a bar.
float GetJogDialValue();
void EnableJogDial(BOOL on);
