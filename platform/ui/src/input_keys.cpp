// Key input: JUCE key presses to WM_KEYDOWN / WM_CHAR / WM_KEYUP, the key
// state GetKeyState answers, and the virtual-key codes of JUCE keys.
#include "Input.h"
#include "ContextHelp.h"
#include "Messages.h"
#include "ToolTips.h"
#include "controls/ControlSupport.h"

#include "winui/Session.h"

#include <map>
#include <set>

namespace winui::detail {
namespace {

struct KeyState {
    std::set<int> down;             // virtual keys down, as input reported them
    std::map<int, bool> simulated;  // set by the program or its tests
};

KeyState& Keys()
{
    static KeyState state;
    return state;
}

struct KeyName {
    int juceCode;
    int vk;
};

const std::vector<KeyName>& SpecialKeys()
{
    using K = juce::KeyPress;
    static const std::vector<KeyName> keys = {
        {K::spaceKey, VK_SPACE},      {K::escapeKey, VK_ESCAPE},       {K::returnKey, VK_RETURN},
        {K::tabKey, VK_TAB},          {K::deleteKey, VK_DELETE},       {K::backspaceKey, VK_BACK},
        {K::insertKey, VK_INSERT},    {K::upKey, VK_UP},               {K::downKey, VK_DOWN},
        {K::leftKey, VK_LEFT},        {K::rightKey, VK_RIGHT},         {K::pageUpKey, VK_PRIOR},
        {K::pageDownKey, VK_NEXT},    {K::homeKey, VK_HOME},           {K::endKey, VK_END},
        {K::F1Key, VK_F1},            {K::F2Key, VK_F2},               {K::F3Key, VK_F3},
        {K::F4Key, VK_F4},            {K::F5Key, VK_F5},               {K::F6Key, VK_F6},
        {K::F7Key, VK_F7},            {K::F8Key, VK_F8},               {K::F9Key, VK_F9},
        {K::F10Key, VK_F10},          {K::F11Key, VK_F11},             {K::F12Key, VK_F12},
        {K::numberPad0, VK_NUMPAD0},  {K::numberPad1, VK_NUMPAD1},     {K::numberPad2, VK_NUMPAD2},
        {K::numberPad3, VK_NUMPAD3},  {K::numberPad4, VK_NUMPAD4},     {K::numberPad5, VK_NUMPAD5},
        {K::numberPad6, VK_NUMPAD6},  {K::numberPad7, VK_NUMPAD7},     {K::numberPad8, VK_NUMPAD8},
        {K::numberPad9, VK_NUMPAD9},  {K::numberPadAdd, VK_ADD},       {K::numberPadSubtract, VK_SUBTRACT},
        {K::numberPadMultiply, VK_MULTIPLY}, {K::numberPadDivide, VK_DIVIDE}, {K::numberPadDecimalPoint, VK_DECIMAL},
    };
    return keys;
}

int PunctuationKey(int c)
{
    switch (c) {
    case ';': case ':': return VK_OEM_1;
    case '=': case '+': return VK_OEM_PLUS;
    case ',': case '<': return VK_OEM_COMMA;
    case '-': case '_': return VK_OEM_MINUS;
    case '.': case '>': return VK_OEM_PERIOD;
    case '/': case '?': return VK_OEM_2;
    case '`': case '~': return VK_OEM_3;
    case '[': case '{': return VK_OEM_4;
    case '\\': case '|': return VK_OEM_5;
    case ']': case '}': return VK_OEM_6;
    case '\'': case '"': return VK_OEM_7;
    default: return 0;
    }
}

int JuceCodeOf(int vk)
{
    for (const KeyName& k : SpecialKeys())
        if (k.vk == vk)
            return k.juceCode;
    return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ? vk : 0;
}

void NoteModifiers(const juce::ModifierKeys& mods)
{
    auto& down = Keys().down;
    auto set = [&](int vk, bool on) { on ? (void)down.insert(vk) : (void)down.erase(vk); };
    set(VK_SHIFT, mods.isShiftDown());
    set(VK_CONTROL, mods.isCtrlDown());
    set(VK_MENU, mods.isAltDown());
}

LPARAM KeyLParam(bool wasDown, bool alt, bool up)
{
    DWORD l = 1; // repeat count
    if (alt)
        l |= 1u << 29;
    if (wasDown || up)
        l |= 1u << 30;
    if (up)
        l |= 1u << 31;
    return static_cast<LPARAM>(l);
}

// The character WM_CHAR carries for the key, 0 for none; Ctrl+letter gives
// the control codes 1 to 26.
juce::juce_wchar CharacterOf(const juce::KeyPress& key, int vk)
{
    if (key.getModifiers().isCtrlDown() && vk >= 'A' && vk <= 'Z')
        return static_cast<juce::juce_wchar>(vk - 'A' + 1);
    switch (vk) {
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 27;
    default:
        break;
    }
    const juce::juce_wchar c = key.getTextCharacter();
    if (c == 0 && key.getModifiers().isAltDown() && ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')))
        return static_cast<juce::juce_wchar>(vk >= 'A' ? vk - 'A' + 'a' : vk); // Alt+letter still types its mnemonic
    return c >= 32 && c != 127 ? c : 0;
}

bool Dispatch(HWND target, UINT message, WPARAM wParam, LPARAM lParam, bool& reachedWidget)
{
    RecordPtr w = FindWindowRecord(target);
    if (!w)
        return false;
    w->keyToWidget = false;
    MSG msg{target, message, wParam, lParam, static_cast<DWORD>(juce::Time::getMillisecondCounter()), {}};
    if (TranslateAndDispatch(msg))
        return false;
    reachedWidget = w->keyToWidget;
    return true;
}

} // namespace

int VirtualKeyOf(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    for (const KeyName& k : SpecialKeys())
        if (k.juceCode == code)
            return k.vk;
    if (code >= 'a' && code <= 'z')
        return code - 'a' + 'A';
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return code;
    return PunctuationKey(code);
}

KeyOutcome DeliverKeyDown(HWND target, const juce::KeyPress& key)
{
    HideAllToolTips();
    const int vk = VirtualKeyOf(key);
    if (!AcceptsInput(target))
        return KeyOutcome::Consumed;
    if (vk == 0) {
        // A character of no key of its own ('%', say) still comes as WM_CHAR,
        // so the window may refuse it.
        const juce::juce_wchar c = key.getTextCharacter();
        if (c < 32 || c == 127)
            return KeyOutcome::PassToWidget;
        bool reachedWidget = false;
        if (!Dispatch(target, WM_CHAR, static_cast<WPARAM>(c), KeyLParam(false, false, false), reachedWidget))
            return KeyOutcome::Consumed;
        return reachedWidget ? KeyOutcome::PassToWidget : KeyOutcome::Consumed;
    }
    const juce::ModifierKeys mods = key.getModifiers();
    juce::ModifierKeys::currentModifiers = mods.withFlags(juce::ModifierKeys::currentModifiers.getRawFlags() &
                                                          juce::ModifierKeys::allMouseButtonModifiers);
    NoteModifiers(mods);
    const bool wasDown = !Keys().down.insert(vk).second;
    const bool alt = mods.isAltDown() && !mods.isCtrlDown();
    const UINT message = alt || vk == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    bool downReachedWidget = false;
    if (!Dispatch(target, message, static_cast<WPARAM>(vk), KeyLParam(wasDown, alt, false), downReachedWidget))
        return KeyOutcome::Consumed;
    if (vk == VK_F1 && !mods.isAnyModifierKeyDown()) {
        SendHelpRequest(target);
        return KeyOutcome::Consumed;
    }
    const juce::juce_wchar c = CharacterOf(key, vk);
    if (c == 0 || !IsWindow(target))
        return downReachedWidget ? KeyOutcome::PassToWidget : KeyOutcome::Consumed;
    bool charReachedWidget = false;
    if (!Dispatch(target, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(c), KeyLParam(wasDown, alt, false),
                  charReachedWidget))
        return KeyOutcome::Consumed;
    return downReachedWidget && charReachedWidget ? KeyOutcome::PassToWidget : KeyOutcome::Consumed;
}

void DeliverKeyUps(HWND target)
{
    auto& down = Keys().down;
    std::vector<int> released;
    for (int vk : down) {
        const int code = JuceCodeOf(vk);
        if (code != 0 && !juce::KeyPress::isKeyCurrentlyDown(code))
            released.push_back(vk);
    }
    for (int vk : released) {
        down.erase(vk);
        bool ignored = false;
        Dispatch(target, WM_KEYUP, static_cast<WPARAM>(vk), KeyLParam(true, false, true), ignored);
    }
}

} // namespace winui::detail

using namespace winui::detail;

SHORT GetKeyState(int nVirtKey)
{
    const KeyState& k = Keys();
    if (auto it = k.simulated.find(nVirtKey); it != k.simulated.end())
        return it->second ? static_cast<SHORT>(0x8000) : 0;
    const juce::ModifierKeys mods = juce::ModifierKeys::currentModifiers;
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        down = mods.isShiftDown();
        break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        down = mods.isCtrlDown();
        break;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        down = mods.isAltDown();
        break;
    case VK_LBUTTON:
        down = mods.isLeftButtonDown();
        break;
    case VK_RBUTTON:
        down = mods.isRightButtonDown();
        break;
    case VK_MBUTTON:
        down = mods.isMiddleButtonDown();
        break;
    default:
        down = k.down.count(nVirtKey) > 0;
        break;
    }
    return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vKey)
{
    return GetKeyState(vKey);
}

namespace winui {

void SimulateMouseInput(HWND target, UINT message, WPARAM flags, POINT client)
{
    DeliverMouseMessage(target, message, flags, client);
}

bool SimulateKeyInput(HWND target, const juce::KeyPress& key)
{
    // A control's widget routes the key through the messages first and then
    // acts on what they leave, as with a key from the display.
    if (juce::Component* widget = KeyWidgetOf(target)) {
        const bool taken = widget->keyPressed(key);
        DeliverKeyUps(target);
        return taken;
    }
    const bool taken = DeliverKeyDown(target, key) == KeyOutcome::Consumed;
    DeliverKeyUps(target);
    return taken;
}

void SetSimulatedKeyState(int virtualKey, bool down)
{
    Keys().simulated[virtualKey] = down;
}

void ClearSimulatedKeyStates()
{
    Keys().simulated.clear();
}

} // namespace winui
