// Property sheets: pages made when first shown, switching through the tabs
// with the pages' consent, Apply following the pages' changes, and OK and
// Cancel asking every page that was made.
#include "UiTest.h"
#include "common_ids.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

class LogPage : public CPropertyPage {
public:
    LogPage(const char* name, UINT tpl, UINT caption = 0) : CPropertyPage(tpl, caption), name_(name) {}
    bool leave = true, apply = true, cancel = true;
    std::function<void(LogPage&)> onActive;

    BOOL OnInitDialog() override
    {
        events.push_back(name_ + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        events.push_back(name_ + " active");
        if (onActive)
            onActive(*this);
        return TRUE;
    }
    BOOL OnKillActive() override
    {
        events.push_back(name_ + " leave");
        return leave;
    }
    BOOL OnApply() override
    {
        events.push_back(name_ + " apply");
        return apply;
    }
    void OnReset() override { events.push_back(name_ + " reset"); }
    BOOL OnQueryCancel() override { return cancel; }

private:
    std::string name_;
};

int escapeTries = 0;

// Escape on the page's check box, as the message loop offers it; the page
// agrees to cancel only the second time.
void PressEscapeTwice(HWND page, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(page, id);
    auto* log = static_cast<LogPage*>(CWnd::FromHandle(page));
    MSG escape{::GetDlgItem(page, IDC_PAGE_LOUD), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    while (escapeTries < 2) {
        ++escapeTries;
        AfxGetThread()->PreTranslateMessage(&escape);
        log->cancel = true;
    }
}

class PropertySheetTest : public UiTest {
protected:
    void SetUp() override
    {
        events.clear();
        sheet.AddPage(&one);
        sheet.AddPage(&two);
    }
    void TearDown() override
    {
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        UiTest::TearDown();
    }
    // A click in the middle of a tab.
    void ClickTab(int index)
    {
        CTabCtrl* tab = sheet.GetTabControl();
        CRect r;
        ASSERT_TRUE(tab->GetItemRect(index, &r));
        tab->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    }
    bool ApplyEnabled() { return sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled(); }

    CPropertySheet sheet{IDS_SHEET_CAPTION};
    LogPage one{"one", IDD_PAGE_ONE};
    LogPage two{"two", IDD_PAGE_TWO, IDS_PAGE_TWO_TITLE};
};

TEST_F(PropertySheetTest, OnlyTheShownPageIsMadeAndTheTabsCarryTheCaptions)
{
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(events, (std::vector<std::string>{"one init", "one active"}));
    EXPECT_NE(one.m_hWnd, nullptr);
    EXPECT_EQ(two.m_hWnd, nullptr);
    std::string caption;
    sheet.GetWindowText(caption);
    EXPECT_EQ(caption, "Options");
    CTabCtrl* tab = sheet.GetTabControl();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)), tab->m_hWnd);
    ASSERT_EQ(tab->GetItemCount(), 2);
    char text[32];
    TCITEM item{TCIF_TEXT, 0, 0, text, sizeof text, 0, 0};
    tab->GetItem(0, &item);
    EXPECT_STREQ(text, "First"); // the template's caption
    tab->GetItem(1, &item);
    EXPECT_STREQ(text, "Recording"); // the caption string wins
    // The page fills the tab's display area and is a child of the sheet.
    EXPECT_EQ(one.GetParent(), &sheet);
    EXPECT_TRUE(one.GetStyle() & WS_CHILD);
    EXPECT_FALSE(one.GetStyle() & WS_CAPTION);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_NE(one.GetDlgItem(IDC_PAGE_NAME), nullptr);
}

// The sheet's own buttons speak the interface's language and fit their labels.
TEST_F(PropertySheetTest, TheButtonsAreLabelledInTheInterfaceLanguage)
{
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    const struct {
        LANGID language;
        std::vector<std::string> labels;
    } cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), {"OK", "Cancel", "&Apply", "Help"}},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), {"OK", "キャンセル", "適用(&A)", "ヘルプ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetThreadUILanguage(c.language);
        ASSERT_TRUE(sheet.Create());
        const int ids[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            CWnd* button = sheet.GetDlgItem(ids[i]);
            ASSERT_NE(button, nullptr) << ids[i];
            std::string label;
            button->GetWindowText(label);
            EXPECT_EQ(label, c.labels[i]);
            CRect room;
            button->GetClientRect(&room);
            CClientDC dc(button);
            CFont* old = dc.SelectObject(button->GetFont());
            std::string shown;
            for (char ch : label)
                if (ch != '&')
                    shown += ch;
            EXPECT_LT(dc.GetTextExtent(shown).cx, room.Width()) << label;
            dc.SelectObject(old);
        }
        sheet.DestroyWindow();
    }
    SetThreadUILanguage(0);
}

TEST_F(PropertySheetTest, SwitchingAsksThePageLeftAndARefusalKeepsIt)
{
    ASSERT_TRUE(sheet.Create());
    events.clear();
    one.leave = false;
    ClickTab(1);
    EXPECT_EQ(events, std::vector<std::string>{"one leave"});
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(two.m_hWnd, nullptr);

    one.leave = true;
    events.clear();
    ClickTab(1);
    EXPECT_EQ(events, (std::vector<std::string>{"one leave", "two init", "two active"}));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    EXPECT_FALSE(one.IsWindowVisible());
    EXPECT_TRUE(two.IsWindowVisible());
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 1);

    // Code switches the same way; Ctrl+Tab goes round.
    events.clear();
    EXPECT_TRUE(sheet.SetActivePage(&one));
    EXPECT_EQ(events, (std::vector<std::string>{"two leave", "one active"}));
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    MSG tab{one.GetDlgItem(IDC_PAGE_NAME)->m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(AfxGetThread()->PreTranslateMessage(&tab));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(sheet.SetActivePage(7));
}

TEST_F(PropertySheetTest, ApplyFollowsChangesAndAppliesEveryPageMade)
{
    ASSERT_TRUE(sheet.Create());
    one.SetModified(TRUE);
    EXPECT_TRUE(ApplyEnabled());
    one.SetModified(FALSE);
    EXPECT_FALSE(ApplyEnabled());
    one.SetModified(TRUE);

    events.clear();
    sheet.GetDlgItem(ID_APPLY_NOW)->SendMessage(BM_CLICK);
    EXPECT_EQ(events, (std::vector<std::string>{"one leave", "one apply"})); // two was never made
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_NE(sheet.m_hWnd, nullptr);

    sheet.SetActivePage(1);
    two.SetModified();
    one.apply = false; // a page that refuses keeps the sheet open, on itself
    events.clear();
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(events, (std::vector<std::string>{"two leave", "one apply", "one active"}));
    EXPECT_NE(sheet.m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), &one);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PropertySheetTest, DoModalEndsWithOkAfterApplyingAndCancelResetsUnlessRefused)
{
    // Driven from inside the modal loop: the page, once active, presses a button.
    one.onActive = [this](LogPage&) { sheet.GetDlgItem(IDOK)->PostMessage(BM_CLICK); };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(events, (std::vector<std::string>{"one init", "one active", "one leave", "one apply"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(one.m_hWnd, nullptr);

    // Again, on the second page, cancelled: refused once, then every page
    // made is reset. The Escapes come once the page is up, from a timer.
    events.clear();
    sheet.SetActivePage(1);
    two.cancel = false;
    one.onActive = nullptr;
    escapeTries = 0;
    two.onActive = [](LogPage& page) { ::SetTimer(page.m_hWnd, 1, 1, &PressEscapeTwice); };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(escapeTries, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"two init", "two active", "two reset"}));
}

// Enter in the page's edit, as the message loop offers it.
void PressEnterInName(HWND page, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(page, id);
    MSG enter{::GetDlgItem(page, IDC_PAGE_NAME), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    AfxGetThread()->PreTranslateMessage(&enter);
}

TEST_F(PropertySheetTest, EnterInAPagesEditPressesTheSheetsDefaultButton)
{
    one.onActive = [](LogPage& page) { ::SetTimer(page.m_hWnd, 1, 1, &PressEnterInName); };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(events, (std::vector<std::string>{"one init", "one active", "one leave", "one apply"}));
}

TEST_F(PropertySheetTest, TheSheetRendersItsTabsAndPage)
{
    ASSERT_TRUE(sheet.Create());
    const juce::Image image = winui::RenderWindow(sheet.m_hWnd);
    ASSERT_TRUE(image.isValid());
    ASSERT_TRUE(winui::SaveImageAsPng(image, OutputPath("property_sheet.png")));
    // Places in the image are from the sheet's window corner, above its caption.
    CRect window;
    sheet.GetWindowRect(&window);
    CRect tab;
    sheet.GetTabControl()->GetWindowRect(&tab);
    tab.OffsetRect(-window.left, -window.top);
    EXPECT_GT(CountPixelsUnlike(image, image.getPixelAt(1, image.getHeight() - 2),
                                juce::Rectangle<int>(tab.left, tab.top, tab.Width(), 30)),
              50);
    // The page stands over the tab's display area: its empty edit box shows white.
    CRect edit;
    one.GetDlgItem(IDC_PAGE_NAME)->GetWindowRect(&edit);
    edit.OffsetRect(-window.left, -window.top);
    EXPECT_EQ(image.getPixelAt(edit.left + 4, (edit.top + edit.bottom) / 2).getARGB(), juce::Colours::white.getARGB());
}

} // namespace
