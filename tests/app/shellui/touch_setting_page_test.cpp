// The touch page of the options sheet, shown with a ready touch screen: the
// sliders placed from the values, the double-tap bounds, and what applying
// stores now and what only at exit.
#include "OptionsFixture.h"

#include "shellui/OptionsSheet.h"
#include "shellui/TouchInput.h"

#include "resource_options.h"

#include <memory>

namespace {

constexpr UINT kTouchPage = 4;

class TouchSettingPageTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        GetTouchZoomRatios(&savedX, &savedY);
        savedDeceleration = GetTouchDeceleration();
        savedTimes = GetTouchZoomTimesAtTap();
        winui::SetReportedDigitizer(winui::Digitizer{NID_INTEGRATED_TOUCH | NID_READY | NID_MULTI_INPUT, 10});
    }
    void TearDown() override
    {
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        winui::SetReportedDigitizer(std::nullopt);
        SetTouchZoomRatios(savedX, savedY);
        SetTouchDeceleration(savedDeceleration);
        SetTouchZoomTimesAtTap(savedTimes);
        OptionsFixture::TearDown();
    }
    CWnd& OpenPage()
    {
        sheet = std::make_unique<CQVTAppOptionPropSheet>(IDS_OPTIONS_CAPTION);
        EXPECT_TRUE(sheet->Create());
        sheet->SetActivePage(static_cast<int>(kTouchPage));
        return *sheet->GetActivePage();
    }
    static int Position(CWnd& page, int id) { return static_cast<int>(page.SendDlgItemMessage(id, TBM_GETPOS)); }
    bool Apply() { return sheet->GetActivePage()->OnApply() != FALSE; }

    std::unique_ptr<CQVTAppOptionPropSheet> sheet;
    float savedX = 0, savedY = 0, savedDeceleration = 0;
    int savedTimes = 0;
};

TEST_F(TouchSettingPageTest, WithATouchScreenTheSheetEndsWithTheTouchPage)
{
    CQVTAppOptionPropSheet five(IDS_OPTIONS_CAPTION);
    ASSERT_EQ(five.GetPageCount(), 5);
    EXPECT_NE(dynamic_cast<CQVTTouchSettingPage*>(five.GetPage(4)), nullptr);
}

TEST_F(TouchSettingPageTest, SlidersTakeTheNearestEntryTowardTheirStart)
{
    const float rising[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    const float falling[] = {0.5f, 0.3f, 0.1f, 0.075f, 0.05f, 0.01f, 0.003f, 0.001f};
    const struct {
        float value;
        int risingAt, fallingAt;
    } cases[] = {{2.2f, 2, 0}, {2.0f, 2, 0}, {0.5f, 0, 0}, {9.0f, 4, 0}, {0.02f, 0, 4}, {0.001f, 0, 7},
                 {0.0005f, 0, 7}, {0.3f, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CQVTTouchSettingPage::RisingTablePosition(rising, 5, c.value), c.risingAt) << c.value;
        EXPECT_EQ(CQVTTouchSettingPage::FallingTablePosition(falling, 8, c.value), c.fallingAt) << c.value;
    }
}

TEST_F(TouchSettingPageTest, ApplyingMakesTheValuesTheSlidersEntriesAndWritesOnlyTheSwitch)
{
    SetTouchZoomRatios(2.2f, 3.0f);
    SetTouchDeceleration(0.02f);
    SetTouchZoomTimesAtTap(2);
    CWnd& page = OpenPage();
    EXPECT_EQ(Position(page, IDC_TOUCH_ZOOM_X), 2);
    EXPECT_EQ(Position(page, IDC_TOUCH_ZOOM_Y), 4);
    EXPECT_EQ(Position(page, IDC_TOUCH_DECELERATION), 4);
    EXPECT_EQ(page.GetDlgItemInt(IDC_TOUCH_TAP_STEPS), 2u);
    EXPECT_TRUE(page.IsDlgButtonChecked(IDC_TOUCH_ENABLE));

    page.SendDlgItemMessage(IDC_TOUCH_DECELERATION, TBM_SETPOS, TRUE, 6);
    page.SetDlgItemText(IDC_TOUCH_TAP_STEPS, "3");
    ASSERT_TRUE(Apply());
    float x = 0, y = 0;
    GetTouchZoomRatios(&x, &y);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    EXPECT_FLOAT_EQ(GetTouchDeceleration(), 0.003f);
    EXPECT_EQ(GetTouchZoomTimesAtTap(), 3);
    EXPECT_TRUE(HasLine("DeviceEnable=1"));
    // The others wait for the exit.
    EXPECT_EQ(SettingsText().find("ScaleXZoomRatio"), std::string::npos);
}

TEST_F(TouchSettingPageTest, ADoubleTapValueOutsideOneToFourIsRefusedAndNothingStored)
{
    SetTouchZoomRatios(2.2f, 2.0f);
    CWnd& page = OpenPage();
    page.SendDlgItemMessage(IDC_TOUCH_ZOOM_X, TBM_SETPOS, TRUE, 8);
    for (const char* text : {"0", "5", ""}) {
        SCOPED_TRACE(text);
        shown.clear();
        page.SetDlgItemText(IDC_TOUCH_TAP_STEPS, text);
        EXPECT_FALSE(Apply());
        EXPECT_EQ(shown, std::vector<std::string>{"Please specify the zoom at double tap between 1 to 4."});
    }
    float x = 0, y = 0;
    GetTouchZoomRatios(&x, &y);
    EXPECT_FLOAT_EQ(x, 2.2f);
    EXPECT_EQ(SettingsText().find("DeviceEnable"), std::string::npos);
}

TEST_F(TouchSettingPageTest, TheSwitchTellsItWaitsForTheNextStartAndGreysTheRest)
{
    CWnd& page = OpenPage();
    page.GetDlgItem(IDC_TOUCH_ENABLE)->SendMessage(BM_CLICK);
    EXPECT_EQ(shown, std::vector<std::string>{"This settings will take effect from the next startup."});
    for (const int id : {IDC_TOUCH_ZOOM_X, IDC_TOUCH_ZOOM_Y, IDC_TOUCH_TAP_STEPS, IDC_TOUCH_TAP_SPIN,
                         IDC_TOUCH_DECELERATION})
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(page.GetDlgItem(IDC_TOUCH_ENABLE)->IsWindowEnabled());
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(HasLine("DeviceEnable=0"));
}

} // namespace
