// The order along which the tab-aware edits move the focus: the next or
// previous control of the list that is enabled and visible, wrapping round.
#pragma once

#include "winui/afxwin.h"

class TabOrderList {
public:
    // The owner gives the room for every control it adds.
    explicit TabOrderList(CWnd** storage) : controls_(storage) {}

    void Add(CWnd* control) { controls_[count_++] = control; }
    // Null when the control is not in the list or no other one qualifies.
    CWnd* Next(const CWnd* control) const { return Step(control, 1); }
    CWnd* Previous(const CWnd* control) const { return Step(control, -1); }

private:
    CWnd* Step(const CWnd* control, int direction) const;

    CWnd** controls_;
    int count_ = 0;
};
