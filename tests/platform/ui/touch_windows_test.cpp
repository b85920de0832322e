// Touch windows: registration decides whether a window gets a batch, the
// batch is read while its WM_TOUCH runs and gone after; the digitizer the
// layer reports.
#include "UiTest.h"

#include <vector>

namespace {

class TouchReader : public CWnd {
public:
    std::vector<TOUCHINPUT> read;
    std::vector<UINT> counts;
    HTOUCHINPUT handle = nullptr;
    UINT room = 8; // records it reads of each batch

protected:
    afx_msg LRESULT OnTouch(WPARAM wParam, LPARAM lParam)
    {
        counts.push_back(LOWORD(wParam));
        handle = reinterpret_cast<HTOUCHINPUT>(lParam);
        std::vector<TOUCHINPUT> inputs(room);
        if (::GetTouchInputInfo(handle, room, inputs.data(), sizeof(TOUCHINPUT)))
            read.insert(read.end(), inputs.begin(), inputs.begin() + std::min<UINT>(room, LOWORD(wParam)));
        // A record size of another layout is refused.
        EXPECT_FALSE(::GetTouchInputInfo(handle, room, inputs.data(), sizeof(TOUCHINPUT) - 8));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TouchReader, CWnd)
ON_MESSAGE(WM_TOUCH, &TouchReader::OnTouch)
END_MESSAGE_MAP()

TOUCHINPUT Record(DWORD id, DWORD flags, LONG x)
{
    TOUCHINPUT t{};
    t.x = x;
    t.y = 500;
    t.dwID = id;
    t.dwFlags = flags;
    return t;
}

class TouchWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, "touch", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (window.m_hWnd)
            window.DestroyWindow();
        UiTest::TearDown();
    }

    TouchReader window;
    const TOUCHINPUT batch[3] = {Record(1, TOUCHEVENTF_DOWN, 100), Record(1, TOUCHEVENTF_MOVE, 200),
                                 Record(2, TOUCHEVENTF_DOWN, 300)};
};

TEST_F(TouchWindowTest, OnlyARegisteredWindowGetsTouchBatches)
{
    EXPECT_FALSE(::IsTouchWindow(window.m_hWnd, nullptr));
    EXPECT_FALSE(winui::SendTouchInputs(window.m_hWnd, 3, batch));
    EXPECT_TRUE(window.counts.empty());

    ASSERT_TRUE(::RegisterTouchWindow(window.m_hWnd, TWF_WANTPALM));
    ULONG flags = 0;
    EXPECT_TRUE(::IsTouchWindow(window.m_hWnd, &flags));
    EXPECT_EQ(flags, TWF_WANTPALM);
    EXPECT_TRUE(winui::SendTouchInputs(window.m_hWnd, 3, batch));
    ASSERT_EQ(window.counts, std::vector<UINT>{3});
    ASSERT_EQ(window.read.size(), 3u);
    EXPECT_EQ(window.read[1].x, 200);
    EXPECT_EQ(window.read[2].dwID, 2u);
    EXPECT_EQ(window.read[2].dwFlags, TOUCHEVENTF_DOWN);
    // The batch lives only while its message runs.
    TOUCHINPUT late{};
    EXPECT_FALSE(::GetTouchInputInfo(window.handle, 1, &late, sizeof late));
    EXPECT_FALSE(::CloseTouchInputHandle(window.handle));
    // An empty batch is no batch.
    EXPECT_FALSE(winui::SendTouchInputs(window.m_hWnd, 0, batch));

    ASSERT_TRUE(::UnregisterTouchWindow(window.m_hWnd));
    EXPECT_FALSE(::IsTouchWindow(window.m_hWnd, &flags));
    EXPECT_EQ(flags, 0u);
    EXPECT_FALSE(winui::SendTouchInputs(window.m_hWnd, 3, batch));
    EXPECT_EQ(window.counts.size(), 1u);
}

TEST_F(TouchWindowTest, AReaderWithLessRoomGetsTheFirstRecords)
{
    ASSERT_TRUE(::RegisterTouchWindow(window.m_hWnd, 0));
    window.room = 2;
    EXPECT_TRUE(winui::SendTouchInputs(window.m_hWnd, 3, batch));
    ASSERT_EQ(window.read.size(), 2u);
    EXPECT_EQ(window.read[0].x, 100);
    EXPECT_EQ(window.read[1].x, 200);
}

TEST_F(TouchWindowTest, RegistrationEndsWithTheWindow)
{
    ASSERT_TRUE(::RegisterTouchWindow(window.m_hWnd, 0));
    const HWND gone = window.m_hWnd;
    window.DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsTouchWindow(gone, nullptr));
    EXPECT_FALSE(::RegisterTouchWindow(gone, 0));
    EXPECT_FALSE(winui::SendTouchInputs(gone, 3, batch));
}

TEST(TouchDigitizer, OnlyDirectTouchDevicesMakeADigitizer)
{
    using winui::TouchDevice;
    const struct {
        std::vector<TouchDevice> devices;
        int flags;
        int touches;
    } cases[] = {
        {{}, 0, 0},
        {{{false, 5}}, 0, 0}, // a touch pad
        {{{true, 1}}, NID_INTEGRATED_TOUCH | NID_READY, 1},
        {{{true, 10}}, NID_INTEGRATED_TOUCH | NID_READY | NID_MULTI_INPUT, 10},
        {{{false, 5}, {true, 2}, {true, 10}}, NID_INTEGRATED_TOUCH | NID_READY | NID_MULTI_INPUT, 10},
        {{{true, 0}}, 0, 0}, // tracks nothing
    };
    for (const auto& c : cases) {
        const winui::Digitizer d = winui::DigitizerOf(c.devices);
        EXPECT_EQ(d.flags, c.flags);
        EXPECT_EQ(d.maximumTouches, c.touches);
    }
}

TEST(TouchDigitizer, TheMetricsReportTheDigitizerTestsSetAndNoneWithoutADisplay)
{
    winui::SetReportedDigitizer(winui::Digitizer{NID_READY | NID_MULTI_INPUT | NID_INTEGRATED_TOUCH, 10});
    EXPECT_EQ(::GetSystemMetrics(SM_DIGITIZER), NID_READY | NID_MULTI_INPUT | NID_INTEGRATED_TOUCH);
    EXPECT_EQ(::GetSystemMetrics(SM_MAXIMUMTOUCHES), 10);
    winui::SetReportedDigitizer(std::nullopt);
    if (winui::IsHeadless()) {
        EXPECT_EQ(::GetSystemMetrics(SM_DIGITIZER), 0);
        EXPECT_EQ(::GetSystemMetrics(SM_MAXIMUMTOUCHES), 0);
    }
}

// Xvfb lists no touch device: the display's answer is no digitizer.
TEST(OnScreenTouchDigitizer, AVirtualDisplayHasNoTouchScreen)
{
    ASSERT_FALSE(winui::IsHeadless());
    EXPECT_EQ(::GetSystemMetrics(SM_DIGITIZER), 0);
    EXPECT_EQ(::GetSystemMetrics(SM_MAXIMUMTOUCHES), 0);
}

} // namespace
