// The envelope editor over a fixed geometry: its polyline drawn into a
// bitmap and checked at the pixels the points map to, and its mouse and
// commands driven as the overview would forward them.
#include "editorviews/EnvelopeEditor.h"
#include "editorviews/WaveColours.h"
#include "shellui/RulerUnits.h"

#include "PlayerBlockProbe.h"

#include <gtest/gtest.h>

#include "document/AutomationPlayer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace {

class RecordingHost : public EnvelopeHost {
public:
    void PushEnvelopeUndo(unsigned textId, const char* laneName) override { undos.emplace_back(textId, laneName); }
    void SetEnvelopeModified() override { ++modified; }
    std::int64_t GetCursorFrame() const override { return cursor; }
    void SetCursorFrame(std::int64_t frame) override { cursor = frame; }
    void GetMasterFaderAndPan(float* f, float* p) const override
    {
        *f = fader;
        *p = pan;
    }
    int GetSampleRate() const override { return 1000; }
    BeatInfo GetBeatInfo() const override { return BeatInfo{}; }
    std::vector<std::pair<unsigned, std::string>> undos;
    int modified = 0;
    std::int64_t cursor = -1;
    float fader = 0.8f, pan = 0.5f;
};

// The overview's waveform area and its frames: 400 x 100 pixels of layout
// at 1000 frames a pixel, from x 20 and y 20 (the area less a text height).
constexpr RECT kArea{20, 10, 420, 130};
constexpr int kLeft = 20, kTop = 20, kHeight = 100;
constexpr double kFpp = 1000;
constexpr std::int64_t kLength = 400000;

class Canvas {
public:
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

COLORREF Inverse(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

// Pixel of a point computed from the geometry alone: linear volume 0 .. 2
// bottom to top, pan 0 .. 1 top to bottom.
int X(std::int64_t frame)
{
    return kLeft + static_cast<int>(static_cast<double>(frame) / kFpp);
}
int VolumeY(double v)
{
    return kTop + static_cast<int>(kHeight - v / 2 * kHeight);
}

} // namespace

class EnvelopeEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VerticalRulerUnit = FALSE;
        ClearAutomationClipboard();
    }
    void TearDown() override { VerticalRulerUnit = FALSE; }

    void Points(std::vector<std::pair<std::int64_t, float>> points, int lane = AUTOMATION_VOLUME)
    {
        for (auto [position, value] : points) {
            AutomationData p;
            p.position = position;
            p.value = value;
            track.InsertPoint(lane, track.GetPointCount(lane), p);
        }
    }
    void Open(int lane = AUTOMATION_VOLUME, int mode = EnvelopeEditor::kEditMode)
    {
        editor.Setup(nullptr, &host, &track, kArea, RECT{0, kTop, kLeft, kTop + kHeight}, 8, 10, 0, kLength, kFpp,
                     lane);
        editor.SetCursorMode(mode);
    }
    AutomationData Point(int index, int lane = AUTOMATION_VOLUME)
    {
        AutomationData p;
        EXPECT_TRUE(track.GetPoint(lane, index, &p));
        return p;
    }
    void Drag(CPoint from, CPoint to, UINT keys = 0)
    {
        BOOL capture = FALSE;
        ASSERT_TRUE(editor.OnLButtonDown(keys, from, &capture));
        EXPECT_TRUE(capture);
        editor.OnMouseMove(keys, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        editor.OnMouseMove(keys, to);
        EXPECT_TRUE(editor.OnLButtonUp(keys, to));
    }

    CAutomationTrack track;
    RecordingHost host;
    EnvelopeEditor editor;
};

TEST_F(EnvelopeEditorTest, LayoutRectangleLeavesATextHeightAboveAndBelowAndEndsAtTheDocumentEnd)
{
    Open();
    EXPECT_EQ(editor.LayoutRect().top, kTop);
    EXPECT_EQ(editor.LayoutRect().bottom, kTop + kHeight);
    EXPECT_EQ(editor.LayoutRect().right, kArea.right);
    editor.SetLength(100000, true);
    EXPECT_EQ(editor.LayoutRect().right, X(100000));
}

TEST_F(EnvelopeEditorTest, PointsLinesAndSelectedHandlesArePaintedWhereTheirFramesAndValuesMap)
{
    Points({{0, 1.0f}, {100000, 2.0f}, {250000, 0.5f}});
    track.SelectRange(250000, 250000, 1);
    Open();
    Canvas canvas(440, 140);
    editor.Draw(&canvas.dc);
    const COLORREF lane = VolumeEnvelopeColour();
    // Handles: 6 x 6 boxes centred on the points, the selected one inverted.
    EXPECT_EQ(canvas.At(X(0) + 1, VolumeY(1.0)), lane);
    EXPECT_EQ(canvas.At(X(100000), VolumeY(2.0) + 2), lane);
    EXPECT_EQ(canvas.At(X(250000) - 3, VolumeY(0.5) - 3), Inverse(lane));
    EXPECT_EQ(canvas.At(X(250000) + 2, VolumeY(0.5) + 2), Inverse(lane));
    EXPECT_EQ(canvas.At(X(250000) + 3, VolumeY(0.5) + 3), RGB(255, 255, 255));
    // The segment between the second and third point, and the last value
    // carried on to the right edge.
    const int x = (X(100000) + X(250000)) / 2;
    const double yMid = VolumeY(2.0) + (VolumeY(0.5) - VolumeY(2.0)) * 0.5;
    bool onLine = false;
    for (int y = static_cast<int>(yMid) - 1; y <= static_cast<int>(yMid) + 1; ++y)
        onLine |= canvas.At(x, y) == lane;
    EXPECT_TRUE(onLine);
    EXPECT_EQ(canvas.At(400, VolumeY(0.5)), lane);
    // Nothing outside the area: the handle at frame 0 is clipped at its left.
    for (int y = 0; y < 140; ++y)
        ASSERT_EQ(canvas.At(kArea.left - 1, y), RGB(255, 255, 255)) << y;
}

TEST_F(EnvelopeEditorTest, PanLaneRunsFromLeftAtTheTopAndLogVolumeFollowsDecibels)
{
    Points({{0, 0.25f}, {200000, 1.0f}}, AUTOMATION_PAN);
    Open(AUTOMATION_PAN);
    ASSERT_GE(editor.Layout().size(), 2u);
    EXPECT_EQ(editor.Layout()[0].y, 25);
    EXPECT_EQ(editor.Layout()[1].y, kHeight);

    VerticalRulerUnit = TRUE;
    Points({{0, 0.5f}, {100000, 2.0f}});
    Open(AUTOMATION_VOLUME);
    const double units = std::log10(9 * 0.5 / 2 + 1) * 2;
    EXPECT_EQ(editor.Layout()[0].y, static_cast<int>(kHeight - units * kHeight / 2));
    EXPECT_EQ(editor.Layout()[1].y, 0);
    Canvas canvas(440, 140);
    editor.Draw(&canvas.dc);
    EXPECT_EQ(canvas.At(X(0) + 1, kTop + editor.Layout()[0].y), VolumeEnvelopeColour());
}

TEST_F(EnvelopeEditorTest, ViewStartingBetweenPointsClipsTheSegmentAtTheEdges)
{
    Points({{0, 0.0f}, {200000, 2.0f}, {600000, 0.0f}});
    Open();
    editor.SetLength(400000, false); // points beyond still extend it
    EXPECT_EQ(editor.GetLength(), 600000);
    editor.SetViewStart(100000, true);
    const auto& v = editor.Layout();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FALSE(v[0].handle);
    EXPECT_EQ(v[0].x, 0);
    EXPECT_EQ(v[0].y, kHeight / 2); // 1.0 halfway between 0.0 and 2.0
    EXPECT_TRUE(v[1].handle);
    EXPECT_EQ(v[1].x, 100);
    EXPECT_FALSE(v[2].handle);
    EXPECT_EQ(v[2].x, 400);
    // At frame 501000 (x 401) the line from 2.0 at 200000 to 0.0 at 600000 stands at 0.495.
    EXPECT_NEAR(v[2].y, kHeight - 0.495 / 2 * kHeight, 1);
}

TEST_F(EnvelopeEditorTest, AnEmptyLaneIsAFlatLineAtTheMasterLevelWithoutHandles)
{
    host.fader = 1.5f;
    Open();
    ASSERT_EQ(editor.Layout().size(), 2u);
    EXPECT_EQ(editor.Layout()[0].y, VolumeY(1.5) - kTop);
    EXPECT_EQ(editor.Layout()[1].x, 400);
    EXPECT_FALSE(editor.HitTest(CPoint(0, VolumeY(1.5) - kTop), nullptr, nullptr));
    host.fader = 0.5f;
    EXPECT_EQ(editor.OnMasterLevelChanged(AUTOMATION_VOLUME), 0);
    editor.CheckRevision();
    EXPECT_EQ(editor.Layout()[0].y, VolumeY(0.5) - kTop);
}

TEST_F(EnvelopeEditorTest, HandlesAreHitOnSixBySixPixelsWithoutTheirRightAndBottomEdge)
{
    Points({{0, 1.0f}, {100000, 1.0f}});
    Open();
    const int x = 100, y = kHeight / 2;
    int index = -1;
    EXPECT_TRUE(editor.HitTest(CPoint(x - 3, y - 3), &index, nullptr));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(editor.HitTest(CPoint(x + 2, y + 2), &index, nullptr));
    EXPECT_FALSE(editor.HitTest(CPoint(x + 3, y), &index, nullptr));
    EXPECT_FALSE(editor.HitTest(CPoint(x, y + 3), &index, nullptr));
    EXPECT_TRUE(editor.HitTestWindowPoint(CPoint(kLeft + x, kTop + y), &index, nullptr));
}

TEST_F(EnvelopeEditorTest, ClickInInputModeAddsAPointAfterAPointAtZeroAtTheMasterLevel)
{
    Open(AUTOMATION_VOLUME, EnvelopeEditor::kInputMode);
    BOOL capture = FALSE;
    ASSERT_TRUE(editor.OnLButtonDown(0, CPoint(kLeft + 150, kTop + 25), &capture));
    EXPECT_FALSE(capture);
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 2);
    EXPECT_EQ(Point(0).position, 0);
    EXPECT_FLOAT_EQ(Point(0).value, 0.8f);
    EXPECT_EQ(Point(1).position, 150000);
    EXPECT_FLOAT_EQ(Point(1).value, 1.5f);
    ASSERT_EQ(host.undos.size(), 1u);
    EXPECT_EQ(host.undos[0], std::make_pair(kEnvelopeInputUndo, std::string("Volume")));
    EXPECT_EQ(host.modified, 1);
    // Outside the area and the label, or in another cursor mode, the press is not the editor's.
    EXPECT_FALSE(editor.OnLButtonDown(0, CPoint(kLeft + 150, kArea.bottom + 5), &capture));
    editor.SetCursorMode(EnvelopeEditor::kIgnoreMouse);
    EXPECT_FALSE(editor.OnLButtonDown(0, CPoint(kLeft + 150, kTop + 25), &capture));
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 2);
}

TEST_F(EnvelopeEditorTest, APointAddedToThePlayedTrackWaitsForThePlayersBlock)
{
    // With Ctrl and points already there, the insert is the click's only change of the track.
    Points({{0, 1.0f}, {400000, 1.0f}});
    Open(AUTOMATION_VOLUME, EnvelopeEditor::kInputMode);
    BOOL capture = FALSE;
    const auto click = [&](int x) { editor.OnLButtonDown(MK_CONTROL, CPoint(kLeft + x, kTop + 25), &capture); };
    EXPECT_TRUE(EditLandsDuringAPlayerBlock(track, [&] { click(100); })); // a track the player does not play
    GetAutomationPlayer().SetTrack(&track);
    const bool landed = EditLandsDuringAPlayerBlock(track, [&] { click(200); });
    GetAutomationPlayer().SetTrack(nullptr);
    EXPECT_FALSE(landed);
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 4);
}

TEST_F(EnvelopeEditorTest, DraggingAPointMovesItByTheMouseAsOneUndoableStep)
{
    Points({{0, 1.0f}, {100000, 1.0f}, {200000, 1.0f}});
    Open();
    Drag(CPoint(kLeft + 100, kTop + 50), CPoint(kLeft + 150, kTop + 25));
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 3);
    EXPECT_EQ(Point(1).position, 150000);
    EXPECT_FLOAT_EQ(Point(1).value, 1.5f);
    EXPECT_TRUE(Point(1).selected);
    std::int64_t start = 0, end = 0;
    track.GetSelection(AUTOMATION_VOLUME, &start, &end, nullptr, nullptr);
    EXPECT_EQ(start, 150000);
    EXPECT_EQ(end, 150000);
    ASSERT_EQ(host.undos.size(), 1u);
    EXPECT_EQ(host.undos[0].first, kEnvelopeMoveUndo);
    EXPECT_GE(host.modified, 1);
}

TEST_F(EnvelopeEditorTest, AMoveBelowFivePixelsSelectsWithoutMoving)
{
    Points({{0, 1.0f}, {100000, 1.0f}});
    Open();
    BOOL capture = FALSE;
    ASSERT_TRUE(editor.OnLButtonDown(0, CPoint(kLeft + 100, kTop + 50), &capture));
    editor.OnMouseMove(0, CPoint(kLeft + 104, kTop + 46));
    EXPECT_TRUE(editor.OnLButtonUp(0, CPoint(kLeft + 104, kTop + 46)));
    EXPECT_EQ(Point(1).position, 100000);
    EXPECT_FLOAT_EQ(Point(1).value, 1.0f);
    EXPECT_TRUE(Point(1).selected);
    EXPECT_TRUE(host.undos.empty());
}

TEST_F(EnvelopeEditorTest, DragsStopAtFrameZeroAndAtTheDocumentEnd)
{
    Points({{0, 1.0f}, {100000, 0.5f}, {300000, 1.0f}});
    Open();
    Drag(CPoint(kLeft + 100, kTop + 75), CPoint(kLeft - 15, kTop + 75)); // 115 pixels left
    // The point lands on frame 0 and replaces the one there.
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 2);
    EXPECT_EQ(Point(0).position, 0);
    EXPECT_FLOAT_EQ(Point(0).value, 0.5f);
    Drag(CPoint(kLeft + 300, kTop + 50), CPoint(kArea.right + 200, kTop + 50));
    EXPECT_EQ(Point(1).position, kLength);
}

TEST_F(EnvelopeEditorTest, MovingThePointAtZeroLeavesTheMasterLevelThereAndCopyingLeavesTheSource)
{
    Points({{0, 1.0f}, {200000, 1.0f}});
    Open();
    Drag(CPoint(kLeft + 1, kTop + 50), CPoint(kLeft + 50, kTop + 50));
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 3);
    EXPECT_EQ(Point(0).position, 0);
    EXPECT_FLOAT_EQ(Point(0).value, 0.8f);
    EXPECT_EQ(Point(1).position, 50000);

    // Ctrl copies the point: the source stays, both are selected. (Ctrl on
    // a point already selected would deselect it.)
    editor.ClearSelection();
    Drag(CPoint(kLeft + 50, kTop + 50), CPoint(kLeft + 100, kTop + 50), MK_CONTROL);
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 4);
    EXPECT_EQ(Point(1).position, 50000);
    EXPECT_EQ(Point(2).position, 100000);
    std::int64_t start = 0, end = 0;
    track.GetSelection(AUTOMATION_VOLUME, &start, &end, nullptr, nullptr);
    EXPECT_EQ(start, 50000);
    EXPECT_EQ(end, 100000);
}

TEST_F(EnvelopeEditorTest, ShiftLocksTheDragToItsDominantDirection)
{
    Points({{0, 1.0f}, {100000, 1.0f}});
    Open();
    Drag(CPoint(kLeft + 100, kTop + 50), CPoint(kLeft + 140, kTop + 40), MK_SHIFT);
    EXPECT_EQ(Point(1).position, 140000);
    EXPECT_FLOAT_EQ(Point(1).value, 1.0f);
    Drag(CPoint(kLeft + 140, kTop + 50), CPoint(kLeft + 130, kTop + 25), MK_SHIFT);
    EXPECT_EQ(Point(1).position, 140000);
    EXPECT_FLOAT_EQ(Point(1).value, 1.5f);
}

TEST_F(EnvelopeEditorTest, LogarithmicDragsMoveByEqualDecibelSteps)
{
    VerticalRulerUnit = TRUE;
    Points({{0, 1.0f}, {100000, 0.5f}});
    Open();
    const int y = editor.ValueToY(0.5f);
    Drag(CPoint(kLeft + 100, kTop + y), CPoint(kLeft + 100, kTop + y - 20));
    // 20 pixels are 0.4 axis units; the point moves along the log axis.
    const double expected = (std::pow(10.0, std::log10(9 * 0.5 / 2 + 1) + 0.2) - 1) / 9 * 2;
    EXPECT_NEAR(Point(1).value, expected, 0.03);
}

TEST_F(EnvelopeEditorTest, RubberBandSelectsThePointsInsideAndAFlatBandSelectsNothing)
{
    Points({{0, 1.0f}, {100000, 1.0f}, {200000, 0.2f}, {300000, 1.0f}});
    Open();
    Drag(CPoint(kLeft + 50, kTop + 60), CPoint(kLeft + 250, kTop + 60)); // flat
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(host.cursor, 50000);
    Drag(CPoint(kLeft + 50, kTop + 10), CPoint(kLeft + 350, kTop + 60)); // values 0.8 .. 1.8
    EXPECT_TRUE(Point(1).selected);
    EXPECT_FALSE(Point(2).selected);
    EXPECT_TRUE(Point(3).selected);
    std::int64_t start = 0, end = 0;
    track.GetSelection(AUTOMATION_VOLUME, &start, &end, nullptr, nullptr);
    EXPECT_EQ(start, 100000);
    EXPECT_EQ(end, 300000);
}

TEST_F(EnvelopeEditorTest, ShiftAndCtrlClicksWidenAndNarrowTheSelection)
{
    Points({{0, 1.0f}, {100000, 1.0f}, {200000, 1.0f}, {300000, 1.0f}});
    Open();
    auto click = [&](int x, UINT keys) {
        BOOL capture = FALSE;
        editor.OnLButtonDown(keys, CPoint(kLeft + x, kTop + 50), &capture);
        editor.OnLButtonUp(keys, CPoint(kLeft + x, kTop + 50));
    };
    click(100, 0);
    click(300, MK_SHIFT);
    EXPECT_TRUE(Point(1).selected && Point(2).selected && Point(3).selected);
    click(100, MK_CONTROL); // the first of the range: narrowed to the next
    EXPECT_FALSE(Point(1).selected);
    std::int64_t start = 0, end = 0;
    track.GetSelection(AUTOMATION_VOLUME, &start, &end, nullptr, nullptr);
    EXPECT_EQ(start, 200000);
    EXPECT_EQ(end, 300000);
    click(0, MK_CONTROL); // widened to an unselected point
    EXPECT_TRUE(Point(0).selected);
    track.GetSelection(AUTOMATION_VOLUME, &start, &end, nullptr, nullptr);
    EXPECT_EQ(start, 0);
}

TEST_F(EnvelopeEditorTest, CommandsSelectEraseCutAndPasteWithTheirUndoTexts)
{
    Points({{0, 1.0f}, {100000, 0.5f}, {200000, 1.5f}});
    Open();
    editor.SelectFrameRange(50000, 150000);
    EXPECT_TRUE(Point(1).selected);
    EXPECT_FALSE(Point(0).selected || Point(2).selected);
    editor.CopySelection();
    EXPECT_TRUE(EnvelopeEditor::CanPaste());
    editor.Paste(300000);
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 4);
    EXPECT_EQ(Point(3).position, 300000);
    EXPECT_FLOAT_EQ(Point(3).value, 0.5f);

    editor.SelectFrameRange(0, 0);
    editor.Erase();
    // The lane keeps a point at frame 0, at the master level.
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 4);
    EXPECT_FLOAT_EQ(Point(0).value, 0.8f);

    editor.SelectAll();
    editor.Cut();
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 0);
    EXPECT_FALSE(editor.HasPoints());
    ASSERT_EQ(host.undos.size(), 3u);
    EXPECT_EQ(host.undos[0].first, kEnvelopePasteUndo);
    EXPECT_EQ(host.undos[1].first, kEnvelopeEraseUndo);
    EXPECT_EQ(host.undos[2].first, kEnvelopeCutUndo);
    editor.ClearSelection();
    EXPECT_FALSE(editor.HasSelection());
}

TEST_F(EnvelopeEditorTest, ValuesAreLabelledInPercentDecibelsOrPan)
{
    Open(AUTOMATION_PAN);
    const std::pair<float, const char*> pan[] = {{0.0f, "L 100"}, {0.25f, "L 50"}, {0.5f, "C"},
                                                 {0.75f, "R 50"}, {1.0f, "R 100"}};
    for (auto [v, text] : pan)
        EXPECT_EQ(editor.FormatValue(v, false), text) << v;
    Open(AUTOMATION_VOLUME);
    EXPECT_EQ(editor.FormatValue(1.5f, true), "150%");
    VerticalRulerUnit = TRUE;
    const std::pair<float, const char*> db[] = {{2.0f, "6.00"},    {1.0f, "0.00"},    {0.5f, "-6.00"},
                                                {0.25f, "-12.00"}, {0.0625f, "-24.00"}, {0.0f, "-INF"}};
    for (auto [v, text] : db)
        EXPECT_EQ(editor.FormatValue(v, false), text) << v;
}

TEST_F(EnvelopeEditorTest, WhileDraggingTheLaneAsItWillBeIsDrawnWithBlackHandles)
{
    Points({{0, 1.0f}, {100000, 1.0f}, {200000, 1.0f}});
    Open();
    BOOL capture = FALSE;
    ASSERT_TRUE(editor.OnLButtonDown(0, CPoint(kLeft + 100, kTop + 50), &capture));
    editor.OnMouseMove(0, CPoint(kLeft + 150, kTop + 25));
    Canvas canvas(440, 140);
    editor.Draw(&canvas.dc);
    EXPECT_EQ(canvas.At(X(150000), VolumeY(1.5)), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(X(100000), VolumeY(1.0)), Inverse(VolumeEnvelopeColour())); // selected, not yet moved
    EXPECT_EQ(Point(1).position, 100000);
    editor.OnLButtonUp(0, CPoint(kLeft + 150, kTop + 25));
    Canvas after(440, 140);
    editor.Draw(&after.dc);
    EXPECT_EQ(after.At(X(150000), VolumeY(1.5)), Inverse(VolumeEnvelopeColour()));
    EXPECT_EQ(after.At(X(100000) + 2, VolumeY(1.0) + 2), RGB(255, 255, 255));
}

TEST_F(EnvelopeEditorTest, TheRubberBandIsAnInvertedOutlineThatGoesWithTheRelease)
{
    Points({{0, 1.0f}, {300000, 1.0f}});
    Open();
    BOOL capture = FALSE;
    ASSERT_TRUE(editor.OnLButtonDown(0, CPoint(kLeft + 50, kTop + 10), &capture));
    editor.OnMouseMove(0, CPoint(kLeft + 120, kTop + 60));
    editor.OnMouseMove(0, CPoint(kLeft + 200, kTop + 80));
    Canvas canvas(440, 140);
    editor.Draw(&canvas.dc);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(canvas.At(kLeft + 50, kTop + 40), Inverse(white));
    EXPECT_EQ(canvas.At(kLeft + 200, kTop + 40), Inverse(white));
    EXPECT_EQ(canvas.At(kLeft + 100, kTop + 10), Inverse(white));
    EXPECT_EQ(canvas.At(kLeft + 120, kTop + 60), white); // the outline left where the band was before
    EXPECT_EQ(canvas.At(kLeft + 100, kTop + 40), white);
    editor.OnLButtonUp(0, CPoint(kLeft + 200, kTop + 80));
    Canvas after(440, 140);
    editor.Draw(&after.dc);
    EXPECT_EQ(after.At(kLeft + 50, kTop + 40), white);
}

TEST_F(EnvelopeEditorTest, TheScaleMarksItsValuesWithTicksAndGuideLines)
{
    Open(AUTOMATION_PAN);
    Canvas canvas(440, 140);
    editor.DrawScale(&canvas.dc);
    const COLORREF guide = RGB(170, 184, 198);
    for (int y : {kTop, kTop + 25, kTop + 50, kTop + 75}) {
        EXPECT_EQ(canvas.At(kLeft - 1, y), RGB(0, 0, 0)) << y; // the tick
        EXPECT_EQ(canvas.At(kLeft - 9, y), RGB(255, 255, 255)) << y;
        bool dotted = false, text = false;
        for (int x = kLeft; x < kArea.right; ++x)
            dotted |= canvas.At(x, y) == guide;
        for (int dy = -4; dy <= 4; ++dy)
            for (int x = 0; x < kLeft - 9; ++x)
                text |= canvas.At(x, y + dy) != RGB(255, 255, 255);
        EXPECT_TRUE(dotted) << y;
        EXPECT_TRUE(text) << y;
    }
}

TEST_F(EnvelopeEditorTest, TipsGiveTheHandlesPointOrTheValueUnderTheMouse)
{
    Points({{0, 1.0f}, {100000, 0.5f}});
    Open();
    HorizontalRulerUnitFlags saved = HorizontalRulerUnit;
    HorizontalRulerUnit = HorizontalRulerUnitFlags{TRUE, FALSE};
    EXPECT_EQ(editor.GetTipText(CPoint(kLeft + 101, kTop + 76), true, true), "100000 : 50%");
    EXPECT_EQ(editor.GetTipText(CPoint(kLeft + 200, kTop + 25), true, false), "200000 : 150");
    EXPECT_EQ(editor.GetTipText(CPoint(kLeft + 200, kTop - 5), false, false), "200"); // limited to the range
    HorizontalRulerUnit = saved;
}

TEST_F(EnvelopeEditorTest, EditsOfThePlayingTrackWaitForThePlayersBlock)
{
    Points({{0, 1.0f}});
    Open(AUTOMATION_VOLUME, EnvelopeEditor::kInputMode);
    GetAutomationPlayer().SetTrack(&track);
    std::atomic<bool> holding{false}, released{false};
    std::thread worker([&] {
        GetAutomationPlayer().GetLock()->Lock(); // as ProcessBlock does for a block
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
        GetAutomationPlayer().GetLock()->Unlock();
    });
    while (!holding)
        std::this_thread::yield();
    BOOL capture = FALSE;
    editor.OnLButtonDown(0, CPoint(kLeft + 100, kTop + 50), &capture);
    const bool waited = released;
    worker.join();
    GetAutomationPlayer().SetTrack(nullptr);
    EXPECT_TRUE(waited);
    EXPECT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 2);
}
