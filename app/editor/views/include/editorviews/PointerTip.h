// A tip that follows the pointer over one window: a single tool covering the
// window, its text set on each move and shown at once; an empty text hides it.
#pragma once

#include "shellui/QvtToolTip.h"

#include <string>

class PointerTip {
public:
    void Create(CWnd* owner);
    // The owner's mouse messages, before the owner handles them.
    void Relay(UINT message, WPARAM wParam, LPARAM lParam);
    void Show(const std::string& text, CPoint point);
    // What the tip says; empty while it is off.
    const std::string& Text() const { return text_; }
    bool Visible() const { return tip_.m_hWnd && tip_.IsWindowVisible(); }

private:
    CQVTToolTipCtrl tip_;
    CWnd* owner_ = nullptr;
    std::string text_;
};
