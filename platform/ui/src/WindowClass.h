// The behaviour of a window class: the standard controls, dialogs and plain
// windows each answer the messages their class defines and leave the rest
// to the plain window's handling.
#pragma once

#include "WindowRecord.h"

#include <memory>
#include <string>

namespace winui::detail {

class WindowClass {
public:
    virtual ~WindowClass() = default;

    // Builds the class's components inside the window, before WM_CREATE.
    virtual void Attach(WindowRecord&) {}
    virtual LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam);
    // The object for a window of this class created without one.
    virtual std::unique_ptr<CWnd> MakeObject() const;
    // False when a JUCE widget draws the window rather than WM_PAINT.
    virtual bool PaintsSurface() const { return true; }
    // Lays the class's components out in the client area after a size change.
    virtual void Layout(WindowRecord&) {}
    // True when the class lets its widget act on a key message that reached it.
    virtual bool WidgetTakesKeys() const { return false; }
    // The class background, for WM_ERASEBKGND; COLOR_WINDOW unless the class says.
    virtual int BackgroundColour() const { return COLOR_WINDOW; }
    // False when a second click comes as a plain button press (no CS_DBLCLKS).
    virtual bool WantsDoubleClicks() const { return true; }
    // False where the window lets the mouse through to what lies behind it,
    // in client coordinates (a closed combo box's list area).
    virtual bool TakesMouseAt(int /*x*/, int /*y*/) const { return true; }
};

// The class for a class name and style ("Edit", "Button", WC_DIALOG...);
// unknown names make plain windows.
std::unique_ptr<WindowClass> MakeWindowClass(const std::string& className, DWORD style);

} // namespace winui::detail
