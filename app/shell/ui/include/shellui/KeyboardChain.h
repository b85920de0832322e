// What the effect panels' keyboard sliders and knobs share: the focus chain
// that Tab walks, the keys the panel's dialog navigation never sees, and the
// arrow steps that grow while a key is held.
#pragma once

#include "winui/afxwin.h"

class KeyboardChainLink {
public:
    virtual ~KeyboardChainLink() = default;

protected:
    // The control's previous link becomes self when it is a chain member.
    void LinkNext(CWnd* self, CWnd* control);
    // Tab: to the previous control with Shift, else to the next, when set.
    void FocusAlongChain() const;
    // Tab and the arrows go straight to the control: TRUE when sent.
    static BOOL SendChainKey(CWnd& control, const MSG& message);

private:
    CWnd* next_ = nullptr;
    CWnd* previous_ = nullptr;
};

// The step of each arrow key-down, from where a key repeat began: 0.1 (one
// key step) in 16.16 fixed point, 1.1 after more than 5 units, 11.1 after
// 100 and 111.1 after 1000; in integers the key step, then 10 and 100 key
// steps more after 50 and 1000 key steps.
class KeyRepeatSteps {
public:
    int Step(int position, bool autoRepeat, bool fixedPoint, int keyStep);
    void Release() { repeating_ = false; }
    // The position one step up or down, kept within the int range.
    static int Moved(int position, int step, bool up);

private:
    bool repeating_ = false;
    int start_ = 0;
};

// The previous-key-state bit of a key message's flags.
constexpr LPARAM kKeyWasDown = 0x40000000;
