// Mnemonic letters in open popup menus. JUCE's menu windows take only arrows,
// Return and Escape; a key listener on each window acts on the letters
// through the items' accessibility handlers, whose titles keep the '&'.
#include "MenuMnemonics.h"

namespace winui::detail {

juce::juce_wchar MnemonicOf(const juce::String& text)
{
    for (int at = text.indexOfChar('&'); at >= 0 && at + 1 < text.length(); at = text.indexOfChar(at + 2, '&'))
        if (text[at + 1] != '&')
            return juce::CharacterFunctions::toLowerCase(text[at + 1]);
    return 0;
}

int MnemonicIndex(const juce::String& text)
{
    int shown = 0;
    for (int i = 0; i < text.length(); ++i, ++shown) {
        if (text[i] != '&')
            continue;
        if (i + 1 >= text.length())
            return -1;
        if (text[i + 1] != '&')
            return shown;
        ++i; // "&&" shows one '&'
    }
    return -1;
}

MnemonicAction ActOnMnemonic(const std::vector<MnemonicEntry>& items, int highlighted, juce::juce_wchar letter)
{
    const juce::juce_wchar wanted = juce::CharacterFunctions::toLowerCase(letter);
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (wanted != 0 && items[static_cast<size_t>(i)].enabled && items[static_cast<size_t>(i)].mnemonic == wanted)
            matches.push_back(i);
    if (matches.empty())
        return {};
    if (matches.size() == 1) {
        const int only = matches.front();
        return {items[static_cast<size_t>(only)].opensSubmenu ? MnemonicAction::OpenSubmenu : MnemonicAction::Choose,
                only};
    }
    for (int index : matches)
        if (index > highlighted)
            return {MnemonicAction::Highlight, index};
    return {MnemonicAction::Highlight, matches.front()};
}

namespace {

juce::juce_wchar LetterOf(const juce::KeyPress& key)
{
    if (key.getModifiers().isCtrlDown())
        return 0;
    if (const juce::juce_wchar typed = key.getTextCharacter(); typed > ' ')
        return typed;
    const int code = key.getKeyCode();
    return code > ' ' && code < 128 && juce::CharacterFunctions::isLetterOrDigit(static_cast<char>(code))
               ? static_cast<juce::juce_wchar>(code)
               : 0;
}

class MnemonicKeys : public juce::KeyListener {
public:
    bool keyPressed(const juce::KeyPress& key, juce::Component* window) override
    {
        const juce::juce_wchar letter = LetterOf(key);
        if (letter == 0 || window == nullptr)
            return false;
        std::vector<juce::AccessibilityHandler*> handlers;
        std::vector<MnemonicEntry> entries;
        int highlighted = -1;
        for (juce::Component* child : window->getChildren()) {
            juce::AccessibilityHandler* handler = child->getAccessibilityHandler();
            MnemonicEntry entry;
            // Separators and disabled items are ignored by accessibility.
            if (handler && handler->getRole() == juce::AccessibilityRole::menuItem) {
                const juce::AccessibilityActions& actions = handler->getActions();
                entry.mnemonic = MnemonicOf(handler->getTitle());
                entry.opensSubmenu = actions.contains(juce::AccessibilityActionType::showMenu);
                entry.enabled = actions.contains(juce::AccessibilityActionType::press);
                if (handler->hasFocus(false))
                    highlighted = static_cast<int>(entries.size());
            }
            handlers.push_back(handler);
            entries.push_back(entry);
        }
        const MnemonicAction action = ActOnMnemonic(entries, highlighted, letter);
        if (action.kind == MnemonicAction::None)
            return true; // an open menu swallows letters that pick nothing
        juce::AccessibilityHandler* target = handlers[static_cast<size_t>(action.index)];
        switch (action.kind) {
        case MnemonicAction::Highlight:
            target->getActions().invoke(juce::AccessibilityActionType::focus);
            break;
        case MnemonicAction::OpenSubmenu:
            target->getActions().invoke(juce::AccessibilityActionType::showMenu);
            break;
        default:
            target->getActions().invoke(juce::AccessibilityActionType::press);
            break;
        }
        return true;
    }
};

} // namespace

void AddMnemonicKeys(juce::Component& menuWindow)
{
    static MnemonicKeys keys;
    menuWindow.addKeyListener(&keys);
}

} // namespace winui::detail
