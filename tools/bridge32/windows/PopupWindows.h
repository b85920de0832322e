// The frames' passing windows: a popup menu tracked until a choice or a
// click elsewhere, and the one-line edit that renames a program.
#pragma once

#include "WindowThread.h"

#include "bridgeui/EditorFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace bridge {

class PopupMenu {
public:
    // chosen gets the item's id, or 0 when the menu closed without a choice;
    // it runs after the event that ended the menu, so it may delete the menu.
    PopupMenu(WindowThread& thread, int rootX, int rootY, std::vector<MenuItem> items,
              std::function<void(int32_t)> chosen);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    Window window() const { return window_; }

private:
    static constexpr int kItemHeight = 18;
    void OnEvent(const XEvent& event);
    void Draw();
    int ItemAt(int x, int y) const;
    void End(int32_t id);

    WindowThread& thread_;
    std::vector<MenuItem> items_;
    std::function<void(int32_t)> chosen_;
    Window window_;
    GC gc_;
    int width_;
    int hot_ = -1;
    // The release of the click that opened the menu chooses nothing.
    bool pressedInside_ = false;
    bool ended_ = false;
};

class TextField {
public:
    // entered runs on Enter, escaped (when set) on Escape, both after the key's event.
    TextField(WindowThread& thread, Window parent, const Rect& rect, std::function<void(const std::string&)> entered,
              std::function<void()> escaped = nullptr);
    ~TextField();
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    // Shows the text with the caret at its end and takes the focus.
    void Begin(const std::string& text, std::size_t limit);
    void Hide();
    bool visible() const { return visible_; }
    const std::string& text() const { return text_; }
    Window window() const { return window_; }

private:
    void OnEvent(const XEvent& event);
    void Draw();

    WindowThread& thread_;
    Rect rect_;
    std::function<void(const std::string&)> entered_;
    std::function<void()> escaped_;
    Window window_;
    GC gc_;
    std::string text_;
    std::size_t limit_ = 0;
    bool visible_ = false;
};

} // namespace bridge
