// The position display at the left of the transport bar: the active editor's
// cursor in segment digits (time, samples or bars/beats/ticks, as the rulers
// show), the document's format and the PLAY, REC, PAUSE, AUTO STOP and TIMER
// labels. A click on the digits opens an entry field over them.
#pragma once

#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <memory>
#include <string>

class CWaveInfoEntryField;

class CWaveInfoWnd : public CWnd {
public:
    enum : UINT { kTimeField = 33201, kSampleField = 33202, kBeatField = 33203, kCancelEntry = 33204 };
    enum class Unit { Time, Samples, Beats };

    CWaveInfoWnd();
    ~CWaveInfoWnd() override;
    BOOL CreateDisplay(CWnd* parent, UINT id);
    void SetTimerIndicator(BOOL on);
    BOOL TimerIndicator() const { return timerIndicator_; }
    // The digits' area, repainted on every position refresh.
    const CRect& PositionRect() const { return positionRect_; }
    // Everything drawn at (0, 0) of dc, 257 x 85.
    void Draw(CDC& dc);
    // The open field of that id, or null.
    CWaveInfoEntryField* GetField(UINT id) const;
    static Unit CurrentUnit();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnLButtonDown(CPoint point);
    void OpenField(UINT id, const CRect& rect, const std::string& text, CPoint click);
    void Apply(UINT id);
    void CloseField(UINT id);
    void DrawDigits(CDC& dc, CDC& strip, const std::string& text, int rightEdge);
    void DrawCell(CDC& dc, CDC& strip, char c, int x);

    CQVTBitmap timeBack_, sampleBack_, beatBack_, digits_, mLabel_, sLabel_, msLabel_, small_, bit_, hz_;
    CQVTBitmap stereo_, mono_, play_, rec_, pause_, autoStop_, timer_;
    CBitmap offscreen_; // the whole display, drawn before it is shown
    CRect positionRect_{11, 11, 257, 38};
    BOOL timerIndicator_ = FALSE;
    std::unique_ptr<CWaveInfoEntryField> fields_[3];
};

// The automatic stop of the next recording in milliseconds, 0 for none.
extern std::int32_t RecordAutoStopMs;

// The sample rate of the active editor's document; 44100 without one.
int GetEntrySampleRate();
