// The JUCE components of a window: the whole window (its edges and menu bar)
// and inside it the client area, which shows the window's painted surface,
// holds the child windows and turns mouse and key input into messages.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

class ClientView : public juce::Component, public juce::FileDragAndDropTarget {
public:
    explicit ClientView(HWND hwnd);
    HWND Handle() const { return hwnd_; }

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    void focusGained(FocusChangeType cause) override;
    // Files from the desktop go to the nearest window that accepts them.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    HWND hwnd_;
};

class WindowView : public juce::Component {
public:
    explicit WindowView(HWND hwnd);
    HWND Handle() const { return hwnd_; }
    ClientView& Client() { return client_; }

    // Applies the record's rectangle and non-client layout without
    // reporting the change back as a move or size.
    void ApplyGeometry(const WindowRecord& w);

    void paint(juce::Graphics& g) override;
    bool hitTest(int x, int y) override;
    void resized() override;
    void moved() override;
    void userTriedToCloseWindow() override;
    // Keys that reach the window's edge (nothing inside holds the focus) are
    // the window's, so a dialog still hears Enter and Escape.
    bool keyPressed(const juce::KeyPress& key) override;
    bool keyStateChanged(bool isKeyDown) override;
    // The caption and the sizing border: WM_NCLBUTTONDOWN and UP with the
    // hit-test code, a drag that moves or sizes the window, a double click
    // on the caption that maximises or restores it.
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

private:
    void ReportUserGeometry();
    LRESULT HitAt(const juce::MouseEvent& e, POINT* screen) const;

    HWND hwnd_;
    ClientView client_;
    bool applying_ = false;
    int pressedHit_ = HTNOWHERE; // the hit of the press being dragged
    juce::Point<int> pressScreen_;
    RECT pressRect_{};
};

// The record's WS_DISABLED on its view. A child's widget shows its own state;
// a disabled top-level window greys its menu bar and stops taking the mouse
// (see hitTest), so its controls keep their look while a modal loop disables it.
void ApplyEnabledState(WindowRecord& w);
// Puts a top-level window on the desktop or takes it off, by its visibility,
// unless the layer runs without a display.
void SyncDesktopPresence(WindowRecord& w);
// A top-level window on the desktop to the top of the server's stacking,
// with the windows it owns above it, as a window manager keeps them.
void RaiseWithOwned(WindowRecord& w);
// A top-level window's native window shows the window's icon, the big one first.
void ShowWindowIcon(WindowRecord& w);

} // namespace winui::detail
