// The main frame's five tool bars: flat with a gripper, each with its own
// pair of image strips (normal and disabled) and button table. The marker bar
// sends its add-marker commands on the press; the playback bar turns Rewind
// and Fast-Forward into press-and-hold controls.
#pragma once

#include "winui/afxext.h"

// Ids of the bars in the frame.
constexpr UINT MainToolBarId = 128;
constexpr UINT EditToolBarId = 130;
constexpr UINT PlayToolBarId = 131;
constexpr UINT ProcessToolBarId = 132;
constexpr UINT MarkerToolBarId = 133;

class CQVTToolBar : public CToolBar {
    DECLARE_DYNAMIC(CQVTToolBar)
public:
    using CToolBar::Create;
    // The library's creation with a gripper; the control then draws flat.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR) override;

protected:
    // Creates the bar in the frame with its images and buttons; FALSE at the
    // first step that fails.
    BOOL CreateWithTable(CFrameWnd* frame, UINT id, UINT normalBitmap, UINT disabledBitmap, const UINT* buttons,
                         int count);
    // Gives the control the images of the bitmap as its normal images.
    BOOL SetNormalImages(UINT bitmapId);
    BOOL SetDisabledImages(UINT bitmapId);
    // Where the bar's posted commands go: the owner frame, or the bar itself
    // while it floats in its own mini frame.
    CWnd* CommandTarget() const;
};

class CQVTMainToolBar : public CQVTToolBar {
    DECLARE_DYNAMIC(CQVTMainToolBar)
public:
    // Ten buttons with the Japanese user interface (the last is context
    // help), nine otherwise.
    BOOL CreateBar(CFrameWnd* frame);
};

class CQVTWaveEditToolBar : public CQVTToolBar {
    DECLARE_DYNAMIC(CQVTWaveEditToolBar)
public:
    BOOL CreateBar(CFrameWnd* frame);
    // The wave editor switches between the two normal image strips.
    void UseStandardImages();
    void UseAlternateImages();
};

class CQVTWaveProcessToolBar : public CQVTToolBar {
    DECLARE_DYNAMIC(CQVTWaveProcessToolBar)
public:
    BOOL CreateBar(CFrameWnd* frame);
};

class CQVTMarkerToolBar : public CQVTToolBar {
    DECLARE_DYNAMIC(CQVTMarkerToolBar)
public:
    BOOL CreateBar(CFrameWnd* frame);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void PostPressCommand(CPoint point);
};

// What the playback bar's press-and-hold acts on: the active wave editor and
// the application's audio controller.
class PlaybackHoldTarget {
public:
    virtual ~PlaybackHoldTarget() = default;
    virtual bool HasActiveEditor() = 0;
    virtual bool IsEditorPlaying() = 0;
    // The editor plays its document natively as DSD.
    virtual bool IsNativeDsd() = 0;
    virtual bool IsPlayerBusy() = 0;
    virtual double GetRateScale() = 0;
    virtual void SetRateScale(double rate) = 0;
    virtual void StopEditor() = 0;
    virtual void MoveCursorByPixels(int pixels) = 0;
    virtual void StartPlayback() = 0;
    virtual void SetFromToolBar(bool set) = 0;
};

// The target of the running program (active editor, audio controller); tests
// put their own in place. Returns the one it replaces.
PlaybackHoldTarget* SetPlaybackHoldTarget(PlaybackHoldTarget* target);
PlaybackHoldTarget* GetPlaybackHoldTarget();

class CQVTWavePlayToolBar : public CQVTToolBar {
    DECLARE_DYNAMIC(CQVTWavePlayToolBar)
public:
    BOOL CreateBar(CFrameWnd* frame);

    // The repeat period of a held Rewind or Fast-Forward.
    static constexpr UINT HoldPeriodMs = 50;
    UINT_PTR RunningRepeatTimer() const { return m_nRepeatTimer; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void BeginHold(CPoint point);
    void StepHold(UINT button);
    void EndHold();
    void SaveRate(PlaybackHoldTarget& target);

    UINT_PTR m_nRepeatTimer = 0;
    bool m_bWasPlaying = false;
    float m_fSavedRate = 1.0f;
    bool m_bRateSaved = false;
};
