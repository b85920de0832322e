// Skinned push buttons and switches that paint themselves from bitmaps and
// tell their owner what the user did through private messages: 0xA10 for a
// push (lParam 0 release, 1 first repeat, 2 later repeats), 0x705 for a
// switch state (bit 16 set for a right-button toggle).
#pragma once

#include "shellui/QvtBitmap.h"
#include "shellui/SkinControlTip.h"
#include "winui/afxwin.h"

constexpr UINT UWM_BUTTON_PUSH = 0xA10;
constexpr UINT UWM_SWITCH_STATE = 0x705;

class CQVTBitmapButton256 : public CWnd {
public:
    static constexpr UINT_PTR kRepeatTimer = 300;
    static constexpr UINT kRepeatPeriodMs = 50;

    ~CQVTBitmapButton256() override;
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* owner, UINT id);
    // A disabled id of 0 leaves that slot empty.
    BOOL SetBitmaps(UINT normalId, UINT pressedId, UINT disabledId);
    void EnableButton(BOOL enable);
    void SetToolTip(UINT stringId, BOOL activate) { tip_.SetText(stringId, activate); }
    void SetToolTipText(LPCSTR text, BOOL activate) { tip_.SetText(text, activate); }
    void SetAutoRepeat(BOOL repeat) { autoRepeat_ = repeat; }
    void SetNotifyOutside(BOOL notify) { notifyOutside_ = notify; }
    BOOL IsPressed() const { return pressed_; }
    void Draw(CDC& dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Press();
    void Release(CPoint point);
    void Notify(LPARAM phase);
    void DrawNow();

    UINT id_ = 0;
    BOOL enabled_ = TRUE;
    BOOL pressed_ = FALSE;
    CQVTBitmap normal_, pressedImage_, disabled_;
    CWnd* owner_ = nullptr;
    BOOL autoRepeat_ = FALSE;
    BOOL firstRepeat_ = FALSE;
    BOOL notifyOutside_ = FALSE;
    SkinControlTip tip_;
};

// Two frames stacked in each strip: normal on top, pressed below.
class CQVTBitmapSwitch2 : public CWnd {
public:
    ~CQVTBitmapSwitch2() override;
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, CQVTBitmap* offStrip, CQVTBitmap* onStrip, UINT id,
                const RECT& labelRect, BOOL lockWhenOn, CQVTBitmap* maskStrip);
    void SetCheck(int state, int notify);
    int GetCheck() const { return state_ != 0 ? 1 : 0; }
    void EnableSwitch(BOOL enable);
    void SetDisabledBitmap(CQVTBitmap* bitmap) { disabledImage_ = bitmap; }
    void SetToolTip(UINT stringId, BOOL activate) { tip_.SetText(stringId, activate); }
    void SetToolTipText(LPCSTR text, BOOL activate) { tip_.SetText(text, activate); }
    BOOL IsPressed() const { return pressed_ != 0; }
    void Draw(CDC& dc);

    BOOL m_focusFrame = FALSE;
    BOOL m_focusOnClick = FALSE;
    BOOL m_noRightClick = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL IgnoresPresses() const { return !enabled_ || (lockWhenOn_ && state_ != 0); }
    void Press();
    void Release(CPoint point, LPARAM rightBit);
    void InvalidateLabel();
    void DrawNow();

    UINT id_ = 0;
    BYTE pressed_ = 0;
    BOOL lockWhenOn_ = FALSE;
    CQVTBitmap* offStrip_ = nullptr;
    CQVTBitmap* onStrip_ = nullptr;
    CQVTBitmap* maskStrip_ = nullptr;
    CQVTBitmap* disabledImage_ = nullptr;
    int state_ = 0;
    BOOL enabled_ = TRUE;
    CRect labelRect_;
    CWnd* parent_ = nullptr;
    SkinControlTip tip_;
};

// Steps 0, 1, 2, 0 on each click; one two-frame strip per state.
class CQVTBitmap3StateSwitch : public CWnd {
public:
    ~CQVTBitmap3StateSwitch() override;
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, CQVTBitmap* strips[3], UINT id, const RECT& labelRect, BOOL lock);
    int GetState() const { return state_; }
    void SetToolTipText(LPCSTR text, BOOL activate) { tip_.SetText(text, activate); }
    void Draw(CDC& dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL Locked() const { return lock_ && state_ != 0; }

    UINT id_ = 0;
    BYTE pressed_ = 0;
    BOOL lock_ = FALSE;
    CQVTBitmap* strips_[3] = {};
    int state_ = 0;
    CRect labelRect_;
    SkinControlTip tip_;
};

// A radio group of switches; it owns its nodes, never the switches.
struct SwitchGroupNode {
    CQVTBitmapSwitch2* item;
    SwitchGroupNode* next;
};

struct SwitchGroup {
    SwitchGroupNode* head = nullptr;

    static void Add(SwitchGroup& group, CQVTBitmapSwitch2* item);
    static void UncheckOthers(SwitchGroup& group, const CQVTBitmapSwitch2* keep);
    static BOOL IsNoneChecked(const SwitchGroup& group);
    static void Free(SwitchGroup& group);
};

// Copies a frame of a strip at the top-left, through the mask when there is
// one (XOR, AND, XOR leaves the background where the mask is white).
void BlitSkinFrame(CDC& dc, CPoint at, CQVTBitmap& strip, int sourceY, int width, int height, CQVTBitmap* mask,
                   int maskY);
