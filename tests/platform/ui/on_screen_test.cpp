// With a display (Xvfb in the test run) the same windows go onto the desktop
// and look the same as without one.
#include "UiTest.h"
#include "XSentInput.h"
#include "XStacking.h"
#include "sample_ids.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

class OnScreen : public UiTest {
protected:
    void SetUp() override
    {
        if (winui::IsHeadless())
            GTEST_SKIP() << "needs a display";
    }
};

TEST_F(OnScreen, ATopLevelWindowGetsADesktopWindowAndItsChildrenDoNot)
{
    CWnd frame, child;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "On screen", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 1);
    frame.ShowWindow(SW_SHOW);
    Pump();
    const juce::Image image = winui::RenderWindow(frame.m_hWnd);
    EXPECT_EQ(image.getWidth(), 300);
    EXPECT_GT(juce::Desktop::getInstance().getNumComponents(), 0);
    bool found = false;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        found |= juce::Desktop::getInstance().getComponent(i)->getName() == "On screen";
    EXPECT_TRUE(found);
    frame.ShowWindow(SW_HIDE);
    frame.DestroyWindow();
    Pump();
}

TEST_F(OnScreen, AModalDialogRunsOnTheDesktopUntilEnded)
{
    class Quick : public CDialog {
    public:
        Quick() : CDialog(IDD_SAMPLE) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

juce::Component* DesktopWindowNamed(const juce::String& name)
{
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = juce::Desktop::getInstance().getComponent(i); c->getName() == name)
            return c;
    return nullptr;
}

// The _NET_WM_ICON property of the desktop window as numbers: width,
// height, then ARGB pixels row by row, as xprop reads it.
std::string DesktopIconProperty(juce::Component& window)
{
    auto* peer = window.getPeer();
    if (!peer)
        return {};
    char command[128];
    std::snprintf(command, sizeof command, "xprop -id %lu -notype -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())));
    std::string text;
    if (FILE* pipe = ::popen(command, "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        ::pclose(pipe);
    }
    return text;
}

// A round trip to the server (here a pointer query) reads the events that
// came before its answer into Xlib's queue, out of the socket the loop waits
// on: they must still be handled, not left until more input arrives.
TEST_F(OnScreen, InputXlibReadAheadReachesTheWindowWithoutMoreInput)
{
    class Pressed : public CWnd {
    public:
        int presses = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_LBUTTONDOWN)
                ++presses;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Read ahead", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
    ASSERT_TRUE(winui::PumpUntil([] { return DesktopWindowNamed("Read ahead") != nullptr; }, 2000));
    juce::ComponentPeer* peer = DesktopWindowNamed("Read ahead")->getPeer();
    ASSERT_NE(peer, nullptr);
    winui::PumpUntil([] { return false; }, 300); // mapped and painted: nothing more comes from the server
    ASSERT_TRUE(SendLeftButtonPress(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle()), 20, 20));
    juce::Desktop::getMousePosition();
    EXPECT_TRUE(winui::PumpUntil([&] { return window.presses == 1; }, 1000));
    window.DestroyWindow();
    Pump();
}

// The server's stacking place of the named desktop window (higher is above).
int PlaceOf(const juce::String& name)
{
    juce::Component* window = DesktopWindowNamed(name);
    auto* peer = window ? window->getPeer() : nullptr;
    return peer ? StackingPlace(static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(peer->getNativeHandle())))
                : -1;
}

// With no window manager (as here) only the layer restacks: an owned window
// shown before its owner stays above it, as a splash made with the main
// window stays above it, and BringWindowToTop raises a window with those it
// owns over another window.
TEST_F(OnScreen, OwnedWindowsStayAboveTheirOwnerAndBringWindowToTopRaises)
{
    CWnd owner, owned, other;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Stack owner", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(owned.CreateEx(WS_EX_TOOLWINDOW, nullptr, "Stack owned", WS_POPUP, 60, 60, 100, 80, owner.m_hWnd,
                               nullptr));
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Stack other", WS_OVERLAPPEDWINDOW, 30, 30, 300, 200, nullptr, nullptr));
    owned.ShowWindow(SW_SHOWNOACTIVATE);
    owner.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_GE(PlaceOf("Stack owner"), 0);
    EXPECT_GT(PlaceOf("Stack owned"), PlaceOf("Stack owner"));
    other.ShowWindow(SW_SHOW);
    Pump();
    ASSERT_GT(PlaceOf("Stack other"), PlaceOf("Stack owned"));
    owner.BringWindowToTop();
    Pump();
    EXPECT_GT(PlaceOf("Stack owner"), PlaceOf("Stack other"));
    EXPECT_GT(PlaceOf("Stack owned"), PlaceOf("Stack owner"));
    other.DestroyWindow();
    owned.DestroyWindow();
    owner.DestroyWindow();
    Pump();
}

TEST_F(OnScreen, ATopLevelWindowsIconIsItsDesktopWindowsIcon)
{
    if (std::system("xprop -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xprop is needed";
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Icon on screen", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    // Set before the desktop window exists, and again while it does.
    frame.SetIcon(::LoadIcon(nullptr, MAKEINTRESOURCE(IDB_SAMPLE)), TRUE);
    frame.ShowWindow(SW_SHOW);
    Pump();
    juce::Component* window = DesktopWindowNamed("Icon on screen");
    ASSERT_NE(window, nullptr);
    // The sample: 4 x 2, blue at the right of the top row, red at the left of the bottom one.
    const std::string first = DesktopIconProperty(*window);
    EXPECT_NE(first.find("= 4, 2, "), std::string::npos) << first;
    EXPECT_NE(first.find(", 4278190335, "), std::string::npos) << "opaque blue\n" << first;
    EXPECT_NE(first.find(", 4294901760"), std::string::npos) << "opaque red\n" << first;
    frame.SetIcon(nullptr, TRUE);
    frame.SetIcon(::LoadIcon(nullptr, MAKEINTRESOURCE(IDR_SAMPLE)), FALSE);
    Pump();
    EXPECT_NE(DesktopIconProperty(*window).find("= 4, 2, "), std::string::npos) << "the small one stands in";
    frame.DestroyWindow();
    Pump();
}

template <typename Kind>
Kind* FindInside(juce::Component& root)
{
    if (auto* found = dynamic_cast<Kind*>(&root))
        return found;
    for (juce::Component* child : root.getChildren())
        if (Kind* found = FindInside<Kind>(*child))
            return found;
    return nullptr;
}

// Runs the check once the dialog's modal loop idles; the check ends the dialog.
class CheckingOwner : public CWnd {
public:
    std::function<void(CDialog&)> check;

protected:
    afx_msg void OnEnterIdle(UINT why, CWnd* who)
    {
        if (why == MSGF_DIALOGBOX && who && check)
            std::exchange(check, nullptr)(*static_cast<CDialog*>(who));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CheckingOwner, CWnd)
ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

TEST_F(OnScreen, ADialogOpensWithTheKeysGoingToItsFirstControl)
{
    CheckingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    Pump();
    CDialog dialog(IDD_SAMPLE, &owner);
    std::string typed;
    owner.check = [&](CDialog& d) {
        const HWND name = d.GetDlgItem(IDC_NAME)->m_hWnd;
        EXPECT_EQ(::GetFocus(), name);
        juce::Component* window = DesktopWindowNamed("Sample");
        ASSERT_NE(window, nullptr);
        juce::ComponentPeer* peer = window->getPeer();
        ASSERT_NE(peer, nullptr);
        EXPECT_TRUE(peer->isFocused());
        // What the user types now lands in the name box.
        peer->handleKeyPress(juce::KeyPress('q', 0, 'q'));
        Pump();
        d.GetDlgItemText(IDC_NAME, typed);
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(typed, "q");
    owner.DestroyWindow();
    Pump();
}

// Notes whether the menu bar drew each item enabled.
class BarRecorder : public juce::LookAndFeel_V4 {
public:
    std::vector<std::pair<int, bool>> drawn;

    void drawMenuBarItem(juce::Graphics& g, int width, int height, int index, const juce::String& text, bool over,
                         bool open, bool overBar, juce::MenuBarComponent& bar) override
    {
        drawn.emplace_back(index, bar.isEnabled());
        LookAndFeel_V4::drawMenuBarItem(g, width, height, index, text, over, open, overBar, bar);
    }
};

TEST_F(OnScreen, TheMenuBarIsDrawnGreyDuringAModalDialogAndEnabledAfterIt)
{
    CheckingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    const HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
    owner.SetMenu(CMenu::FromHandle(menu));
    Pump();
    juce::Component* window = DesktopWindowNamed("Menu owner");
    ASSERT_NE(window, nullptr);
    auto* bar = FindInside<juce::MenuBarComponent>(*window);
    ASSERT_NE(bar, nullptr);
    BarRecorder recorder;
    bar->setLookAndFeel(&recorder);
    window->getPeer()->performAnyPendingRepaintsNow();

    // Both menus, File and View, drawn again in the given state, once the
    // display has taken the paints before.
    const auto drawnAs = [&](bool enabled) {
        for (int tries = 0; tries < 200; ++tries) {
            Pump();
            window->getPeer()->performAnyPendingRepaintsNow();
            std::set<int> items;
            for (const auto& [index, state] : recorder.drawn)
                if (state == enabled)
                    items.insert(index);
            if (items == std::set<int>{0, 1})
                return true;
            juce::Thread::sleep(10);
        }
        return false;
    };
    CDialog dialog(IDD_SAMPLE, &owner);
    recorder.drawn.clear();
    owner.check = [&](CDialog& d) {
        EXPECT_TRUE(drawnAs(false));
        recorder.drawn.clear();
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(drawnAs(true));
    bar->setLookAndFeel(nullptr);
    owner.DestroyWindow();
    Pump();
}

// Records the index of each menu that opens.
class MenuOpenRecorder : public CWnd {
public:
    std::vector<int> opened;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP)
            opened.push_back(LOWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(OnScreen, AltWithAMnemonicOpensItsMenuAndF10TheFirst)
{
    MenuOpenRecorder owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Mnemonics", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    CWnd child;
    child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &owner, 1);
    owner.SetMenu(CMenu::FromHandle(LoadMenu(nullptr, MAKEINTRESOURCE(IDR_SAMPLE))));
    Pump();
    const struct {
        juce::KeyPress key;
        std::vector<int> opened; // the top-level menus, by position
    } cases[] = {
        {juce::KeyPress('v', juce::ModifierKeys::altModifier, 0), {1}},
        {juce::KeyPress('F', juce::ModifierKeys::altModifier | juce::ModifierKeys::shiftModifier, 0), {0}},
        {juce::KeyPress(juce::KeyPress::F10Key), {0}},
        {juce::KeyPress('q', juce::ModifierKeys::altModifier, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.getTextDescription());
        owner.opened.clear();
        winui::SimulateKeyInput(child.m_hWnd, c.key);
        Pump();
        // Only the top-level menus: their submenus open with them.
        std::vector<int> top;
        if (!owner.opened.empty())
            top.push_back(owner.opened.front());
        EXPECT_EQ(top, c.opened);
        juce::PopupMenu::dismissAllActiveMenus();
        Pump();
    }
    owner.DestroyWindow();
    Pump();
}

// Records the commands its menus send.
class CommandRecorder : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Keys as the display delivers them to the window, which hands them to the
// open menu.
void PressKeys(const juce::String& window, const std::vector<juce::KeyPress>& keys)
{
    juce::Component* desktop = DesktopWindowNamed(window);
    ASSERT_TRUE(desktop && desktop->getPeer());
    for (const juce::KeyPress& key : keys)
        desktop->getPeer()->handleKeyPress(key);
}

juce::KeyPress Letter(char c)
{
    return juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c));
}

TEST_F(OnScreen, ALetterInAnOpenMenuChoosesTheEnabledItemOfThatMnemonic)
{
    CommandRecorder owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Menu letters", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    owner.SetMenu(CMenu::FromHandle(LoadMenu(nullptr, MAKEINTRESOURCE(IDR_SAMPLE))));
    Pump();
    const struct {
        char letter;
        std::vector<UINT> commands;
    } cases[] = {
        {'x', {ID_APP_EXIT}},
        {'X', {ID_APP_EXIT}},
        {'o', {ID_FILE_OPEN}},
        {'s', {}}, // Save is greyed
        {'q', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        owner.commands.clear();
        winui::SimulateKeyInput(owner.m_hWnd, juce::KeyPress('f', juce::ModifierKeys::altModifier, 0));
        Pump();
        ASSERT_NE(juce::Component::getCurrentlyModalComponent(), nullptr) << "the File menu is open";
        PressKeys("Menu letters", {Letter(c.letter)});
        Pump();
        EXPECT_EQ(owner.commands, c.commands);
        EXPECT_EQ(juce::Component::getCurrentlyModalComponent() == nullptr, !c.commands.empty())
            << "a chosen item closes the menu, any other letter leaves it open";
        juce::PopupMenu::dismissAllActiveMenus();
        Pump();
    }
    owner.DestroyWindow();
    Pump();
}

TEST_F(OnScreen, PopupMenuLettersCycleSharedMnemonicsOpenSubmenusAndReadJapaneseItems)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "Popup letters", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr));
    Pump();
    CMenu more;
    more.CreatePopupMenu();
    more.AppendMenu(MF_STRING, 21, "&Zoom");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 11, "&Copy");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 12, "&Clear");
    menu.AppendMenu(MF_STRING, 13, "&Cut");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, 14, "\xe8\xb2\xbc\xe3\x82\x8a\xe4\xbb\x98\xe3\x81\x91(&P)"); // 貼り付け(&P)
    menu.AppendMenu(MF_STRING, 15, "Salt && &Pepper");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.m_hMenu), "&More");
    const struct {
        const char* name;
        std::vector<juce::KeyPress> keys;
        UINT chosen;
    } cases[] = {
        // Two enabled items share C: the first letter moves to Copy, the next
        // skips the greyed Clear for Cut, the third wraps round to Copy.
        {"shared, once", {Letter('c'), juce::KeyPress(juce::KeyPress::returnKey)}, 11},
        {"shared, twice", {Letter('c'), Letter('C'), juce::KeyPress(juce::KeyPress::returnKey)}, 13},
        {"shared, wraps", {Letter('c'), Letter('c'), Letter('c'), juce::KeyPress(juce::KeyPress::returnKey)}, 11},
        {"submenu", {Letter('m'), Letter('z')}, 21},
        {"Japanese (&P)", {Letter('p'), juce::KeyPress(juce::KeyPress::returnKey)}, 14},
        {"after a doubled &", {Letter('p'), Letter('p'), juce::KeyPress(juce::KeyPress::returnKey)}, 15},
        {"Alt held", {juce::KeyPress('m', juce::ModifierKeys::altModifier, 'm'), Letter('Z')}, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is dismissed after the keys, so a letter that chose
        // nothing fails the case instead of leaving the menu open.
        juce::MessageManager::callAsync([keys = c.keys] {
            PressKeys("Popup letters", keys);
            juce::PopupMenu::dismissAllActiveMenus();
        });
        const UINT chosen = static_cast<UINT>(
            menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, &owner, nullptr));
        EXPECT_EQ(chosen, c.chosen);
    }
    owner.DestroyWindow();
    Pump();
}

} // namespace

// Records the buttons its children report clicked.
class ClickRecorder : public CWnd {
public:
    std::vector<UINT> clicked;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            clicked.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Clicks the left button at a point of the top-level window's desktop window.
void ClickAt(const char* windowName, juce::Point<float> at)
{
    juce::Component* desktop = DesktopWindowNamed(windowName);
    ASSERT_NE(desktop, nullptr);
    juce::ComponentPeer* peer = desktop->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    const auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time);
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, left, 1.0f, 0.0f, time + 1);
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, time + 2);
    winui::PumpPendingMessages();
}

TEST_F(OnScreen, AClickBelowAClosedComboBoxReachesTheButtonItsListWouldCover)
{
    ClickRecorder window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Combo over button", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                                nullptr));
    // As in a dialog template: the combo's height is its dropped list's.
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 210, 170), &window, 5));
    combo.AddString("one");
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 80, 110, 104), &window, 7));
    Pump();
    ClickAt("Combo over button", {60.0f, 92.0f});
    EXPECT_EQ(window.clicked, std::vector<UINT>{7});

    window.DestroyWindow();
    Pump();
}

// A popup that goes away as soon as it is pressed, as a pick list does.
class HidesWhenPressed : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN)
            ShowWindow(SW_HIDE);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The popup's release is lost (it went to a window not ours, a plug-in's
// editor that opened under the pointer): the next click elsewhere must still
// be a click, not a drag of the press that went with the popup.
TEST_F(OnScreen, AClickAfterAPressWhoseWindowWentAwayAndWhoseReleaseWasLostStillClicks)
{
    ClickRecorder window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Main after popup", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                                nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("Play", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &window, 7));
    HidesWhenPressed popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "Pick list", WS_POPUP | WS_VISIBLE, 400, 20, 150, 150, nullptr, nullptr));
    Pump();
    juce::Component* list = DesktopWindowNamed("Pick list");
    ASSERT_NE(list, nullptr);
    juce::ComponentPeer* peer = list->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    const auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {40.0f, 40.0f}, {}, 0.0f, 0.0f, time);
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {40.0f, 40.0f}, left, 1.0f, 0.0f, time + 1);
    juce::ModifierKeys::currentModifiers = left;
    Pump();
    EXPECT_FALSE(popup.IsWindowVisible());

    // The pointer moves over with the modifiers the toolkit keeps (the lost
    // release never took the button out of them), then clicks.
    juce::Component* main = DesktopWindowNamed("Main after popup");
    ASSERT_NE(main, nullptr);
    juce::ComponentPeer* mainPeer = main->getPeer();
    ASSERT_NE(mainPeer, nullptr);
    const juce::Point<float> at{50.0f, 20.0f};
    const auto later = juce::Time::currentTimeMillis();
    mainPeer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at,
                               juce::ModifierKeys::currentModifiers, 0.0f, 0.0f, later);
    mainPeer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, left, 1.0f, 0.0f, later + 1);
    mainPeer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, later + 2);
    juce::ModifierKeys::currentModifiers = {};
    Pump();
    EXPECT_EQ(window.clicked, std::vector<UINT>{7}) << "the first click reached the button";
    popup.DestroyWindow();
    window.DestroyWindow();
    Pump();
}

TEST_F(OnScreen, AClickOnARadioButtonInsideAGroupBoxChecksIt)
{
    ClickRecorder window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Grouped radios", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                                nullptr));
    // The frame comes first, as in a template.
    CButton mono, stereo, group;
    ASSERT_TRUE(group.Create("Channels", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 250, 60), &window, 10));
    ASSERT_TRUE(mono.Create("Mono", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, CRect(20, 30, 100, 50),
                            &window, 8));
    ASSERT_TRUE(stereo.Create("Stereo", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(120, 30, 200, 50), &window,
                              9));
    Pump();
    ClickAt("Grouped radios", {150.0f, 40.0f});
    EXPECT_EQ(window.clicked, std::vector<UINT>{9});
    EXPECT_EQ(stereo.GetCheck(), BST_CHECKED);
    window.DestroyWindow();
    Pump();
}

// A window disabled for a modal loop keeps its controls' look (their JUCE
// widgets stay enabled), so the window itself turns the mouse away from them.
TEST_F(OnScreen, AWindowDisabledForAModalLoopHasNoWidgetUnderTheMouse)
{
    ClickRecorder window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "Modal owner", WS_POPUP | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                                nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 34), &window, 7));
    Pump();
    juce::Component* desktop = DesktopWindowNamed("Modal owner");
    ASSERT_NE(desktop, nullptr);
    auto* widget = FindInside<juce::TextButton>(*desktop);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(desktop->getComponentAt(50, 20), widget);

    CDialog child(IDD_EMPTY, &window);
    juce::Component* underDuring = widget;
    juce::MessageManager::callAsync([&] {
        underDuring = desktop->getComponentAt(50, 20);
        child.EndDialog(IDOK);
    });
    EXPECT_EQ(child.DoModal(), IDOK);
    EXPECT_EQ(underDuring, nullptr);
    EXPECT_EQ(desktop->getComponentAt(50, 20), widget);
    ClickAt("Modal owner", {50.0f, 20.0f});
    EXPECT_EQ(window.clicked, std::vector<UINT>{7});
    window.DestroyWindow();
    Pump();
}

namespace {

// A frame maximised before it is first shown asks the window manager, once it
// is on the desktop, to maximise it, so that the manager fits the frame and its
// own decoration into the work area instead of letting the frame run off it.
TEST_F(OnScreen, AFrameMaximisedWhileHiddenIsMaximisedByTheWindowManager)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Maximised on screen", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                               nullptr));
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    Pump();
    juce::Component* window = DesktopWindowNamed("Maximised on screen");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getPeer(), nullptr);
    EXPECT_TRUE(window->getPeer()->isFullScreen());
    EXPECT_TRUE(frame.IsZoomed());
    frame.ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_FALSE(window->getPeer()->isFullScreen());
    frame.DestroyWindow();
    Pump();
}

} // namespace
