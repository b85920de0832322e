// Touch records, as the system's touch batch holds them, fed through the
// touch point map into the edit window of a real editor frame.
#include "EditorFrameFixture.h"

#include "editorwindow/EditWindow.h"
#include "resource_mainframe.h"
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
