// The pane under a frame's tool bar: an empty child window the plug-in opens
// its own editor in, or the generic parameter pane with its parameter list,
// knob and value text.
#pragma once

#include "ControlWindows.h"
#include "PopupWindows.h"
#include "WindowThread.h"

#include "bridgeui/ParameterPane.h"

#include "vst2/aeffect.h"

#include <memory>

namespace bridge {

class PaneWindow {
public:
    PaneWindow(WindowThread& thread, Window frame, const Rect& at, bool generic, AEffect* effect, const char* name);
    ~PaneWindow();
    PaneWindow(const PaneWindow&) = delete;
    PaneWindow& operator=(const PaneWindow&) = delete;

    Window window() const { return window_; }
    bool generic() const { return pane_ != nullptr; }
    // The generic pane reads its parameter again.
    void Refresh();
    void Place(const Rect& at);

private:
    void OnEvent(const XEvent& event);
    void Draw();
    void OpenList();

    WindowThread& thread_;
    Window window_;
    GC gc_ = nullptr;
    std::unique_ptr<ParameterPane> pane_;
    std::unique_ptr<KnobWindow> knob_;
    std::unique_ptr<PopupMenu> list_;
};

} // namespace bridge
