// The windows of the bridge's controls: a tool-bar switch and the pane's
// knob, each a child window that draws its control's face from the artwork
// and feeds it the mouse and the keys.
#pragma once

#include "WindowThread.h"

#include "bridgeui/Controls.h"
#include "bridgeui/FrameLayout.h"

#include <functional>

namespace bridge {

// A child window of parent at rect, listened to until it is destroyed.
Window MakeChild(WindowThread& thread, Window parent, const Rect& rect, long events);

class SwitchWindow {
public:
    SwitchWindow(WindowThread& thread, Window parent, const BarButton& button, ControlNotify notify);
    ~SwitchWindow();
    SwitchWindow(const SwitchWindow&) = delete;
    SwitchWindow& operator=(const SwitchWindow&) = delete;

    BitmapSwitch& control() { return switch_; }
    Window window() const { return window_; }
    void Draw();

private:
    void OnEvent(const XEvent& event);

    WindowThread& thread_;
    BarButton button_;
    BitmapSwitch switch_;
    Window window_;
    GC gc_;
};

class KnobWindow {
public:
    // changed runs after every move the knob told its owner about.
    KnobWindow(WindowThread& thread, Window parent, const Rect& rect, BitmapKnob& knob, std::function<void()> changed);
    ~KnobWindow();
    KnobWindow(const KnobWindow&) = delete;
    KnobWindow& operator=(const KnobWindow&) = delete;

    Window window() const { return window_; }
    void Draw();

private:
    void OnEvent(const XEvent& event);

    WindowThread& thread_;
    BitmapKnob& knob_;
    std::function<void()> changed_;
    Window window_;
    GC gc_;
    bool focused_ = false;
    unsigned lastKey_ = 0;
};

} // namespace bridge
