// The wave editor's pointer tools, markers, context menus and the overview's
// automation lane, driven by messages as a user drives them.
#include "EditorFrameFixture.h"

#include "editorviews/PointerShapes.h"
#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editorviews/WaveColours.h"
#include "editor/DocumentRangeReader.h"
#include "editorwindow/WaveEditorFrame.h"
#include "shell/SettingsStore.h"
#include "resource_editor_menus.h"
#include "resource_mainframe.h"
#include "resource_marker_edit.h"
#include "winui/PopupMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <functional>
#include <juce_events/juce_events.h>
#include <vector>

namespace {

std::vector<UINT> MenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        if (const UINT id = ::GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1))
            ids.push_back(id);
    return ids;
}

bool Has(const std::vector<UINT>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

class EditorToolsTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (IsSkipped())
            return;
        editor = Open(source);
        ASSERT_NE(editor, nullptr);
        view = editor->EditView();
        overview = editor->OverviewView();
        winui::SetPopupMenuResponder([this](const winui::PopupMenuRequest& request) {
            menus.push_back(MenuIds(request.menu));
            return choice;
        });
    }
    void TearDown() override
    {
        winui::SetPopupMenuResponder(nullptr);
        EditorFrameTest::TearDown();
    }

    // A right click: the release asks for the context menu.
    static void RightClick(CWnd* window, CPoint at)
    {
        window->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        window->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        winui::PumpPendingMessages();
    }
    static void Click(CWnd* window, CPoint at)
    {
        window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        winui::PumpPendingMessages();
    }
    CPoint WaveMiddle() const
    {
        const RECT& wave = view->layout().wave;
        return CPoint((wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2);
    }
    // The handle of a marker in the horizontal ruler.
    CPoint MarkerHandle(std::int64_t frame) const
    {
        return CPoint(static_cast<int>(view->FrameToX(frame)), view->layout().timeRuler.top + 1);
    }

    CQVTWaveEditFrame* editor = nullptr;
    CQVTWaveEditWnd* view = nullptr;
    CQVTWaveDispWnd* overview = nullptr;
    std::vector<std::vector<UINT>> menus;
    UINT choice = 0;
};

TEST_F(EditorToolsTest, MarkersStandInTheRulerByKindAndAreHitByTheirHandles)
{
    MarkInfoAry& markers = editor->Model().Markers();
    markers.Add(4000, "a", MARK_GENERIC, 0, "", "", nullptr);
    markers.Add(12000, "b", MARK_DIVISION, 0, "", "", nullptr);
    editor->Model().NotifyMarkersChanged();
    const juce::Image image = winui::RenderWindow(view->m_hWnd);
    const RECT& ruler = view->layout().timeRuler;
    const int middle = (ruler.top + ruler.bottom) / 2;
    const auto colourAt = [&](std::int64_t frame) {
        const juce::Colour c = image.getPixelAt(static_cast<int>(view->FrameToX(frame)), middle);
        return RGB(c.getRed(), c.getGreen(), c.getBlue());
    };
    EXPECT_EQ(colourAt(4000), RGB(0, 0, 255));
    EXPECT_EQ(colourAt(12000), RGB(255, 0, 0));

    EXPECT_EQ(view->MarkerAt(MarkerHandle(4000)), 0);
    EXPECT_EQ(view->MarkerAt(MarkerHandle(12000)), 1);
    // Below the handle, in the wave area and between the markers nothing is hit.
    EXPECT_EQ(view->MarkerAt(CPoint(MarkerHandle(4000).x, ruler.bottom - 1)), -1);
    EXPECT_EQ(view->MarkerAt(WaveMiddle()), -1);
    EXPECT_EQ(view->MarkerAt(MarkerHandle(8000)), -1);

    // A click on a handle takes the cursor there while nothing is selected.
    Click(view, MarkerHandle(12000));
    EXPECT_EQ(editor->GetCursorFrame(), 12000);
    editor->Model().SetSelection(100, 200, SELECT_BOTH);
    Click(view, MarkerHandle(4000));
    EXPECT_EQ(editor->GetCursorFrame(), 12000);
    EXPECT_TRUE(editor->HasSelection());
}

TEST_F(EditorToolsTest, ADoubleClickInTheRulerSelectsBetweenTheMarkersAroundIt)
{
    MarkInfoAry& markers = editor->Model().Markers();
    markers.Add(4000, "", MARK_GENERIC, 0, "", "", nullptr);
    markers.Add(12000, "", MARK_GENERIC, 0, "", "", nullptr);
    const int y = view->layout().timeRuler.bottom - 2;
    struct Case {
        std::int64_t at, start, end;
    };
    for (const Case& c : {Case{1000, 0, 4000}, Case{8000, 4000, 12000}, Case{20000, 12000, kFrames}}) {
        const int x = static_cast<int>(view->FrameToX(c.at));
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        std::int64_t start = -1, end = -1;
        int channel = 0;
        editor->Model().GetSelection(&start, &end, &channel);
        EXPECT_EQ(start, c.start) << c.at;
        EXPECT_EQ(end, c.end) << c.at;
    }
}

TEST_F(EditorToolsTest, EditMarkerRenamesRetypesOrMovesTheClickedMarkerButNeverOntoAnother)
{
    MarkInfoAry& markers = editor->Model().Markers();
    markers.Add(6000, "m", MARK_GENERIC, 0, "", "", nullptr);
    markers.Add(12000, "n", MARK_GENERIC, 0, "", "", nullptr);
    editor->Model().NotifyMarkersChanged();
    choice = IDM_MARKER_EDIT;
    // The marker menu on a handle chooses Edit Marker; the dialog, once up, is worked.
    std::string caption, opened;
    std::function<void()> answer;
    const auto editWith = [&](std::int64_t frame, std::function<void(CDialog&)> act) {
        int tries = 100;
        // The chosen command comes after the menu; the dialog after it.
        answer = [&, act, tries]() mutable {
            CWnd* dialog = CWnd::FromHandle(::GetActiveWindow());
            if (!dialog || !dialog->GetDlgItem(IDC_MARKEDIT_SAMPLES)) {
                if (--tries > 0)
                    juce::MessageManager::callAsync([&] { answer(); });
                return;
            }
            dialog->GetWindowText(caption);
            dialog->GetDlgItemText(IDC_MARKEDIT_SAMPLES, opened);
            act(*static_cast<CDialog*>(dialog));
        };
        juce::MessageManager::callAsync([&] { answer(); });
        RightClick(view, MarkerHandle(frame));
        winui::PumpPendingMessages();
    };
    const auto press = [](CDialog& d, int id) { d.GetDlgItem(id)->SendMessage(BM_CLICK); };

    editWith(6000, [&](CDialog& d) {
        d.SetDlgItemText(IDC_MARKEDIT_NAME, "Verse");
        press(d, IDC_MARKEDIT_DIVISION);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(caption, "Edit Marker");
    EXPECT_EQ(opened, "6000");
    ASSERT_EQ(markers.GetCount(), 2);
    EXPECT_EQ(markers.At(0)->position, 6000);
    EXPECT_EQ(markers.At(0)->name, "Verse");
    EXPECT_EQ(markers.At(0)->type, MARK_DIVISION);
    EXPECT_TRUE(editor->Model().modified);
    EXPECT_EQ(view->ContextMarker(), -1);

    // A new position moves it past the other marker, which keeps its place.
    editWith(6000, [&](CDialog& d) {
        d.SetDlgItemText(IDC_MARKEDIT_SAMPLES, "15000");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(markers.GetCount(), 2);
    EXPECT_EQ(markers.At(0)->position, 12000);
    EXPECT_EQ(markers.At(1)->position, 15000);
    EXPECT_EQ(markers.At(1)->name, "Verse");

    // Onto the other marker's place: refused, told, and both stay.
    boxes.clear();
    editWith(15000, [&](CDialog& d) {
        d.SetDlgItemText(IDC_MARKEDIT_SAMPLES, "12000");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(boxes.size(), 1u);
    ASSERT_EQ(markers.GetCount(), 2);
    EXPECT_EQ(markers.At(0)->name, "n");
    EXPECT_EQ(markers.At(1)->position, 15000);

    // Cancel changes nothing; without a marker under the menu nothing opens.
    editor->Model().modified = false;
    editWith(12000, [&](CDialog& d) {
        d.SetDlgItemText(IDC_MARKEDIT_NAME, "Ignored");
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(markers.At(0)->name, "n");
    EXPECT_FALSE(editor->Model().modified);
    Command(editor, IDM_MARKER_EDIT);
    EXPECT_FALSE(editor->Model().modified);
}

TEST_F(EditorToolsTest, TheContextMenuFollowsWhereTheClickIs)
{
    editor->Model().Markers().Add(6000, "m", MARK_GENERIC, 0, "", "", nullptr);
    const RECT& ruler = view->layout().timeRuler;
    const RECT& amplitude = view->layout().amplitudeRuler;
    RightClick(view, WaveMiddle());
    RightClick(view, MarkerHandle(6000));
    RightClick(view, CPoint(MarkerHandle(16000).x, ruler.bottom - 2));
    RightClick(view, CPoint((amplitude.left + amplitude.right) / 2, WaveMiddle().y));
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_TRUE(Has(menus[0], IDM_EDIT_CUT));
    EXPECT_TRUE(Has(menus[0], IDM_MARKER_ADD));
    EXPECT_TRUE(Has(menus[1], IDM_MARKER_DELETE));
    EXPECT_TRUE(Has(menus[2], IDM_VIEW_SAMPLE));
    EXPECT_TRUE(Has(menus[3], IDM_VIEW_DECIBEL));
    EXPECT_EQ(view->ContextMarker(), -1);

    // Another tool: the first right click brings back Edit, the second opens the menu.
    Command(editor, IDM_CURSOR_HAND);
    ASSERT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_HAND));
    menus.clear();
    RightClick(view, WaveMiddle());
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_EDIT));
    RightClick(view, WaveMiddle());
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(EditorToolsTest, TheMarkerMenuDeletesTheMarkerClickedAfterAsking)
{
    editor->Model().Markers().Add(6000, "m", MARK_GENERIC, 0, "", "", nullptr);
    editor->Model().Markers().Add(9000, "n", MARK_GENERIC, 0, "", "", nullptr);
    choice = IDM_MARKER_DELETE;
    answer = IDOK;
    RightClick(view, MarkerHandle(9000));
    winui::PumpPendingMessages();
    ASSERT_EQ(editor->Model().Markers().GetCount(), 1);
    EXPECT_EQ(editor->Model().Markers().At(0)->position, 6000);
    EXPECT_FALSE(boxes.empty());
}

TEST_F(EditorToolsTest, TheMagnifierZoomsAtTheClickAndAltZoomsOut)
{
    Command(editor, IDM_CURSOR_ZOOM);
    const double before = view->framesPerPixel();
    const CPoint at = WaveMiddle();
    const std::int64_t frame = view->XToFrame(at.x);
    Click(view, at);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), before / 2);
    // The frame under the pointer stays there (within a pixel's frames).
    EXPECT_NEAR(static_cast<double>(view->XToFrame(at.x)), static_cast<double>(frame), before);
    winui::SetSimulatedKeyState(VK_MENU, true);
    Click(view, at);
    winui::SetSimulatedKeyState(VK_MENU, false);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), before);
    // No selection and no cursor move came of it.
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorToolsTest, TheHandDragsTheViewByTheFramesUnderThePointer)
{
    // Zoomed in so that the document is wider than the pane.
    for (int i = 0; i < 4; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    const double fpp = view->framesPerPixel();
    view->ScrollToFrame(8000, TRUE);
    winui::PumpPendingMessages();
    view->TakeScrollPositions();
    const std::int64_t first = view->firstVisibleFrame();
    Command(editor, IDM_CURSOR_HAND);
    const CPoint at = WaveMiddle();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x - 20, at.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x - 50, at.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x - 50, at.y));
    winui::PumpPendingMessages();
    view->TakeScrollPositions();
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame() - first), 50 * fpp, fpp);
    EXPECT_FALSE(editor->HasSelection());
    // The pointer over the wave area shows the tool.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(view->PointerShape(), LoadEditorPointer(kPointerGrab));
}

TEST_F(EditorToolsTest, CursorModesAreCheckedAndHandWaitsForTheTransport)
{
    Command(editor, IDM_CURSOR_ZOOM);
    EXPECT_EQ(view->toolCommand, static_cast<UINT>(IDM_CURSOR_ZOOM));
    EXPECT_EQ(overview->toolCommand, static_cast<UINT>(IDM_CURSOR_ZOOM));
    editor->Model().transportRunning = true;
    Command(editor, IDM_CURSOR_HAND);
    EXPECT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_ZOOM));
    editor->Model().transportRunning = false;
    // Envelope input needs a shown lane.
    Command(editor, IDM_CURSOR_AUTOMATION);
    EXPECT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_ZOOM));
}

TEST_F(EditorToolsTest, TheVolumeLaneIsEditedInTheOverview)
{
    Command(editor, IDM_OVERVIEW_VOLUME);
    ASSERT_EQ(overview->GetShownLane(), AUTOMATION_VOLUME);
    Command(editor, IDM_CURSOR_AUTOMATION);
    ASSERT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_AUTOMATION));
    const RECT wave = overview->layout().wave;
    const CPoint at((wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2);
    const int undos = editor->Model().Undo().GetUndoCount();
    Click(overview, at);
    CAutomationTrack& track = editor->Model().Automation();
    // A point at frame 0 at the master level, then the clicked one.
    ASSERT_EQ(track.GetPointCount(AUTOMATION_VOLUME), 2);
    AutomationData point;
    track.GetPoint(AUTOMATION_VOLUME, 1, &point);
    EXPECT_NEAR(static_cast<double>(point.position), static_cast<double>(overview->XToFrame(at.x)),
                overview->framesPerPixel());
    EXPECT_GT(editor->Model().Undo().GetUndoCount(), undos);
    EXPECT_TRUE(editor->Model().modified);
    // The lane takes the editing commands now, whatever the audio clipboard
    // holds: Copy and Paste copy its points, Erase empties its selection.
    GetEditorClipboard().Clear();
    Command(editor, IDM_ENVELOPE_SELECT_ALL);
    Command(editor, IDM_EDIT_COPY);
    EXPECT_TRUE(GetEditorClipboard().IsEmpty());
    editor->Model().SetCursorFrame(kFrames - 100);
    Command(editor, IDM_EDIT_PASTE);
    EXPECT_GT(track.GetPointCount(AUTOMATION_VOLUME), 2);
    EXPECT_EQ(editor->GetLength(), kFrames);
    Command(editor, IDM_ENVELOPE_SELECT_ALL);
    Command(editor, IDM_EDIT_ERASE);
    EXPECT_LT(track.GetPointCount(AUTOMATION_VOLUME), 2);
    EXPECT_EQ(editor->GetLength(), kFrames);
    // The value scale's menu is the vertical ruler's.
    RightClick(overview, CPoint((overview->layout().amplitudeRuler.left + overview->layout().amplitudeRuler.right) / 2,
                                at.y));
    ASSERT_FALSE(menus.empty());
    EXPECT_TRUE(Has(menus.back(), IDM_VIEW_PERCENT));
    // Hiding the lane gives the Edit tool back.
    Command(editor, IDM_OVERVIEW_VOLUME);
    EXPECT_EQ(overview->GetShownLane(), -1);
    EXPECT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_EDIT));
}

TEST_F(EditorToolsTest, TheArrowKeysStepTheCursorAndAHeldArrowKeepsStepping)
{
    // Zoomed in, so that a pixel column is a few frames.
    for (int i = 0; i < 3; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    editor->Model().SetCursorFrame(10000);
    const auto key = [&](UINT message, UINT vk, bool repeated) {
        editor->SendMessage(message, vk, MAKELPARAM(1, repeated ? 0x4000 : 0));
    };
    key(WM_KEYDOWN, VK_RIGHT, false);
    const std::int64_t oneColumn = editor->GetCursorFrame() - 10000;
    EXPECT_GT(oneColumn, 0);
    EXPECT_LE(oneColumn, static_cast<std::int64_t>(view->framesPerPixel()) + 1);
    key(WM_KEYDOWN, VK_LEFT, false);
    EXPECT_EQ(editor->GetCursorFrame(), 10000);

    // The auto-repeat starts the frame's own steps until the key goes up.
    key(WM_KEYDOWN, VK_RIGHT, true);
    ASSERT_TRUE(winui::PumpUntil([&] { return editor->GetCursorFrame() >= 10000 + 3 * oneColumn; }, 3000));
    key(WM_KEYUP, VK_RIGHT, false);
    winui::PumpPendingMessages();
    const std::int64_t stopped = editor->GetCursorFrame();
    winui::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(editor->GetCursorFrame(), stopped);

    // Home and End, and a selection goes with them.
    editor->Model().SetSelection(100, 200, SELECT_BOTH);
    key(WM_KEYDOWN, VK_END, false);
    EXPECT_EQ(editor->GetCursorFrame(), kFrames);
    EXPECT_FALSE(editor->HasSelection());
    key(WM_KEYDOWN, VK_HOME, false);
    EXPECT_EQ(editor->GetCursorFrame(), 0);
}

TEST_F(EditorToolsTest, ZoomInSelectionShowsTheSelectionAtHalfTheZoomUntilCancelled)
{
    const double z = view->framesPerPixel();
    editor->Model().SetSelection(4000, 8000, SELECT_BOTH);
    const std::int64_t widthBefore = view->FrameToX(8000) - view->FrameToX(4000);
    Command(editor, IDM_VIEW_ZOOM_IN_SELECTION);
    Command(editor, IDM_VIEW_ZOOM_IN_SELECTION);
    std::int64_t start = -1, end = -1;
    double stored = 0;
    ASSERT_TRUE(editor->GetSelectionZoom(&start, &end, &stored));
    EXPECT_EQ(start, 4000);
    EXPECT_EQ(end, 8000);
    EXPECT_DOUBLE_EQ(stored, z / 4);
    // The range is four times as wide; the rest keeps the window's zoom.
    EXPECT_NEAR(static_cast<double>(view->FrameToX(8000) - view->FrameToX(4000)), 4.0 * widthBefore, 2.0);
    EXPECT_NEAR(static_cast<double>(view->FrameToX(12000) - view->FrameToX(8000)), 4000 / z, 1.0);
    // A new selection starts again from the window's zoom.
    editor->Model().SetSelection(10000, 11000, SELECT_BOTH);
    Command(editor, IDM_VIEW_ZOOM_IN_SELECTION);
    ASSERT_TRUE(editor->GetSelectionZoom(&start, &end, &stored));
    EXPECT_EQ(start, 10000);
    EXPECT_DOUBLE_EQ(stored, z / 2);
    Command(editor, IDM_VIEW_CANCEL_ZOOM);
    EXPECT_FALSE(editor->GetSelectionZoom(&start, &end, &stored));
    EXPECT_EQ(view->FrameToX(8000) - view->FrameToX(4000), widthBefore);
}

TEST_F(EditorToolsTest, ARangeDraggedInTheOverviewIsWhatTheEditWindowShows)
{
    const RECT wave = overview->layout().wave;
    const int y = (wave.top + wave.bottom) / 2;
    const int from = wave.left + 30, to = wave.left + 90;
    const std::int64_t start = overview->XToFrame(from), end = overview->XToFrame(to);
    Drag(overview, from, to, y);
    winui::PumpPendingMessages();
    view->TakeScrollPositions();
    const double g = view->framesPerPixel();
    const RECT& shown = view->layout().wave;
    const double width = shown.right - shown.left + 0.0;
    // The smallest doubling from one frame a pixel that holds the range.
    EXPECT_GT(g * width, static_cast<double>(end - start));
    EXPECT_TRUE(g == 1.0 || (g / 2) * width <= static_cast<double>(end - start));
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), static_cast<double>(start), g);
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorToolsTest, MarkersAreAddedAtTheCursorAndSteppedThrough)
{
    for (const std::int64_t at : {3000, 9000, 15000}) {
        editor->Model().SetCursorFrame(at);
        Command(editor, IDM_MARKER_ADD);
    }
    ASSERT_EQ(editor->Model().Markers().GetCount(), 3);
    EXPECT_TRUE(editor->Model().modified);
    // A second marker at the same place is refused.
    Command(editor, IDM_MARKER_ADD);
    EXPECT_EQ(editor->Model().Markers().GetCount(), 3);
    Command(editor, IDM_MARKER_TOP);
    EXPECT_EQ(editor->GetCursorFrame(), 3000);
    Command(editor, IDM_MARKER_NEXT);
    EXPECT_EQ(editor->GetCursorFrame(), 9000);
    Command(editor, IDM_MARKER_END);
    EXPECT_EQ(editor->GetCursorFrame(), 15000);
    Command(editor, IDM_MARKER_PREVIOUS);
    EXPECT_EQ(editor->GetCursorFrame(), 9000);
    // Each stands in the ruler.
    const juce::Image image = winui::RenderWindow(view->m_hWnd);
    const int y = (view->layout().timeRuler.top + view->layout().timeRuler.bottom) / 2;
    for (const std::int64_t at : {3000, 9000, 15000}) {
        const juce::Colour c = image.getPixelAt(static_cast<int>(view->FrameToX(at)), y);
        EXPECT_EQ(RGB(c.getRed(), c.getGreen(), c.getBlue()), RGB(0, 0, 255)) << at;
    }
}

TEST_F(EditorToolsTest, TheZoomSlidersFollowTheZoomAndSetIt)
{
    CQVTBitmapZoomSliderCtrl& horizontal = view->HorizontalSlider();
    CQVTBitmapZoomSliderCtrl& vertical = view->VerticalSlider();
    ASSERT_NE(horizontal.m_hWnd, nullptr);
    // Beside the scroll bars, not over them.
    CRect bar, slider;
    view->HorizontalBar().GetWindowRect(&bar);
    horizontal.GetWindowRect(&slider);
    EXPECT_LE(bar.right, slider.left);
    int low = 0, high = 0;
    horizontal.GetRange(low, high);
    EXPECT_EQ(low, 0);
    // Steps 1/64 x 2^k below twice the widest zoom.
    EXPECT_DOUBLE_EQ(std::ldexp(1.0 / 64, high), static_cast<double>(view->maxFramesPerPixel()));
    EXPECT_DOUBLE_EQ(std::ldexp(1.0 / 64, horizontal.GetPos()), view->framesPerPixel());
    Command(editor, IDM_VIEW_ZOOM_IN);
    EXPECT_DOUBLE_EQ(std::ldexp(1.0 / 64, horizontal.GetPos()), view->framesPerPixel());

    // Position 0 is 1/64 frame a pixel; position 3 is three steps out from there.
    view->SendMessage(UWM_SLIDER_POS, 32886, 0);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), 1.0 / 64);
    view->SendMessage(UWM_SLIDER_POS, 32886, 3);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), 1.0 / 8);
    view->SendMessage(UWM_SLIDER_POS, 500, 3);
    EXPECT_EQ(view->verticalZoom().factor, 8);
    EXPECT_EQ(vertical.GetPos(), 3);
    view->SendMessage(UWM_SLIDER_POS, 500, 0);
    EXPECT_EQ(view->verticalZoom().factor, 1);
}

TEST_F(EditorToolsTest, TheOverviewsZoomButtonsStepItsViewAndStopAtTheLimits)
{
    const double fitted = overview->framesPerPixel();
    const double edit = view->framesPerPixel();
    Command(editor, IDM_OVERVIEW_ZOOM_IN);
    EXPECT_DOUBLE_EQ(overview->framesPerPixel(), fitted / 2);
    EXPECT_DOUBLE_EQ(view->framesPerPixel(), edit);
    while (overview->CanZoomIn())
        Command(editor, IDM_OVERVIEW_ZOOM_IN);
    EXPECT_DOUBLE_EQ(overview->framesPerPixel(), 1.0 / 64);
    CWnd* plus = overview->GetDlgItem(IDM_VIEW_ZOOM_IN);
    CWnd* minus = overview->GetDlgItem(IDM_VIEW_ZOOM_OUT);
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    EXPECT_FALSE(plus->IsWindowEnabled());
    EXPECT_TRUE(minus->IsWindowEnabled());
    // A click on the button does what the menu does.
    overview->SendMessage(WM_COMMAND, MAKEWPARAM(IDM_VIEW_ZOOM_OUT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(minus->m_hWnd));
    EXPECT_DOUBLE_EQ(overview->framesPerPixel(), 1.0 / 32);
    EXPECT_TRUE(plus->IsWindowEnabled());
}

TEST_F(EditorToolsTest, ASelectionDraggedPastTheEdgeScrollsTheViewAlong)
{
    for (int i = 0; i < 2; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    view->TakeScrollPositions();
    const RECT wave = view->layout().wave;
    const int y = (wave.top + wave.bottom) / 2;
    const std::int64_t shownEnd = view->XToFrame(wave.right);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(wave.left + 20, y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(wave.right + 40, y));
    ASSERT_TRUE(winui::PumpUntil([&] {
        view->TakeScrollPositions();
        return view->firstVisibleFrame() > 0;
    }, 3000));
    // On until the document's end is in view.
    ASSERT_TRUE(winui::PumpUntil([&] {
        view->TakeScrollPositions();
        return view->XToFrame(wave.right) >= kFrames;
    }, 5000));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(wave.right + 40, y));
    std::int64_t start = -1, end = -1;
    int channel = 0;
    editor->Model().GetSelection(&start, &end, &channel);
    EXPECT_GT(end, shownEnd);
    EXPECT_EQ(end, std::min<std::int64_t>(kFrames, view->XToFrame(wave.right - 1)));
}

TEST_F(EditorToolsTest, ADragFromOneLanesBandTakesBothLanesPastTheMiddle)
{
    const RECT wave = view->layout().wave;
    const int top = wave.top + 3, middle = (wave.top + wave.bottom) / 2;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(wave.left + 20, top));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(wave.left + 80, top));
    EXPECT_EQ(editor->Model().GetSelectionChannel(), SELECT_LEFT);
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(wave.left + 90, middle + 10));
    EXPECT_EQ(editor->Model().GetSelectionChannel(), SELECT_BOTH);
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(wave.left + 100, top));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(wave.left + 100, top));
    EXPECT_EQ(editor->Model().GetSelectionChannel(), SELECT_LEFT);
    EXPECT_TRUE(editor->HasSelection());
}

TEST_F(EditorToolsTest, DraggingTheOverviewsMarkScrollsTheEditWindowUpToTheEnd)
{
    for (int i = 0; i < 8; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    winui::RenderWindow(overview->m_hWnd);
    RECT mark = overview->MarkRect();
    // A short stretch still has a six-pixel mark.
    EXPECT_EQ(mark.right - mark.left, 6);
    EXPECT_EQ(mark.top, 0);
    const RECT& shown = view->layout().wave;
    view->TakeScrollPositions();
    const std::int64_t span = view->XToFrame(shown.right) - view->XToFrame(shown.left);
    const int y = 1, grab = (mark.left + mark.right) / 2;
    overview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab, y));
    overview->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab + 100, y));
    view->TakeScrollPositions();
    const std::int64_t moved = view->firstVisibleFrame();
    EXPECT_NEAR(static_cast<double>(moved), 100 * overview->framesPerPixel(), 2 * overview->framesPerPixel());
    // Past the end: the edit window ends at the document's end, its stretch as long as before.
    overview->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab + 5000, y));
    overview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grab + 5000, y));
    winui::PumpPendingMessages();
    view->TakeScrollPositions();
    EXPECT_NEAR(static_cast<double>(view->firstVisibleFrame()), static_cast<double>(kFrames - span),
                view->framesPerPixel() + 1);
    EXPECT_FALSE(editor->HasSelection());
}

TEST_F(EditorToolsTest, TheWaveAreaIsWhiteWithGradientsOrPlainWithoutBackGradFill)
{
    // A quiet tone leaves the lanes' outer rows to the background.
    const std::string quiet = files_.file("quiet.wav");
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + quiet + "' synth 0.5 sine 440 vol 0.1 2>/dev/null").c_str()), 0);
    view = Open(quiet)->EditView();
    const RECT wave = view->layout().wave;
    const int band = (wave.bottom - wave.top) / 4 * 80 / 100;
    // Right of the document's end the over-end colour covers it; a column left of the wave start.
    const int x = wave.left + 1;
    const auto at = [](const juce::Image& image, int px, int py) {
        const juce::Colour c = image.getPixelAt(px, py);
        return RGB(c.getRed(), c.getGreen(), c.getBlue());
    };
    const COLORREF back = PaneColour(1, WaveColour::WaveBack);
    juce::Image image = winui::RenderWindow(view->m_hWnd);
    const COLORREF halfway = at(image, x, wave.top + band / 2);
    EXPECT_GT(GetRValue(halfway), GetRValue(back));
    EXPECT_LT(GetRValue(halfway), 255);
    // The white line a band above the bottom.
    EXPECT_EQ(at(image, x, wave.bottom - band), RGB(255, 255, 255));

    WriteIntSetting("Settings", "BackGradFill", 0, kSettingsFileName, TRUE);
    CQVTWaveEditFrame* plain = Open(quiet);
    WriteIntSetting("Settings", "BackGradFill", 1, kSettingsFileName, TRUE);
    ASSERT_NE(plain, nullptr);
    image = winui::RenderWindow(plain->EditView()->m_hWnd);
    const RECT plainWave = plain->EditView()->layout().wave;
    // Above the first grid line the lane is the plain background, and no row
    // of the column is the gradients' white line.
    EXPECT_EQ(at(image, plainWave.left + 1, plainWave.top + 2), back);
    for (int y = plainWave.top; y < plainWave.bottom; ++y)
        EXPECT_NE(at(image, plainWave.left + 1, y), RGB(255, 255, 255)) << y;
}

TEST_F(EditorToolsTest, TheTipNamesTheMarkerUnderThePointerOrTellsThePosition)
{
    editor->Model().Markers().Add(6000, "Chorus", MARK_GENERIC, 0, "", "", nullptr);
    const auto move = [&](CPoint at) { view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y)); };
    move(MarkerHandle(6000));
    EXPECT_EQ(view->TipText(), "Chorus");
    const CPoint inWave = WaveMiddle();
    move(inWave);
    const bool shown = editor->ShowsPositionInfo();
    EXPECT_EQ(view->TipText().empty(), !shown);
    Command(editor, IDM_VIEW_POSITION_INFO);
    EXPECT_NE(editor->ShowsPositionInfo(), shown);
    if (!shown) {
        move(CPoint(inWave.x + 1, inWave.y));
        EXPECT_EQ(view->TipText(), view->TipPositionText(view->XToFrame(inWave.x + 1)));
        Command(editor, IDM_VIEW_POSITION_INFO);
    }
    // The stored setting 5 counts as off; the command makes it 1.
    WriteIntSetting("WAVE_EDIT_SETTING", "CURSOR_TIME", 5, kSettingsFileName, TRUE);
    CQVTWaveEditFrame* other = Open(source);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->ShowsPositionInfo());
    Command(other, IDM_VIEW_POSITION_INFO);
    EXPECT_TRUE(other->ShowsPositionInfo());
    EXPECT_EQ(ReadIntSetting("WAVE_EDIT_SETTING", "CURSOR_TIME", 0, kSettingsFileName, TRUE), 1);
    Command(other, IDM_VIEW_POSITION_INFO);
}

TEST_F(EditorToolsTest, APenStrokeRedrawsTheSamplesItPassesInItsLaneAsOneEdit)
{
    // Too coarse a zoom: the pen is not offered.
    Command(editor, IDM_CURSOR_PEN);
    EXPECT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_EDIT));
    while (view->framesPerPixel() > 1.0 / 16)
        Command(editor, IDM_VIEW_ZOOM_IN);
    Command(editor, IDM_CURSOR_PEN);
    ASSERT_EQ(editor->GetCursorMode(), static_cast<UINT>(IDM_CURSOR_PEN));
    view->TakeScrollPositions();
    const std::int64_t b = view->firstVisibleFrame() + 4;
    const int centre = view->layout().laneCentreY[0];
    // The line's point of frame b in the left lane.
    const int x = static_cast<int>(view->FrameToX(b));
    CPoint on;
    std::int64_t frame = -1;
    int lane = -1;
    int y = -1;
    for (int probe = view->layout().wave.top; probe < view->layout().laneSplitY && y < 0; ++probe)
        if (view->IsPointOnWaveLine(CPoint(x, probe), &on, &frame, &lane))
            y = on.y;
    ASSERT_GE(y, 0);
    EXPECT_EQ(frame, b);
    EXPECT_EQ(lane, 0);
    const int undos = editor->Model().Undo().GetUndoCount();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    const int to = static_cast<int>(view->FrameToX(b + 3));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, centre));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to, centre));
    winui::PumpPendingMessages();
    EXPECT_EQ(editor->Model().Undo().GetUndoCount(), undos + 1);
    EXPECT_EQ(editor->GetLength(), kFrames);
    std::int16_t left[8] = {}, right[8] = {};
    ASSERT_EQ(ReadDocumentFrames(&editor->Model().Document(), b - 1, 6, FRAME_CHOICE_LEFT, 1, left, nullptr, nullptr), 6);
    ASSERT_EQ(ReadDocumentFrames(&editor->Model().Document(), b - 1, 6, FRAME_CHOICE_RIGHT, 1, right, nullptr, nullptr), 6);
    // The start frame and the frame after the stroke keep their samples.
    EXPECT_EQ(left[0], original[2 * (b - 1)]);
    EXPECT_EQ(left[1], original[2 * b]);
    EXPECT_EQ(left[5], original[2 * (b + 4)]);
    // The pointer's end is the zero line; the frames between step toward it.
    EXPECT_EQ(left[4], 0);
    const int s = original[2 * b];
    for (int i = 2; i <= 3; ++i) {
        EXPECT_LE(std::abs(left[i]), std::abs(s) + 1) << i;
        EXPECT_GE(std::abs(left[i]), std::abs(left[i + 1])) << i;
    }
    // The other lane is untouched.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(right[i], original[2 * (b - 1 + i) + 1]) << i;
    Command(editor, IDM_EDIT_UNDO);
    ReadDocumentFrames(&editor->Model().Document(), b - 1, 6, FRAME_CHOICE_LEFT, 1, left, nullptr, nullptr);
    EXPECT_EQ(left[4], original[2 * (b + 3)]);
}

TEST_F(EditorToolsTest, AtTheTwoFinestVerticalZoomsTheRulerLabelsTenthsOfAPercent)
{
    const auto tickAt = [&](const juce::Image& image, double percent) {
        const RECT& wave = view->layout().wave;
        const int h = (wave.bottom - wave.top) / 2 * 2;
        const int p = h * view->verticalZoom().factor / 4 - view->laneMargin();
        const int y = view->layout().laneCentreY[0] - static_cast<int>(percent * p / 100);
        const juce::Colour c = image.getPixelAt(view->layout().amplitudeRuler.right - 3, y);
        return RGB(c.getRed(), c.getGreen(), c.getBlue()) == PaneColour(1, WaveColour::GuideLine);
    };
    struct Case {
        int position;
        double step;
    };
    for (const Case& c : {Case{6, 0.5}, Case{7, 0.2}}) {
        view->SendMessage(UWM_SLIDER_POS, 500, c.position);
        ASSERT_EQ(view->verticalZoom().level, c.position);
        const juce::Image image = winui::RenderWindow(view->m_hWnd);
        EXPECT_TRUE(tickAt(image, 0)) << c.position;
        EXPECT_TRUE(tickAt(image, c.step)) << c.position;
        EXPECT_TRUE(tickAt(image, -c.step)) << c.position;
        // Half a step is not labelled.
        EXPECT_FALSE(tickAt(image, c.step * 1.5)) << c.position;
    }
}

TEST_F(EditorToolsTest, ASelectionDraggedOutOfTheFrameOpensInANewEditor)
{
    editor->Model().Markers().Add(6000, "Inside", MARK_GENERIC, 0, "", "", nullptr);
    editor->Model().Markers().Add(12000, "Outside", MARK_GENERIC, 0, "", "", nullptr);
    const int y = WaveMiddle().y;
    const int inside = static_cast<int>(view->FrameToX(7000));
    CRect frameRect;
    editor->GetWindowRect(&frameRect);
    CPoint away(frameRect.right + 40, frameRect.top + 10);
    view->ScreenToClient(&away);
    auto release = [&](CPoint at) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside, y));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        winui::PumpPendingMessages();
    };

    // Released inside the frame elsewhere: nothing changes, no new selection is dragged.
    editor->SetSelection(4000, 10000);
    release(CPoint(inside + 30, y));
    EXPECT_EQ(GetActiveWaveEditor(), editor);
    std::int64_t start = -1, end = -1;
    editor->Model().GetSelection(&start, &end, nullptr);
    EXPECT_EQ(start, 4000);
    EXPECT_EQ(end, 10000);

    struct Case {
        int channel;
        int channels;
        int sourceLane; // of a one-channel copy
    } cases[] = {{SELECT_BOTH, 2, 0}, {SELECT_RIGHT, 1, 1}};
    for (const Case& c : cases) {
        editor->MDIActivate();
        winui::PumpPendingMessages();
        editor->Model().SetSelection(4000, 10000, c.channel);
        release(away);
        auto* opened = dynamic_cast<CQVTWaveEditFrame*>(GetActiveWaveEditor());
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened, editor) << c.channel;
        const WaveDocument& document = opened->Model().Document();
        ASSERT_EQ(document.GetChannels(), c.channels);
        ASSERT_EQ(opened->GetLength(), 6000);
        std::string title;
        opened->GetWindowText(title);
        EXPECT_EQ(title.rfind("Untitled File", 0), 0u) << title;
        for (int lane = 0; lane < c.channels; ++lane) {
            std::vector<std::int16_t> got(6000);
            ASSERT_EQ(ReadDocumentFrames(&document, 0, 6000, lane == 0 ? FRAME_CHOICE_LEFT : FRAME_CHOICE_RIGHT, 1,
                                         got.data(), nullptr, nullptr),
                      6000);
            const int from = c.channels == 2 ? lane : c.sourceLane;
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], original[2 * (4000 + i) + static_cast<std::size_t>(from)])
                    << c.channel << " lane " << lane << " frame " << i;
        }
        // The marker inside travels, shifted to the new start; the one outside stays home.
        ASSERT_EQ(opened->Model().Markers().GetCount(), 1);
        EXPECT_EQ(opened->Model().Markers().At(0)->position, 2000);
        EXPECT_EQ(editor->GetLength(), kFrames) << "the source keeps its audio";
        EXPECT_EQ(editor->Model().Markers().GetCount(), 2);
        EXPECT_TRUE(editor->HasSelection());
        opened->Model().modified = false;
        opened->SendMessage(WM_CLOSE);
        winui::PumpPendingMessages();
    }
}
