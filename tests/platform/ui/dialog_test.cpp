// Dialogs from templates: controls made from the items and found by id,
// notifications reaching the dialog's map synchronously, the dialog keys, and
// the modal loop with its owner disabled.
#include "UiTest.h"
#include "sample_ids.h"

#include <functional>
#include <vector>

namespace {

class SampleDialog : public CDialog {
public:
    SampleDialog() : CDialog(IDD_SAMPLE) {}

    std::vector<std::string> events;
    bool updating = false;          // the re-entry flag dialogs keep
    int changesWhileUpdating = 0;
    std::function<void(SampleDialog&)> onInit;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        events.push_back("init");
        if (onInit)
            onInit(*this);
        return TRUE;
    }
    afx_msg void OnNameChange()
    {
        if (updating)
            ++changesWhileUpdating;
        std::string text;
        GetDlgItemText(IDC_NAME, text);
        events.push_back("name " + text);
    }
    afx_msg void OnApply() { events.push_back("apply"); }
    afx_msg void OnLoud() { events.push_back("loud " + std::to_string(IsDlgButtonChecked(IDC_LOUD))); }
    void OnOK() override
    {
        events.push_back("ok");
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleDialog, CDialog)
ON_EN_CHANGE(IDC_NAME, &SampleDialog::OnNameChange)
ON_BN_CLICKED(IDC_APPLY, &SampleDialog::OnApply)
ON_BN_CLICKED(IDC_LOUD, &SampleDialog::OnLoud)
END_MESSAGE_MAP()

class DialogTest : public UiTest {
protected:
    void TearDown() override
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        UiTest::TearDown();
    }
    SampleDialog dialog;
};

TEST_F(DialogTest, TheTemplatesItemsBecomeControlsOfTheirKinds)
{
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    struct Item {
        int id;
        const CRuntimeClass* kind;
        const char* className;
    } items[] = {{IDC_NAME, RUNTIME_CLASS(CEdit), "Edit"},         {IDC_APPLY, RUNTIME_CLASS(CButton), "Button"},
                 {IDC_KIND, RUNTIME_CLASS(CComboBox), "ComboBox"}, {IDC_ITEMS, RUNTIME_CLASS(CListBox), "ListBox"},
                 {IDC_LEVEL, RUNTIME_CLASS(CSliderCtrl), "msctls_trackbar32"},
                 {IDC_PROGRESS, RUNTIME_CLASS(CProgressCtrl), "msctls_progress32"}};
    for (const Item& item : items) {
        CWnd* control = dialog.GetDlgItem(item.id);
        ASSERT_NE(control, nullptr) << item.id;
        EXPECT_TRUE(control->IsKindOf(item.kind)) << item.id;
        char name[32];
        GetClassName(control->m_hWnd, name, sizeof name);
        EXPECT_STREQ(name, item.className);
        EXPECT_EQ(control->GetDlgCtrlID(), item.id);
    }
    // Dialog units scale with the font: the template's 220 x 140 units.
    CRect client, edit;
    dialog.GetClientRect(&client);
    CRect units(0, 0, 220, 140);
    dialog.MapDialogRect(&units);
    EXPECT_EQ(client, units);
    dialog.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    dialog.ScreenToClient(&edit);
    CRect wanted(50, 7, 150, 21);
    dialog.MapDialogRect(&wanted);
    EXPECT_EQ(edit, wanted);
    EXPECT_EQ(dialog.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
}

TEST_F(DialogTest, SetWindowTextOnAnEditRaisesEnChangeBeforeItReturns)
{
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.events.clear();
    dialog.updating = true;
    dialog.SetDlgItemText(IDC_NAME, "Ada");
    dialog.updating = false;
    EXPECT_EQ(dialog.changesWhileUpdating, 1);
    EXPECT_EQ(dialog.events, std::vector<std::string>{"name Ada"});
    Pump(); // and nothing comes later
    EXPECT_EQ(dialog.events.size(), 1u);
}

TEST_F(DialogTest, ButtonClicksReachTheMapAndAutomaticCheckBoxesToggle)
{
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.events.clear();
    dialog.GetDlgItem(IDC_APPLY)->SendMessage(BM_CLICK);
    dialog.GetDlgItem(IDC_LOUD)->SendMessage(BM_CLICK);
    dialog.GetDlgItem(IDC_LOUD)->SendMessage(BM_CLICK);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"apply", "loud 1", "loud 0"}));
    dialog.GetDlgItem(IDC_APPLY)->EnableWindow(FALSE);
    dialog.GetDlgItem(IDC_APPLY)->SendMessage(BM_CLICK);
    EXPECT_EQ(dialog.events.size(), 3u); // a disabled button does not click
}

TEST_F(DialogTest, NumbersComeBackThroughGetDlgItemInt)
{
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {{"42", TRUE, 42, TRUE},      {" -7 ", TRUE, static_cast<UINT>(-7), TRUE}, {"-7", FALSE, 0, FALSE},
                 {"12x", TRUE, 0, FALSE},     {"", TRUE, 0, FALSE},  {"4294967295", FALSE, 4294967295u, TRUE},
                 {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE}};
    for (const Case& c : cases) {
        dialog.SetDlgItemText(IDC_NAME, c.text);
        BOOL translated = -1;
        EXPECT_EQ(dialog.GetDlgItemInt(IDC_NAME, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    dialog.SetDlgItemInt(IDC_NAME, static_cast<UINT>(-12), TRUE);
    std::string text;
    dialog.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(text, "-12");
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    int result = 0;
    dialog.onInit = [&](SampleDialog& d) {
        MSG enter{d.GetDlgItem(IDC_NAME)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(d.PreTranslateMessage(&enter));
    };
    result = static_cast<int>(dialog.DoModal());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"init", "ok"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);

    SampleDialog second;
    second.onInit = [](SampleDialog& d) {
        MSG escape{d.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        d.PreTranslateMessage(&escape);
    };
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TabMovesAmongTheTabStopsInTemplateOrder)
{
    ASSERT_TRUE(dialog.Create(IDD_SAMPLE));
    dialog.GetDlgItem(IDC_NAME)->SetFocus();
    std::vector<int> visited;
    for (int i = 0; i < 9; ++i) {
        MSG tab{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_TRUE(IsDialogMessage(dialog.m_hWnd, &tab));
        visited.push_back(GetDlgCtrlID(::GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{IDC_COUNT, IDC_APPLY, IDC_LOUD, IDC_KIND, IDC_ITEMS, IDC_LEVEL, IDOK,
                                         IDCANCEL, IDC_NAME}));
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    MSG back{::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    IsDialogMessage(dialog.m_hWnd, &back);
    EXPECT_EQ(GetDlgCtrlID(::GetFocus()), IDCANCEL);
}

// The owner hears of the modal loop's idle time and ends the dialog there.
// With a check, the check looks at the running dialog and ends it.
class IdleOwner : public CWnd {
public:
    int idles = 0;
    std::function<void(CDialog&)> check;

protected:
    afx_msg void OnEnterIdle(UINT why, CWnd* who)
    {
        if (why != MSGF_DIALOGBOX || who == nullptr)
            return;
        ++idles;
        auto* dialog = static_cast<CDialog*>(who);
        if (check)
            check(*dialog);
        else
            dialog->EndDialog(77);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(IdleOwner, CWnd)
ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

TEST_F(DialogTest, AModalDialogDisablesItsOwnerAndTellsItOfIdleTime)
{
    IdleOwner owner;
    owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
    BOOL enabledDuring = TRUE;
    HWND dialogOwner = nullptr;
    dialog.m_pParentWnd = &owner;
    dialog.onInit = [&](SampleDialog& d) {
        enabledDuring = owner.IsWindowEnabled();
        dialogOwner = GetWindow(d.m_hWnd, GW_OWNER);
    };
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(dialogOwner, owner.m_hWnd);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(owner.idles, 1);
    EXPECT_EQ(CWnd::GetActiveWindow(), &owner);
    owner.DestroyWindow();
}

TEST_F(DialogTest, AModalDialogDrawsItsCaptionWithTitleAndCloseButton)
{
    IdleOwner owner;
    owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
    // The main window's frame stays the window manager's.
    CRect ownerWindow, ownerClient;
    owner.GetWindowRect(&ownerWindow);
    owner.GetClientRect(&ownerClient);
    EXPECT_EQ(ownerWindow.Size(), ownerClient.Size());

    dialog.m_pParentWnd = &owner;
    owner.check = [](CDialog& d) {
        CRect window, client;
        d.GetWindowRect(&window);
        d.GetClientRect(&client);
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        const int edge = (window.Width() - client.Width()) / 2;
        EXPECT_GT(edge, 0);
        EXPECT_EQ(window.Height() - client.Height(), 2 * edge + caption);
        const auto hit = [&](int x, int y) {
            return d.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
        };
        EXPECT_EQ(hit(window.Width() / 2, edge + caption / 2), HTCAPTION);
        EXPECT_EQ(hit(window.Width() - edge - caption / 2, edge + caption / 2), HTCLOSE);
        EXPECT_EQ(hit(window.Width() / 2, edge + caption + client.Height() / 2), HTCLIENT);

        // The bar in the active colour, the title's letters at its left, the
        // close button at its right.
        const juce::Image image = winui::RenderWindow(d.m_hWnd);
        const COLORREF c = GetSysColor(COLOR_ACTIVECAPTION);
        const juce::Colour active(GetRValue(c), GetGValue(c), GetBValue(c));
        const int width = image.getWidth() - 2 * edge;
        EXPECT_LT(CountPixelsUnlike(image, active, {edge, edge + 1, width, 1}), caption);
        EXPECT_GT(CountPixelsUnlike(image, active, {edge, edge, width / 4, caption}), 20);
        EXPECT_GT(CountPixelsUnlike(image, active, {edge + width - caption, edge, caption, caption}), caption);
        EXPECT_EQ(CountPixelsUnlike(image, active, {edge + width / 3, edge, width / 3, caption}), 0);
        // Its close button closes the dialog as Cancel.
        d.SendMessage(WM_NCLBUTTONUP, HTCLOSE, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    owner.DestroyWindow();
}

// A main window with the sample accelerators and a child that notes the
// input it gets.
class InputOwner : public CWnd {
public:
    std::vector<std::string> heard;
    HACCEL accel = nullptr;
    CWnd child;

    void Make()
    {
        CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
        accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
        child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, m_hWnd, nullptr);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->hwnd == child.m_hWnd && (msg->message == WM_LBUTTONDOWN || msg->message == WM_KEYDOWN))
            heard.push_back(msg->message == WM_LBUTTONDOWN ? "click" : "key");
        return accel && TranslateAccelerator(m_hWnd, accel, msg);
    }

protected:
    afx_msg void OnOpen() { heard.push_back("open"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(InputOwner, CWnd)
ON_COMMAND(ID_FILE_OPEN, &InputOwner::OnOpen)
END_MESSAGE_MAP()

TEST_F(DialogTest, WhileAModalDialogRunsItsOwnerTakesNoClickKeyOrAccelerator)
{
    InputOwner owner;
    owner.Make();
    CWinThread* thread = AfxGetThread();
    CWnd* previousMain = thread->m_pMainWnd;
    thread->m_pMainWnd = &owner;
    const auto pokeOwner = [&owner, thread](HWND keysTo) {
        winui::SimulateMouseInput(owner.child.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, POINT{5, 5});
        winui::SimulateMouseInput(owner.child.m_hWnd, WM_LBUTTONUP, 0, POINT{5, 5});
        winui::SimulateKeyInput(owner.child.m_hWnd, juce::KeyPress('x'));
        // Ctrl+O typed into another window: the main window's accelerators hear it.
        winui::SetSimulatedKeyState(VK_CONTROL, true);
        MSG open{keysTo, WM_KEYDOWN, 'O', 0, 0, {}};
        thread->PreTranslateMessage(&open);
        winui::SetSimulatedKeyState(VK_CONTROL, false);
    };
    dialog.m_pParentWnd = &owner;
    dialog.onInit = [&](SampleDialog& d) {
        pokeOwner(d.m_hWnd);
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(owner.heard.empty()) << owner.heard.front();

    // With no modal loop the same input arrives; a modeless dialog's Ctrl+O
    // still reaches the main window's accelerators.
    SampleDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_SAMPLE));
    pokeOwner(modeless.m_hWnd);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"click", "key", "open"}));
    modeless.DestroyWindow();
    thread->m_pMainWnd = previousMain;
    DestroyAcceleratorTable(owner.accel);
    owner.DestroyWindow();
}

TEST_F(DialogTest, AMissingTemplateFailsDoModal)
{
    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, AHelpContextOfItsOwnLeavesTheTemplateAlone)
{
    EXPECT_EQ(dialog.m_nIDHelp, static_cast<UINT>(IDD_SAMPLE));
    dialog.m_nIDHelp = 272;
    dialog.onInit = [](SampleDialog& d) { d.EndDialog(IDOK); };
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

// A window whose click runs a dialog, as a plug-in editor's Save button does.
class Launcher : public CWnd {
public:
    std::function<void()> onClick;
    void Make()
    {
        CreateEx(0, nullptr, "launcher", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    }
    void Click() { winui::SimulateMouseInput(m_hWnd, WM_LBUTTONUP, 0, POINT{5, 5}); }

protected:
    afx_msg void OnLButtonUp(UINT, CPoint)
    {
        if (onClick)
            onClick();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Launcher, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

TEST_F(DialogTest, DestroyingTheWindowWhoseHandlerRunsADialogOrCancellingTheLoopsEndsItCancelled)
{
    struct Case {
        const char* what;
        std::function<void(Launcher& launcher, Launcher& other)> meanwhile;
        INT_PTR result;
    };
    const Case cases[] = {
        {"the launcher destroyed", [](Launcher& launcher, Launcher&) { launcher.DestroyWindow(); }, IDCANCEL},
        {"another window destroyed", [](Launcher&, Launcher& other) { other.DestroyWindow(); }, 77},
        {"the thread's loops cancelled", [](Launcher&, Launcher&) { winui::CancelModalLoops(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        Launcher launcher;
        Launcher other;
        launcher.Make();
        other.Make();
        INT_PTR result = 0;
        int depthDuring = 0;
        launcher.onClick = [&] { result = dialog.DoModal(); };
        // Inside the loop: what happens meanwhile, then the dialog's own end
        // unless the loop is gone.
        dialog.onInit = [&](SampleDialog&) {
            juce::MessageManager::callAsync([&] {
                depthDuring = winui::ModalLoopDepth();
                c.meanwhile(launcher, other);
                juce::MessageManager::callAsync([&] {
                    if (dialog.m_hWnd)
                        dialog.EndDialog(77);
                });
            });
        };
        launcher.Click();
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(depthDuring, 1) << c.what;
        EXPECT_EQ(winui::ModalLoopDepth(), 0) << c.what;
        EXPECT_EQ(dialog.m_hWnd, nullptr) << c.what;
        Pump();
        if (launcher.m_hWnd)
            launcher.DestroyWindow();
        if (other.m_hWnd)
            other.DestroyWindow();
    }
}

TEST_F(DialogTest, WorkPutOffUntilTheModalLoopsEndRunsOnceTheHandlerThatRanThemHasReturned)
{
    std::vector<std::string> order;
    winui::RunOutsideModalLoops([&] { order.push_back("at once"); });
    Launcher launcher;
    launcher.Make();
    launcher.onClick = [&] {
        dialog.DoModal();
        order.push_back("handler returns");
    };
    dialog.onInit = [&](SampleDialog&) {
        juce::MessageManager::callAsync([&] {
            winui::RunOutsideModalLoops([&] { order.push_back("put off"); });
            dialog.EndDialog(IDOK);
        });
    };
    launcher.Click();
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"at once", "handler returns", "put off"}));
    launcher.DestroyWindow();
}

} // namespace
