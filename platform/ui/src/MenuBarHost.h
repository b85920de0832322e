// The menu bar component of a top-level window.
#pragma once

#include "WindowRecord.h"

namespace winui::detail {

class MenuBarHost : public juce::Component, private juce::MenuBarModel {
public:
    explicit MenuBarHost(HWND owner);
    ~MenuBarHost() override;

    void Refresh() { menuItemsChanged(); }
    // Opens the menu whose name has the mnemonic (after '&', either case), or
    // the first menu for 0, as Alt+letter and F10 do; false when none has it.
    bool OpenByMnemonic(juce::juce_wchar letter);
    void resized() override;
    // The maximised MDI child's minimise, restore and close buttons stand at
    // the bar's right end while there is one.
    void UpdateChildButtons();
    // A disabled window's bar opens no menu, and the bar is drawn again in
    // its new state, as JUCE repaints nothing when a parent's state changes.
    void enablementChanged() override;

private:
    HMENU Menu() const;
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
    void menuItemSelected(int id, int topLevelIndex) override;
    void menuBarActivated(bool active) override;

    // The owner's active MDI child when it is maximised, else null.
    HWND MaximisedChild() const;

    HWND owner_;
    juce::MenuBarComponent bar_;
    juce::TextButton childButtons_[3];
};

// After an MDI child of the client was maximised, restored, activated or closed.
void RefreshChildButtonsOfClient(HWND mdiClient);

} // namespace winui::detail
