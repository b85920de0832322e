// Touch input: synthetic touch records through the router and our own
// recogniser into the window hooks; the fling against its closed form; the
// start-up probe and the touch values.
#include "shell/SettingsStore.h"
#include "shellui/TouchInput.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HookRecorder : public CQVTTouchWnd {
public:
    std::vector<std::string> calls;
    std::vector<float> pinchScales;
    std::vector<float> deltaX;
    std::vector<std::pair<float, float>> doubleTaps;
    int lastInertia = -1;

    HRESULT OnManipulationStarted(float, float) override
    {
        calls.push_back("started");
        return S_OK;
    }
    HRESULT OnManipulationDelta(float, float, float dx, float, float, float, float, float, float, float, float,
                                float) override
    {
        calls.push_back("delta");
        deltaX.push_back(dx);
        return S_OK;
    }
    HRESULT OnManipulationCompleted(float, float, float, float, float, float, float, int inertia) override
    {
        calls.push_back("completed");
        lastInertia = inertia;
        return S_OK;
    }
    HRESULT OnPinchZoom(float, float, float, float, float scaleX, float scaleY) override
    {
        calls.push_back("pinch");
        pinchScales = {scaleX, scaleY};
        return S_OK;
    }
    HRESULT OnDoubleTap(float x, float y) override
    {
        doubleTaps.emplace_back(x, y);
        return S_OK;
    }
};

TOUCHINPUT Record(DWORD id, DWORD flags, LONG x, LONG y, DWORD time)
{
    TOUCHINPUT t{};
    t.x = x;
    t.y = y;
    t.dwID = id;
    t.dwFlags = flags;
    t.dwTime = time;
    return t;
}

class TouchRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, "touch", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(map.CreateManipulations());
        map.SetTargetWindow(&window);
    }
    void TearDown() override
    {
        window.DestroyWindow();
        winui::PumpPendingMessages();
    }
    void Feed(std::initializer_list<TOUCHINPUT> records)
    {
        for (const TOUCHINPUT& r : records)
            map.ProcessTouchInput(r);
    }
    static size_t Count(const std::vector<std::string>& calls, const char* name)
    {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
    }

    HookRecorder window;
    CTouchPointMap map;
};

TEST_F(TouchRouterTest, OneFingerDraggingPansAndNeverPinches)
{
    Feed({Record(7, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(7, TOUCHEVENTF_MOVE, 1500, 1000, 10),
          Record(7, TOUCHEVENTF_MOVE, 2000, 1000, 20)});
    EXPECT_EQ(window.calls, (std::vector<std::string>{"started", "delta", "delta"}));
    EXPECT_EQ(window.deltaX, (std::vector<float>{500, 500}));
    Feed({Record(7, TOUCHEVENTF_UP, 2000, 1000, 30)});
    EXPECT_EQ(window.calls.back(), "completed");
    EXPECT_EQ(window.lastInertia, 1); // the fling runs
    EXPECT_EQ(map.FrontUnit()->GetState(), 1);
    EXPECT_EQ(map.GetContactsDown(), 0);

    // Touching again stops it.
    Feed({Record(8, TOUCHEVENTF_DOWN, 0, 0, 40)});
    EXPECT_EQ(map.FrontUnit()->GetState(), 0);
}

TEST_F(TouchRouterTest, TwoFingersSpreadingSidewaysPinchTheHorizontalScale)
{
    Feed({Record(1, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(2, TOUCHEVENTF_DOWN, 3000, 1000, 0),
          Record(1, TOUCHEVENTF_MOVE, 1000, 1000, 10), Record(2, TOUCHEVENTF_MOVE, 3000, 1000, 10)});
    window.calls.clear();
    Feed({Record(2, TOUCHEVENTF_MOVE, 5000, 1000, 20)}); // 2000 apart becomes 4000
    ASSERT_EQ(window.calls, std::vector<std::string>{"pinch"});
    EXPECT_FLOAT_EQ(window.pinchScales[0], 2.0f);
    EXPECT_FLOAT_EQ(window.pinchScales[1], 1.0f);
}

TEST_F(TouchRouterTest, TwoFingersSpreadingUpwardsPinchTheVerticalScale)
{
    Feed({Record(1, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(2, TOUCHEVENTF_DOWN, 1000, 2000, 0),
          Record(1, TOUCHEVENTF_MOVE, 1000, 1000, 10), Record(2, TOUCHEVENTF_MOVE, 1000, 2000, 10),
          Record(2, TOUCHEVENTF_MOVE, 1000, 2500, 20)});
    ASSERT_EQ(window.calls.back(), "pinch");
    EXPECT_FLOAT_EQ(window.pinchScales[0], 1.0f);
    EXPECT_FLOAT_EQ(window.pinchScales[1], 1.5f);
}

TEST_F(TouchRouterTest, ContactZeroCountsOnlyWhileNoOtherContactIsDown)
{
    Feed({Record(0, TOUCHEVENTF_DOWN, 100, 100, 0)});
    EXPECT_EQ(Count(window.calls, "started"), 1u);
    Feed({Record(0, TOUCHEVENTF_UP, 100, 100, 5), Record(3, TOUCHEVENTF_DOWN, 100, 100, 10)});
    window.calls.clear();
    Feed({Record(0, TOUCHEVENTF_MOVE, 400, 100, 20)}); // contact 3 is down: ignored
    EXPECT_TRUE(window.calls.empty());
    // A move of a contact that never came down is ignored too.
    Feed({Record(9, TOUCHEVENTF_MOVE, 400, 100, 20)});
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(TouchRouterTest, AThirdFingerHasNoSlotButStillReachesTheRecogniser)
{
    Feed({Record(1, TOUCHEVENTF_DOWN, 0, 0, 0), Record(2, TOUCHEVENTF_DOWN, 100, 0, 0),
          Record(3, TOUCHEVENTF_DOWN, 200, 0, 0)});
    CTouchManipulation* unit = map.FrontUnit();
    EXPECT_EQ(unit->m_down[0].id, 1u);
    EXPECT_EQ(unit->m_down[1].id, 2u);
    EXPECT_EQ(unit->Processor().ContactCount(), 3);
    EXPECT_EQ(map.GetContactsDown(), 3);
}

// A fling at v0 slowing by a comes to rest after v0 / a and covers v0^2 / 2a.
TEST(TouchInertia, AFlingCoversTheDistanceOfItsSpeedAndDeceleration)
{
    struct Recorder : ManipulationEvents {
        float moved = 0;
        int deltas = 0, completions = 0;
        HRESULT ManipulationStarted(float, float) override { return S_OK; }
        HRESULT ManipulationDelta(const ManipulationDeltaValues& d) override
        {
            moved += d.translationDeltaX;
            ++deltas;
            return S_OK;
        }
        HRESULT ManipulationCompleted(const ManipulationTotals&) override
        {
            ++completions;
            return S_OK;
        }
    } events;
    InertiaProcessor inertia;
    inertia.SetEvents(&events);
    ASSERT_EQ(inertia.put_DesiredDeceleration(0.01f), S_OK);
    EXPECT_EQ(inertia.put_DesiredDeceleration(0.0f), E_INVALIDARG);
    inertia.put_InitialVelocityX(1.0f);
    BOOL done = FALSE;
    for (DWORD t = 1000; !done && t < 2000; t += 10)
        inertia.Process(t, &done);
    EXPECT_TRUE(done);
    EXPECT_EQ(events.deltas, 10); // 100 ms at 10 ms a step
    EXPECT_NEAR(events.moved, 50.0f, 1e-3f);
    EXPECT_EQ(events.completions, 1);
}

TEST_F(TouchRouterTest, TheFlingKeepsRunningOnTheTimerUntilItRests)
{
    Feed({Record(1, TOUCHEVENTF_DOWN, 0, 0, 0), Record(1, TOUCHEVENTF_MOVE, 300, 0, 10),
          Record(1, TOUCHEVENTF_UP, 300, 0, 12)});
    CTouchManipulation* unit = map.FrontUnit();
    ASSERT_EQ(unit->GetState(), 1);
    window.calls.clear();
    BOOL done = FALSE;
    for (DWORD t = 100; !done && t < 100000; t += 10)
        unit->Inertia().Process(t, &done);
    EXPECT_GT(Count(window.calls, "delta"), 2u);
    EXPECT_EQ(window.calls.back(), "completed");
    EXPECT_EQ(unit->GetState(), 0);
}

// Taps of one finger: down at a point and time, up after a while.
std::vector<TOUCHINPUT> Tap(DWORD id, LONG x, DWORD down, DWORD held)
{
    return {Record(id, TOUCHEVENTF_DOWN, x, 1000, down), Record(id, TOUCHEVENTF_UP, x, 1000, down + held)};
}

std::vector<TOUCHINPUT> Join(std::initializer_list<std::vector<TOUCHINPUT>> parts)
{
    std::vector<TOUCHINPUT> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(TouchRouterTest, TwoQuickTapsAtOnePlaceAreADoubleTapWithinTheTimeAndDistanceLimits)
{
    // The limits: the double-click time between the downs and for each tap
    // to lift, and 20 pixels (2000 hundredths) of wandering.
    ASSERT_EQ(::GetDoubleClickTime(), 500u);
    const DWORD wrap = 0xFFFFFF00u;
    const struct {
        const char* name;
        std::vector<TOUCHINPUT> records;
        std::vector<float> tapsAtX;
    } cases[] = {
        {"two quick taps", Join({Tap(1, 1000, 0, 50), Tap(2, 1500, 300, 50)}), {1500}},
        {"second down at the limit", Join({Tap(1, 1000, 0, 50), Tap(2, 1000, 500, 50)}), {1000}},
        {"second down 1 ms late", Join({Tap(1, 1000, 0, 50), Tap(2, 1000, 501, 50)}), {}},
        {"second tap at the slop", Join({Tap(1, 1000, 0, 50), Tap(2, 3000, 200, 50)}), {3000}},
        {"second tap past the slop", Join({Tap(1, 1000, 0, 50), Tap(2, 3001, 200, 50)}), {}},
        {"first tap held past the limit", Join({Tap(1, 1000, 0, 501), Tap(2, 1000, 502, 10)}), {}},
        {"second tap held past the limit", Join({Tap(1, 1000, 0, 50), Tap(2, 1000, 100, 501)}), {}},
        {"first finger wanders before lifting",
         Join({{Record(1, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(1, TOUCHEVENTF_MOVE, 3100, 1000, 20),
                Record(1, TOUCHEVENTF_UP, 1000, 1000, 40)},
               Tap(2, 1000, 100, 50)}),
         {}},
        {"a finger moving within the slop still taps",
         Join({{Record(1, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(1, TOUCHEVENTF_MOVE, 2200, 1000, 20),
                Record(1, TOUCHEVENTF_UP, 2200, 1000, 40)},
               Tap(2, 1000, 100, 50)}),
         {1000}},
        {"a second finger makes it a pinch",
         Join({{Record(1, TOUCHEVENTF_DOWN, 1000, 1000, 0), Record(2, TOUCHEVENTF_DOWN, 1200, 1000, 10),
                Record(2, TOUCHEVENTF_UP, 1200, 1000, 30), Record(1, TOUCHEVENTF_UP, 1000, 1000, 40)},
               Tap(3, 1000, 100, 50)}),
         {}},
        {"three taps make one double tap", Join({Tap(1, 1000, 0, 30), Tap(2, 1000, 100, 30), Tap(3, 1000, 200, 30)}),
         {1000}},
        {"four taps make two",
         Join({Tap(1, 1000, 0, 30), Tap(2, 1000, 100, 30), Tap(3, 1100, 200, 30), Tap(4, 1200, 300, 30)}),
         {1000, 1200}},
        {"across the clock's wrap", Join({Tap(1, 1000, wrap, 50), Tap(2, 1000, wrap + 300, 50)}), {1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTouchPointMap fresh;
        ASSERT_TRUE(fresh.CreateManipulations());
        fresh.SetTargetWindow(&window);
        window.doubleTaps.clear();
        for (const TOUCHINPUT& r : c.records)
            fresh.ProcessTouchInput(r);
        std::vector<float> xs;
        for (const auto& [x, y] : window.doubleTaps) {
            xs.push_back(x);
            EXPECT_FLOAT_EQ(y, 1000.0f);
        }
        EXPECT_EQ(xs, c.tapsAtX);
        fresh.SetTargetWindow(nullptr);
    }
}

TEST(TouchProbe, DigitizerDescriptionsNameEachKindInOrder)
{
    EXPECT_EQ(DescribeDigitizer(0x01, 10), "No touch input is currently available.");
    EXPECT_EQ(DescribeDigitizer(0x01 | NID_READY | NID_MULTI_INPUT, 10),
              "Touch input available with 10 touch points.  Digitizer is Integrated, MultiInput");
    EXPECT_EQ(DescribeDigitizer(NID_READY | 0x02 | 0x08, 0x105),
              "Touch input available with 5 touch points.  Digitizer is External, ExternalPen, ");
}

TEST(TouchProbe, WithoutADigitizerTouchStaysOffAndTheValuesStillLoadAndSave)
{
    WriteIntSetting("TouchSettings", "DeviceEnable", 1, kSettingsFileName, TRUE);
    WriteStringSetting("TouchSettings", "ScaleXZoomRatio", "2.2", kSettingsFileName, TRUE);
    WriteStringSetting("TouchSettings", "DesiredDeceleration", "x", kSettingsFileName, TRUE);
    ProbeTouchInput();
    EXPECT_EQ(TouchInputEnabled, 0);
    EXPECT_EQ(GetTouchPointMap(), nullptr);
    EXPECT_EQ(ReadStringSettingCString("TouchSettings", "DigitizerInfo", "", kSettingsFileName, TRUE),
              "No touch input is currently available.");
    float x = 0, y = 0;
    GetTouchZoomRatios(&x, &y);
    EXPECT_FLOAT_EQ(x, 2.2f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(GetTouchDeceleration(), 0.0f); // no number
    EXPECT_EQ(GetTouchZoomTimesAtTap(), 2);
    SaveTouchSettings();
    EXPECT_EQ(ReadStringSettingCString("TouchSettings", "ScaleXZoomRatio", "", kSettingsFileName, TRUE), "2.20");
    EXPECT_EQ(ReadStringSettingCString("TouchSettings", "DesiredDeceleration", "", kSettingsFileName, TRUE), "0.000");
}

TEST(TouchProbe, ATouchScreenTurnsTouchOnUnlessTheSettingsSayOff)
{
    winui::SetReportedDigitizer(winui::Digitizer{NID_INTEGRATED_TOUCH | NID_READY | NID_MULTI_INPUT, 10});
    const std::string line = "Touch input available with 10 touch points.  Digitizer is Integrated, MultiInput";
    for (const int enable : {1, 0}) {
        SCOPED_TRACE(enable);
        WriteIntSetting("TouchSettings", "DeviceEnable", enable, kSettingsFileName, TRUE);
        ProbeTouchInput();
        EXPECT_EQ(TouchInputEnabled, enable);
        EXPECT_EQ(GetTouchPointMap() != nullptr, enable == 1);
        EXPECT_EQ(ReadStringSettingCString("TouchSettings", "DigitizerInfo", "", kSettingsFileName, TRUE), line);
        SaveTouchSettings();
        EXPECT_EQ(GetTouchPointMap(), nullptr);
        TouchInputEnabled = 0;
    }
    winui::SetReportedDigitizer(std::nullopt);
}

} // namespace
