// The menu bar component of a top-level window.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

class MenuBarHost : public juce::Component, private juce::MenuBarModel {
public:
    explicit MenuBarHost(HWND owner);
    ~MenuBarHost() override;

    void Refresh() { menuItemsChanged(); }
    void resized() override { bar_.setBounds(getLocalBounds()); }
    // A disabled window's bar opens no menu.
    void enablementChanged() override { bar_.setInterceptsMouseClicks(isEnabled(), isEnabled()); }

private:
    HMENU Menu() const;
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
    void menuItemSelected(int id, int topLevelIndex) override;
    void menuBarActivated(bool active) override;

    HWND owner_;
    juce::MenuBarComponent bar_;
};

} // namespace winui::detail
