// Touch records, as the system's touch batch holds them, fed through the
// touch point map into the edit window of a real editor frame.
#include "EditorFrameFixture.h"

#include "editorwindow/EditWindow.h"
#include "resource_mainframe.h"
#include "shellui/MainFrame.h"
#include "shellui/TouchInput.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr DWORD kFirst = 1;
constexpr DWORD kSecond = 2;

} // namespace

class EditorTouchTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (IsSkipped())
            return;
        GetTouchZoomRatios(&savedRatioX, &savedRatioY);
        SetTouchZoomRatios(3.0f, 2.0f);
        editor = Open(source);
        ASSERT_NE(editor, nullptr);
        view = editor->EditView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(touch.CreateManipulations());
        touch.SetTargetWindow(view);
        // Zoomed in so that the document is wider than the pane, away from both ends.
        for (int i = 0; i < 4; ++i)
            Command(editor, IDM_VIEW_ZOOM_IN);
        view->ScrollToFrame(8000, TRUE);
        winui::PumpPendingMessages();
        view->TakeScrollPositions();
        const RECT& wave = view->layout().wave;
        middle = CPoint((wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2);
    }
    void TearDown() override
    {
        touch.SetTargetWindow(nullptr);
        SetTouchZoomRatios(savedRatioX, savedRatioY);
        EditorFrameTest::TearDown();
    }

    // A record at a client point of the edit window.
    TOUCHINPUT At(DWORD id, DWORD flags, CPoint client)
    {
        CPoint screen = client;
        view->ClientToScreen(&screen);
        TOUCHINPUT t{};
        t.x = screen.x * 100;
        t.y = screen.y * 100;
        t.dwID = id;
        t.dwFlags = flags;
        t.dwTime = time += 10;
        return t;
    }
    void Feed(std::initializer_list<TOUCHINPUT> records)
    {
        for (const TOUCHINPUT& r : records)
            touch.ProcessTouchInput(r);
    }
    // Two fingers down on either side of the centre, then the second moves
    // so that their distance grows by the factor.
    void Pinch(CPoint centre, CSize halfApart, double factor)
    {
        const CPoint a = centre - halfApart, b = centre + halfApart;
        Feed({At(kFirst, TOUCHEVENTF_DOWN, a), At(kSecond, TOUCHEVENTF_DOWN, b), At(kFirst, TOUCHEVENTF_MOVE, a),
              At(kSecond, TOUCHEVENTF_MOVE, b)});
        const CSize apart(static_cast<int>(std::lround(2 * halfApart.cx * factor)),
                          static_cast<int>(std::lround(2 * halfApart.cy * factor)));
        Feed({At(kSecond, TOUCHEVENTF_MOVE, a + apart)});
    }

    CQVTWaveEditFrame* editor = nullptr;
    CQVTWaveEditWnd* view = nullptr;
    CTouchPointMap touch;
    CPoint middle;
    DWORD time = 0;
    float savedRatioX = 1.0f, savedRatioY = 1.0f;
};

TEST_F(EditorTouchTest, AOneFingerPanMovesTheViewByTheFramesUnderTheFinger)
{
    const double fpp = view->framesPerPixel();
    const std::int64_t first = view->firstVisibleFrame();
    Feed({At(kFirst, TOUCHEVENTF_DOWN, middle), At(kFirst, TOUCHEVENTF_MOVE, middle - CSize(20, 0)),
          At(kFirst, TOUCHEVENTF_MOVE, middle - CSize(50, 0))});
    // Dragged left by 50 pixels: the view shows what lay 50 pixels to the right.
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), first + 50 * fpp, fpp);
    Feed({At(kFirst, TOUCHEVENTF_MOVE, middle + CSize(30, 0))});
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), first - 30 * fpp, fpp);
    // The zoom is the finger's alone to keep: a pan never zooms.
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp);
}

TEST_F(EditorTouchTest, APanBeforeTheStartOfTheDocumentIsNotApplied)
{
    view->ScrollToFrame(0, TRUE);
    view->TakeScrollPositions();
    ASSERT_EQ(view->firstVisibleFrame(), 0);
    Feed({At(kFirst, TOUCHEVENTF_DOWN, middle), At(kFirst, TOUCHEVENTF_MOVE, middle + CSize(40, 0))});
    EXPECT_EQ(view->firstVisibleFrame(), 0);
    // Back the other way the view follows at once.
    const double fpp = view->framesPerPixel();
    Feed({At(kFirst, TOUCHEVENTF_MOVE, middle - CSize(0, 0))});
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), 40 * fpp, fpp);
}

TEST_F(EditorTouchTest, ASidewaysPinchZoomsInOctavesKeepingTheFrameBetweenTheFingers)
{
    const double fpp = view->framesPerPixel();
    const std::int64_t centreFrame = view->XToFrame(middle.x);
    // Twice as far apart with the ratio 3: 2^3, three steps in.
    Pinch(middle, CSize(40, 0), 2.0);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp / 8);
    EXPECT_NEAR(static_cast<double>(view->XToFrame(middle.x)), static_cast<double>(centreFrame), fpp);
    EXPECT_EQ(view->verticalZoom().level, 0);
    // Back to the distance they started at: the zoom they started at.
    Feed({At(kSecond, TOUCHEVENTF_MOVE, middle + CSize(40, 0))});
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp);
    EXPECT_NEAR(static_cast<double>(view->XToFrame(middle.x)), static_cast<double>(centreFrame), fpp);
}

TEST_F(EditorTouchTest, AnUpwardPinchZoomsTheAmplitudeAndLeavesTheTimeZoom)
{
    const double fpp = view->framesPerPixel();
    const int level = view->verticalZoom().level;
    // Twice as far apart with the ratio 2: 2^2, two steps in.
    Pinch(middle, CSize(0, 20), 2.0);
    EXPECT_EQ(view->verticalZoom().level, level + 2);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp);
}

TEST_F(EditorTouchTest, APinchStopsAtTheZoomLimit)
{
    // Already at the finest zoom, a pinch outward changes nothing and fails nothing.
    while (view->ZoomIn()) {
    }
    const double finest = view->framesPerPixel();
    Pinch(middle, CSize(40, 0), 2.0);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), finest);
    // Inward to half the distance (2^-3) it zooms out three steps from the
    // limit, not from the steps it could not take.
    Feed({At(kSecond, TOUCHEVENTF_MOVE, middle)});
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), finest * 8);
}

TEST_F(EditorTouchTest, ADoubleTapZoomsInTheSetStepsKeepingTheFrameTapped)
{
    const int savedTimes = GetTouchZoomTimesAtTap();
    const CPoint at = middle + CSize(60, 0);
    const std::int64_t frameTapped = view->XToFrame(at.x);
    for (const int times : {1, 3}) {
        SCOPED_TRACE(times);
        SetTouchZoomTimesAtTap(times);
        const double fpp = view->framesPerPixel();
        time += 1000; // well apart from the taps before
        Feed({At(kFirst, TOUCHEVENTF_DOWN, at), At(kFirst, TOUCHEVENTF_UP, at)});
        EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp); // one tap is no zoom
        Feed({At(kSecond, TOUCHEVENTF_DOWN, at), At(kSecond, TOUCHEVENTF_UP, at)});
        EXPECT_DOUBLE_EQ(view->framesPerPixel(), fpp / (1 << times));
        EXPECT_NEAR(static_cast<double>(view->XToFrame(at.x)), static_cast<double>(frameTapped), fpp);
    }
    // At the finest zoom the steps that cannot be taken are not.
    while (view->ZoomIn()) {
    }
    const double finest = view->framesPerPixel();
    time += 1000;
    Feed({At(kFirst, TOUCHEVENTF_DOWN, at), At(kFirst, TOUCHEVENTF_UP, at), At(kSecond, TOUCHEVENTF_DOWN, at),
          At(kSecond, TOUCHEVENTF_UP, at)});
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), finest);
    SetTouchZoomTimesAtTap(savedTimes);
}

// The program's own touch map, made at start-up when the layer reports a
// touch screen.
class EditorTouchTargetTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (IsSkipped())
            return;
        winui::SetReportedDigitizer(winui::Digitizer{NID_READY | NID_MULTI_INPUT | NID_INTEGRATED_TOUCH, 10});
        ProbeTouchInput();
        ASSERT_EQ(TouchInputEnabled, 1);
        ASSERT_NE(GetTouchPointMap(), nullptr);
    }
    void TearDown() override
    {
        SaveTouchSettings();
        TouchInputEnabled = 0;
        winui::SetReportedDigitizer(std::nullopt);
        EditorFrameTest::TearDown();
    }
    static CQVTTouchWnd* Target() { return GetTouchPointMap()->GetTargetWindow(); }
};

TEST_F(EditorTouchTargetTest, TheActiveEditorsEditWindowIsTheTargetUntilItCloses)
{
    CQVTWaveEditFrame* first = Open(source);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Target(), first->EditView());
    CQVTWaveEditFrame* second = Open(source);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Target(), second->EditView());
    frame->MDIActivate(first);
    winui::PumpPendingMessages();
    EXPECT_EQ(Target(), first->EditView());

    // Closing the target's frame leaves the map on the editor that stays.
    first->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(Target(), second->EditView());
    second->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_EQ(Target(), nullptr);
}

TEST_F(EditorTouchTargetTest, TheEditWindowTakesTouchBatchesWhileRegistered)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    CQVTWaveEditWnd* view = editor->EditView();
    for (int i = 0; i < 4; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    view->ScrollToFrame(8000, TRUE);
    view->TakeScrollPositions();
    ASSERT_TRUE(::IsTouchWindow(view->m_hWnd, nullptr));
    // Only the edit window asks for touch: the overview takes the mouse.
    EXPECT_FALSE(::IsTouchWindow(editor->OverviewView()->m_hWnd, nullptr));

    const RECT& wave = view->layout().wave;
    CPoint from((wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2);
    view->ClientToScreen(&from);
    auto record = [&](DWORD flags, int dx, DWORD time) {
        TOUCHINPUT t{};
        t.x = (from.x + dx) * 100;
        t.y = from.y * 100;
        t.dwID = 1;
        t.dwFlags = flags;
        t.dwTime = time;
        return t;
    };
    const std::int64_t first = view->firstVisibleFrame();
    const double fpp = view->framesPerPixel();
    const TOUCHINPUT drag[] = {record(TOUCHEVENTF_DOWN, 0, 10), record(TOUCHEVENTF_MOVE, -50, 20)};
    EXPECT_TRUE(winui::SendTouchInputs(view->m_hWnd, 2, drag));
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), first + 50 * fpp, fpp);

    // While the player is busy the batches are dropped.
    const PlayerBusyProbe previous = SetPlayerBusyProbe([] { return TRUE; });
    const std::int64_t held = view->firstVisibleFrame();
    const TOUCHINPUT more[] = {record(TOUCHEVENTF_MOVE, -90, 30)};
    EXPECT_TRUE(winui::SendTouchInputs(view->m_hWnd, 1, more));
    EXPECT_EQ(view->firstVisibleFrame(), held);
    SetPlayerBusyProbe(previous);

    const HWND gone = view->m_hWnd;
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    EXPECT_FALSE(::IsTouchWindow(gone, nullptr));
}

TEST_F(EditorFrameTest, WithoutATouchScreenTheEditWindowTakesNoTouch)
{
    ASSERT_EQ(TouchInputEnabled, 0);
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(::IsTouchWindow(editor->EditView()->m_hWnd, nullptr));
    const TOUCHINPUT down{};
    EXPECT_FALSE(winui::SendTouchInputs(editor->EditView()->m_hWnd, 1, &down));
}
