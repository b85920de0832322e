// Letters typed into an open menu: the item whose mnemonic ('&' letter) it is.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace winui::detail {

// The letter after the text's first single '&' in lower case ("E&xit",
// "終了(&X)"); 0 when it has none ("&&" is a plain '&').
juce::juce_wchar MnemonicOf(const juce::String& text);
// Where that letter stands in the text without its '&'s; -1 when it has none.
int MnemonicIndex(const juce::String& text);

struct MnemonicEntry {
    juce::juce_wchar mnemonic = 0; // as MnemonicOf gives it
    bool enabled = false;
    bool opensSubmenu = false;
};

struct MnemonicAction {
    enum Kind { None, Highlight, Choose, OpenSubmenu } kind = None;
    int index = -1;
};

// What a letter does in a menu with these items and this highlighted one
// (-1: none): the one enabled item of that mnemonic is chosen, or its submenu
// opened; with several the highlight moves to the next of them.
MnemonicAction ActOnMnemonic(const std::vector<MnemonicEntry>& items, int highlighted, juce::juce_wchar letter);

// Lets letters choose items in an open popup menu window.
void AddMnemonicKeys(juce::Component& menuWindow);

} // namespace winui::detail
