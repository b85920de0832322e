// An editor frame's window: the tool bar drawn from its artwork with its
// buttons, the program and side-chain menus, the rename field, the pane, the
// timer that keeps the frame behind the host's owner window, and the close box.
#pragma once

#include "ControlWindows.h"
#include "FileDialog.h"
#include "PaneWindow.h"
#include "PopupWindows.h"
#include "WindowThread.h"

#include "bridgeui/EditorFrame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bridge {

class FrameWindow {
public:
    // gone runs on the window thread after the frame destroyed itself (its
    // close box, the modal OK); the owner then deletes it.
    FrameWindow(WindowThread& thread, FrameKind kind, AEffect* effect, HostRequest host, Window owner,
                std::function<void()> gone);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    FrameKind kind() const { return logic_.kind(); }
    bool hasEditor() const { return !pane_->generic(); }
    Window window() const { return window_; }
    Window paneWindow() const { return pane_->window(); }
    EditorFrame& logic() { return logic_; }

    // Sizes the frame to its pane, titles and shows it.
    void ShowFirst(const std::string& title);
    // The plug-in asks for a pane of width x height.
    void SizePane(int width, int height);
    void BringToTop();
    void Show(bool show);
    void MoveTo(int left, int top);
    // The frame's rectangle on the screen.
    Rect ScreenRect() const;
    void SetTopmost(bool topmost);
    // Directly behind the window that has the focus, no longer topmost.
    void SendBehindForeground();

private:
    void OnEvent(const XEvent& event);
    void Draw();
    void OnButton(int32_t id, int32_t state);
    void OnTick();
    void LeftClick(int x, int y);
    void RightClick(int x, int y);
    void OpenMenu(int x, int y, std::vector<MenuItem> items, bool programs);
    void FitToEditor();
    void Resize(Size pane);
    void ForwardKey(const XKeyEvent& key);
    // The modal frame: topmost while active, behind what took over after.
    void Activated(bool active);
    void Destroy();

    WindowThread& thread_;
    EditorFrame logic_;
    AEffect* effect_;
    Window owner_;
    std::function<void()> gone_;
    Window window_;
    GC gc_;
    int width_ = 0;
    int timer_ = 0;
    std::vector<std::unique_ptr<SwitchWindow>> buttons_;
    std::unique_ptr<PaneWindow> pane_;
    std::unique_ptr<TextField> rename_;
    std::unique_ptr<PopupMenu> menu_;
    std::unique_ptr<FileDialog> dialog_;
    bool destroyed_ = false;
};

} // namespace bridge
