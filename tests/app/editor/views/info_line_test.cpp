// The information line's texts in the three units, and the panes that hold
// the views: splitter bars, the band under the edit window, the wheel and
// the every-third-paint rule while audio plays, and redraws of unchanged texts.
#include "ViewFixture.h"
#include "editorviews/EditorPanes.h"
#include "editorviews/InfoLine.h"

TEST(InfoLineTest, TimeUnitsWithAndWithoutASelection)
{
    InfoLineState s;
    s.length = 44100;
    s.cursor = 22050;
    s.framesPerPixel = 4096;
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Time).main,
              "[ 16bit   44100Hz   MONO ]  [ 01s000.00ms ] : [ > 500.00ms ]  [ x 1 : 4096 ]  [ Select :  ]");
    s.selectionStart = 39690; // 0.9 s
    s.selectionEnd = 48510;   // 1.1 s
    s.framesPerPixel = 1.0 / 8;
    s.channels = 2;
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Time).main,
              "[ 16bit   44100Hz   STEREO ]  [ 01s000.00ms ] : [ > 500.00ms ]  [ x 8 : 1 ]  "
              "[ Select :  900.00ms - 01s100.00ms  (200.00ms) ]");
}

TEST(InfoLineTest, SamplesBeatsAndDsd)
{
    InfoLineState s;
    s.length = 88200;
    s.cursor = 100;
    s.framesPerPixel = 16;
    s.selectionStart = 0;
    s.selectionEnd = 22050;
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Samples).main,
              "[ 16bit   44100Hz   MONO ]   [ 88200 Sample ] : [ > 100 Sample ]  [ x 1 : 16 ]  "
              "[ Select :  0 Sample - 22050 Sample  (22050 Sample) ]");
    // 120 BPM 4/4: 22050 frames a beat of 480 ticks; 88200 frames is bar 2.
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Beats).main,
              "[ 16bit   44100Hz   MONO ]   [ 2.01.000 ] : [ > 1.01.002 ]  [ x 1 : 16 ]  "
              "[ Select :  1.01.000 - 1.02.000  (01.000) ]  [ 4/4  BPM 120.00  0 Sample ]");
    // A DSD document: 2822400 Hz shown at 44100 Hz, factor 64.
    s.dsd = true;
    s.dsdRateDiv16 = 2822400 / 16;
    s.channels = 2;
    const std::string main = BuildInfoLine(s, InfoUnit::Samples).main;
    EXPECT_EQ(main.rfind("[DSD   2.82MHz   STEREO ]   [ 5644800 Sample ] : [ > 6400 Sample ]  [ x 1 : 1024 ]", 0), 0u)
        << main;
}

TEST(InfoLineTest, TheZoomRangeShowsOnlyWhileNotRecording)
{
    InfoLineState s;
    s.length = 441000;
    s.hasZoom = true;
    s.zoomStart = 44100;
    s.zoomEnd = 88200;
    s.zoomFramesPerPixel = 4;
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Time).zoom, "[Zoom : x 1 : 4  01s000.00ms - 02s000.00ms ]");
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Time).recording, "");
    s.recording = true;
    s.recordedFrames = 44100 * 61 + 441;
    const InfoLineTexts texts = BuildInfoLine(s, InfoUnit::Time);
    EXPECT_EQ(texts.zoom, "");
    EXPECT_EQ(texts.recording, " [REC : 1m1s10ms]");
    EXPECT_EQ(BuildInfoLine(s, InfoUnit::Samples).recording, " [REC : 2690541 Sample]");
}

class EditorPanesTest : public ViewFixture {};

TEST_F(EditorPanesTest, TheLowerPaneKeepsTwoTextLinesForTheInformationLine)
{
    auto* host = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(host->Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500)));
    CQVTWaveEditorSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(host, 2, 1));
    EXPECT_EQ(splitter.m_cySplitterGap, 5);
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow1), CSize(0, 100), nullptr));
    ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow2), CSize(0, 0), nullptr));
    auto* upper = dynamic_cast<CQVTWaveEditorManagerWindow1*>(splitter.GetPane(0, 0));
    auto* lower = dynamic_cast<CQVTWaveEditorManagerWindow2*>(splitter.GetPane(1, 0));
    ASSERT_TRUE(upper && lower);
    CQVTWaveEditor overview, edit;
    upper->SetView(&overview);
    lower->SetView(&edit);
    ASSERT_TRUE(upper->Attach(&frame, -1, -1));
    ASSERT_TRUE(lower->Attach(&frame, -1, -1));
    EXPECT_EQ(edit.highlightStart, -1);
    splitter.MoveWindow(0, 0, 600, 400);
    splitter.RecalcLayout();
    CRect upperRect, lowerRect, editRect, overviewRect;
    upper->GetClientRect(&upperRect);
    lower->GetClientRect(&lowerRect);
    overview.GetClientRect(&overviewRect);
    edit.GetClientRect(&editRect);
    EXPECT_EQ(overviewRect.Size(), upperRect.Size());
    EXPECT_EQ(editRect.Height(), lowerRect.Height() - 2 * lower->TextHeight());
    CRect upperWindow, lowerWindow;
    upper->GetWindowRect(&upperWindow);
    lower->GetWindowRect(&lowerWindow);
    EXPECT_EQ(lowerWindow.top - upperWindow.bottom, 5); // the bar between them

    // The information line is painted into the band; while audio plays only
    // every third request draws, but each one asks the transport bar.
    frame.info.length = 44100;
    const juce::Image image = winui::RenderWindow(lower->m_hWnd);
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("info_line.png")));
    EXPECT_EQ(lower->InfoRect().top, lowerRect.bottom - 2 * lower->TextHeight());
    const juce::Colour back = ToColour(PaneColour(1, WaveColour::GuideBack));
    int ink = 0;
    for (int x = 0; x < lowerRect.Width(); ++x)
        for (int y = lower->InfoRect().top; y < lowerRect.bottom; ++y)
            ink += Same(image.getPixelAt(x, y), back) ? 0 : 1;
    EXPECT_GT(ink, 100);
    frame.audioBusy = true;
    const int refreshes = frame.transportRefreshes;
    const auto band = [&] {
        const juce::Image now = winui::RenderWindow(lower->m_hWnd);
        return now.getClippedImage(juce::Rectangle<int>(0, lower->InfoRect().top, lowerRect.Width(),
                                                        2 * lower->TextHeight()))
            .createCopy();
    };
    juce::Image shown = band();
    int drawn = 0;
    for (int i = 0; i < 6; ++i) {
        frame.info.length = 44100 * (i + 2); // a new length each time
        lower->RedrawInfo();
        const juce::Image now = band();
        bool changed = false;
        for (int y = 0; y < now.getHeight() && !changed; ++y)
            for (int x = 0; x < now.getWidth() && !changed; ++x)
                changed = now.getPixelAt(x, y) != shown.getPixelAt(x, y);
        drawn += changed ? 1 : 0;
        shown = now;
    }
    EXPECT_EQ(drawn, 2); // every third request while audio plays
    EXPECT_EQ(frame.transportRefreshes, refreshes + 6);

    // A redraw leaves texts already shown alone; new texts, or a paint, draw.
    frame.audioBusy = false;
    lower->RedrawInfo();
    const COLORREF red = RGB(255, 0, 0);
    const auto overpaint = [&] {
        CClientDC dc(lower);
        dc.FillSolidRect(&lower->InfoRect(), red);
    };
    const auto bandIsRed = [&] { return Same(band().getPixelAt(1, 1), ToColour(red)); };
    const auto bandIsAllRed = [&] {
        const juce::Image now = band();
        for (int y = 0; y < now.getHeight(); ++y)
            for (int x = 0; x < now.getWidth(); ++x)
                if (!Same(now.getPixelAt(x, y), ToColour(red)))
                    return false;
        return true;
    };
    overpaint();
    ASSERT_TRUE(bandIsAllRed());
    lower->RedrawInfo();
    EXPECT_TRUE(bandIsAllRed()) << "the same texts were drawn again";
    frame.info.length = 44100 * 20;
    lower->RedrawInfo();
    EXPECT_FALSE(bandIsAllRed()) << "new texts were not drawn";
    overpaint();
    lower->Invalidate(FALSE);
    lower->UpdateWindow();
    winui::PumpPendingMessages();
    EXPECT_FALSE(bandIsRed()) << "a paint must draw the line";

    lower->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(frame.wheel, 120);
    edit.DestroyWindow();
    overview.DestroyWindow();
    host->DestroyWindow();
}

// A redraw of changed texts gives the band a full paint would give; when only
// one field changed, the rest of the band is left as it was.
TEST_F(EditorPanesTest, ARedrawOfChangedTextsLooksAsAFullPaintOfThem)
{
    auto* host = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(host->Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)));
    CQVTWaveEditorSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(host, 2, 1));
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow1), CSize(0, 100), nullptr));
    ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(CQVTWaveEditorManagerWindow2), CSize(0, 0), nullptr));
    auto* upper = dynamic_cast<CQVTWaveEditorManagerWindow1*>(splitter.GetPane(0, 0));
    auto* lower = dynamic_cast<CQVTWaveEditorManagerWindow2*>(splitter.GetPane(1, 0));
    ASSERT_TRUE(upper && lower);
    CQVTWaveEditor overview, edit;
    upper->SetView(&overview);
    lower->SetView(&edit);
    ASSERT_TRUE(upper->Attach(&frame, -1, -1));
    ASSERT_TRUE(lower->Attach(&frame, -1, -1));
    splitter.MoveWindow(0, 0, 860, 300);
    splitter.RecalcLayout();
    CRect client;
    lower->GetClientRect(&client);
    const auto band = [&] {
        return winui::RenderWindow(lower->m_hWnd)
            .getClippedImage(juce::Rectangle<int>(0, lower->InfoRect().top, client.Width(), 2 * lower->TextHeight()))
            .createCopy();
    };
    const auto differences = [](const juce::Image& a, const juce::Image& b) {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                n += a.getPixelAt(x, y) == b.getPixelAt(x, y) ? 0 : 1;
        return n;
    };
    const auto fullPaint = [&] {
        lower->Invalidate(FALSE);
        lower->UpdateWindow();
        return band();
    };

    frame.info.length = 44100;
    fullPaint();
    const struct {
        const char* what;
        void (*change)(InfoLineState&);
    } steps[] = {
        {"one field, same length", [](InfoLineState& s) { s.length = 2 * 44100; }},
        {"one field, longer", [](InfoLineState& s) { s.length = 62 * 44100; }},
        {"the zoom range appears", [](InfoLineState& s) { s.hasZoom = true, s.zoomStart = 0, s.zoomEnd = 44100; }},
        {"one field beside the zoom range", [](InfoLineState& s) { s.length = 63 * 44100; }},
        {"the format", [](InfoLineState& s) { s.bits = 24; }},
        {"recording", [](InfoLineState& s) { s.hasZoom = false, s.recording = true, s.recordedFrames = 441; }},
        {"the recorded length", [](InfoLineState& s) { s.recordedFrames = 882; }},
    };
    for (const auto& step : steps) {
        step.change(frame.info);
        lower->RedrawInfo();
        const juce::Image redrawn = band();
        EXPECT_EQ(differences(redrawn, fullPaint()), 0) << step.what;
    }

    // What the redraw leaves alone keeps even a colour it did not paint.
    const COLORREF red = RGB(255, 0, 0);
    {
        CClientDC dc(lower);
        dc.FillSolidRect(&lower->InfoRect(), red);
    }
    const juce::Image overpainted = band();
    frame.info.length = 64 * 44100;
    lower->RedrawInfo();
    const juce::Image redrawn = band();
    EXPECT_TRUE(Same(redrawn.getPixelAt(1, 1), ToColour(red))) << "the whole band was drawn";
    EXPECT_GT(differences(redrawn, overpainted), 20) << "the changed field was not drawn";

    edit.DestroyWindow();
    overview.DestroyWindow();
    host->DestroyWindow();
}
