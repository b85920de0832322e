// A waveform pane over a document of generated sources in a private work
// folder with the process's peak cache, a frame that answers for the pane,
// and reading the painted pane back as an image.
#pragma once

#include "PeakTestFiles.h"
#include "document/PeakCache.h"
#include "document/WaveDocument.h"
#include "editorviews/WaveEditorView.h"
#include "editorviews/WaveViewFrame.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TestFrame : public WaveViewFrame {
public:
    bool GetSelectionZoom(std::int64_t* start, std::int64_t* end, double* fpp) const override
    {
        *start = zoomStart;
        *end = zoomEnd;
        *fpp = zoomFramesPerPixel;
        return zoomStart != -1;
    }
    bool IsDrawingRecording() const override { return recording; }
    bool RecordsOverwriting() const override { return false; }
    std::int64_t GetTransportStart() const override { return 0; }
    void SetPeakBuilding(bool building) override { buildingSeen |= building; }
    BeatInfo GetBeatInfo() const override { return beats; }
    CWnd* GetLowerPane() override { return nullptr; }
    CWnd* GetMessageOwner() override { return nullptr; }
    void GatherInfoLine(InfoLineState* state) override { *state = info; }
    bool ThrottlesInfoLine() const override { return audioBusy; }
    void RefreshTransportPosition() override { ++transportRefreshes; }
    BOOL OnWheel(UINT, short delta, CPoint) override
    {
        wheel += delta;
        return TRUE;
    }
    InfoLineState info;
    bool audioBusy = false;
    int transportRefreshes = 0;
    int wheel = 0;

    std::int64_t zoomStart = -1, zoomEnd = -1;
    double zoomFramesPerPixel = 1;
    bool recording = false;
    bool buildingSeen = false;
    BeatInfo beats;
};

// Draws as the edit window does: the amplitude labels and guide lines, then
// peaks or sample lines by column.
class EditLikePane : public CQVTWaveEditor {
public:
    EditLikePane() { colourSet = 1; }
    BOOL DrawWaveform(CDC* dc) override
    {
        if (verticalZoom().level < 6)
            DrawVerticalRuler(dc);
        DrawGuideLines(dc);
        return DrawWaveformAdaptive(dc);
    }
};

inline juce::Colour ToColour(COLORREF c)
{
    return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline bool Same(juce::Colour a, juce::Colour b)
{
    return a.withAlpha(1.0f) == b.withAlpha(1.0f);
}

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousCache = AppPeakCache();
        AppPeakCache() = &cache;
        previousResponder = winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            boxesDuringPaint += painting ? 1 : 0;
            return IDOK;
        });
    }
    void TearDown() override
    {
        if (view && view->m_hWnd)
            view->DestroyWindow();
        view.reset();
        documents.clear();
        winui::SetMessageBoxResponder(previousResponder);
        AppPeakCache() = previousCache;
    }

    // Interleaved 16-bit samples into a source file of the work folder.
    std::string Source(const std::string& name, int channels, const std::vector<std::int16_t>& samples)
    {
        const std::string path = folders.Sources().file(name);
        WriteWave16(path, channels, samples);
        return path;
    }

    WaveDocument& Document(const std::string& path, int channels, std::int64_t frames)
    {
        documents.push_back(std::make_unique<WaveDocument>(path.c_str(), 0, 44100, 16, channels));
        WaveDocument& doc = *documents.back();
        EXPECT_TRUE(doc.AppendFileRange(path.c_str(), frames, 44100, 0, frames, 16, channels == 2 ? 2 : 0, false,
                                        nullptr));
        return doc;
    }

    // A pane of the size over the document at F frames per pixel from frame 0.
    void Show(WaveDocument& doc, double framesPerPixel, int width = 800, int height = 400)
    {
        view = MakePane();
        view->SetFrame(&frame);
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
        view->AttachDocument(&doc);
        view->SetFramesPerPixel(framesPerPixel);
        view->SetCursorFrame(INT64_C(1) << 60); // out of sight
        view->UpdateHorizontalScrollRange();
        view->ScrollToFrame(0, FALSE);
        view->Invalidate(FALSE);
    }

    virtual std::unique_ptr<CQVTWaveEditor> MakePane() { return std::make_unique<CQVTWaveEditor>(); }

    juce::Image Render()
    {
        painting = true;
        juce::Image image = winui::RenderWindow(view->m_hWnd);
        painting = false;
        return image;
    }

    // The first and one past the last row of the column painted in the colour, within rows top .. bottom.
    static bool ColumnExtent(const juce::Image& image, int x, int top, int bottom, juce::Colour colour, int* first,
                             int* end)
    {
        *first = -1;
        for (int y = top; y < bottom; ++y)
            if (Same(image.getPixelAt(x, y), colour)) {
                if (*first < 0)
                    *first = y;
                *end = y + 1;
            }
        return *first >= 0;
    }

    WorkFolderFixture folders;
    PeakCache cache;
    PeakCache* previousCache = nullptr;
    winui::MessageBoxResponder previousResponder;
    std::vector<std::unique_ptr<WaveDocument>> documents;
    TestFrame frame;
    std::unique_ptr<CQVTWaveEditor> view;
    std::vector<std::string> boxes;
    int boxesDuringPaint = 0;
    bool painting = false;
};

inline std::vector<std::int16_t> Sine(std::int64_t frames, double period, double amplitude)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * static_cast<double>(i) / period)));
    return s;
}

inline std::string OutputPath(const std::string& name)
{
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    return std::string(QA_TEST_OUTPUT_DIR) + "/" + name;
}
