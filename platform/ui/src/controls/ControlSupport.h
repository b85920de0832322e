// What the standard controls share: their JUCE widgets know their window,
// take its font, ask the parent for colours (WM_CTLCOLORxxx) and offer keys
// to the window's messages before acting on them.
#pragma once

#include "../Input.h"
#include "../WindowClass.h"
#include "../WindowOps.h"
#include "../WindowView.h"

namespace winui::detail {

class ControlWidget {
public:
    explicit ControlWidget(HWND hwnd) : hwnd_(hwnd) {}
    virtual ~ControlWidget() = default;
    HWND Handle() const { return hwnd_; }

protected:
    HWND hwnd_;
};

// The widget of the control window that acts on keys itself (an edit's text
// field, say), or null.
juce::Component* KeyWidgetOf(HWND hwnd);

// The window's font (WM_SETFONT), else the default dialog font.
juce::Font ControlFont(HWND hwnd);

struct ControlColours {
    juce::Colour text;
    juce::Colour background;
};
// Sends WM_CTLCOLORxxx for the control to its parent and reads the answer.
ControlColours AskParentColours(HWND control, UINT ctlColorMessage);

// The control's record, for its class's own state.
template <typename Class>
Class* ClassOf(HWND hwnd)
{
    RecordPtr w = FindWindowRecord(hwnd);
    return w ? dynamic_cast<Class*>(w->klass.get()) : nullptr;
}

// Widgets of controls route keys through the window's messages first.
template <typename Widget>
class KeyRouted : public Widget, public ControlWidget {
public:
    template <typename... Args>
    explicit KeyRouted(HWND hwnd, Args&&... args) : Widget(std::forward<Args>(args)...), ControlWidget(hwnd)
    {
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        if (DeliverKeyDown(hwnd_, key) == KeyOutcome::Consumed)
            return true;
        return Widget::keyPressed(key);
    }

    bool keyStateChanged(bool isKeyDown) override
    {
        if (!isKeyDown)
            DeliverKeyUps(hwnd_);
        return Widget::keyStateChanged(isKeyDown);
    }

    void focusGained(juce::Component::FocusChangeType cause) override
    {
        Widget::focusGained(cause);
        NoteFocusFromInput(hwnd_);
    }
};

// Places the widget over the client area.
inline void FillClient(WindowRecord& w, juce::Component& widget)
{
    widget.setBounds(w.client->getLocalBounds());
}

} // namespace winui::detail
