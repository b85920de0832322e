// The spectrum grid: which frequency and level lines it draws where, the
// label texts, the zero line, the unit captions kept clear of the labels,
// and the pixel-to-bin mapping of the restoration layers. Lines are found
// on the rendered display's pixels.
#include "RenderOnce.h"
#include "builtin/gui/Display2D.h"
#include "builtin/gui/SpectrumDisplayGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

constexpr juce::uint32 kLine = 0xffffffff;
constexpr juce::uint32 kZero = 0xffff0000;

struct Grid : testing::Test {
    Grid(float xMin, float xMax, float yMin, float yMax, int type)
        : display(xMin, xMax, yMin, yMax, 60000)
    {
        display.setSize(400, 120);
        grid.setColour(SpectrumDisplayGrid::kGridColourId, juce::Colour(kLine));
        grid.setColour(SpectrumDisplayGrid::kZeroLineColourId, juce::Colour(kZero));
        grid.setColour(SpectrumDisplayGrid::kLabelColourId, juce::Colour(0xff00ff00));
        display.SetGrid(&grid);
        display.SetMargins(10, 30, 40, 20);
        display.SetXScaleType(type);
        display.RequestBackgroundRedraw();
    }
    Grid() : Grid(20, 22000, -144, 0, DisplayScale::kLogarithmic) {}
    ~Grid() override { display.Stop(); }

    juce::Image Render()
    {
        return RenderOnce(display);
    }
    // Columns of the plot whose middle row is a grid line.
    std::set<int> VerticalLines(const juce::Image& image)
    {
        std::set<int> xs;
        for (int x = 41; x < 380; ++x)
            if (image.getPixelAt(x, 10 + 33).getARGB() == kLine && image.getPixelAt(x, 10 + 37).getARGB() == kLine)
                xs.insert(x - 40);
        return xs;
    }
    std::set<int> HorizontalLines(const juce::Image& image)
    {
        std::set<int> ys;
        for (int y = 11; y < 90; ++y)
            if (image.getPixelAt(40 + 101, y).getARGB() == kLine && image.getPixelAt(40 + 203, y).getARGB() == kLine &&
                image.getPixelAt(40 + 307, y).getARGB() == kLine)
                ys.insert(y - 10);
        return ys;
    }
    int LogX(float f)
    {
        return static_cast<int>((std::log10(f) - display.XScale().logVisibleMin) * grid.PixelsPerDecade());
    }

    Display2D display;
    SpectrumDisplayGrid grid;
};

TEST_F(Grid, LogAxisFrom20HzDrawsEveryMultipleFrom30HzTo20kHz)
{
    const auto lines = VerticalLines(Render());
    std::set<int> expected;
    for (float decade : {10.0f, 100.0f, 1000.0f, 10000.0f})
        for (int m = 1; m <= 9; ++m) {
            const float f = static_cast<float>(m) * decade;
            if (f >= 30 && f <= 20000)
                expected.insert(LogX(f));
        }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(expected.count(LogX(20)), 0u) << "20 Hz lies within 5 % of the low end";
}

struct LinearGrid : Grid {
    LinearGrid() : Grid(0, 22050, -20, 20, DisplayScale::kLinear) {}
};

TEST_F(LinearGrid, LinearAxisStepsBy2000AndDrawsTheZeroLine)
{
    const auto image = Render();
    const auto lines = VerticalLines(image);
    std::set<int> expected;
    for (int v = 2000; v < 22050; v += 2000)
        expected.insert(static_cast<int>(static_cast<float>(v) * grid.PixelsPerXUnit()));
    EXPECT_EQ(lines, expected) << "2K to 22K; the line at 0 lies on the frame";
    EXPECT_EQ(expected.size(), 11u);
    // Plot height 80 over 40 dB: 0.5 units per pixel, step 10.
    const auto rows = HorizontalLines(image);
    EXPECT_EQ(rows, (std::set<int>{20, 60}));
    EXPECT_EQ(image.getPixelAt(40 + 201, 10 + 40).getARGB(), kZero) << "the zero line over the 0 dB line";
}

TEST_F(Grid, LevelRangeOf144dBOver80PixelsStepsBy20WithoutAZeroLine)
{
    const auto image = Render();
    const auto rows = HorizontalLines(image);
    std::set<int> expected;
    for (int g = -140; g < 0; g += 20)
        expected.insert(80 - static_cast<int>((static_cast<float>(g) + 144.0f) * grid.PixelsPerYUnit()));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(expected, (std::set<int>{78, 67, 56, 45, 34, 23, 12})) << "0 dB lies on the top frame";
    for (int y = 11; y < 90; ++y)
        ASSERT_NE(image.getPixelAt(241, y).getARGB(), kZero);
}

TEST(SpectrumDisplayGrid, FormatsFrequencies)
{
    const std::pair<double, const char*> cases[] = {{20, "20"},   {200, "200"},   {1000, "1K"},  {2000, "2K"},
                                                    {2500, "2.5K"}, {20000, "20K"}, {22000, "22K"}, {3e6, "3M"}};
    for (auto [value, text] : cases)
        EXPECT_EQ(SpectrumDisplayGrid::FormatFrequency(value, 0), text) << value;
    EXPECT_EQ(SpectrumDisplayGrid::FormatFrequency(0.2, 1), "0.2");
    EXPECT_EQ(SpectrumDisplayGrid::FormatFrequency(0.25, -2), "0.25");
}

TEST_F(Grid, CaptionsStayClearOfTheLabels)
{
    grid.SetXUnitText("Hz", 5, 5);
    grid.SetYUnitText("dB", 14, 6);
    auto image = Render();
    int captionPixels = 0;
    for (int y = 106; y < 120; ++y)
        for (int x = 0; x < 20; ++x)
            captionPixels += image.getPixelAt(x, y).getGreen() > 128 ? 1 : 0;
    EXPECT_GT(captionPixels, 0) << "room left of the first frequency label";
    EXPECT_LT(grid.LeftmostXLabel(), 400);

    grid.SetXUnitText("Hz", 60, 5);
    image = Render();
    captionPixels = 0;
    for (int y = 106; y < 120; ++y)
        for (int x = 60; x < 80; ++x)
            captionPixels += image.getPixelAt(x, y).getGreen() > 128 && image.getPixelAt(x, y).getRed() == 0 ? 1 : 0;
    const bool clear = grid.LeftmostXLabel() - 2 > 60 + juce::Font(12.0f).getStringWidth("Hz");
    EXPECT_EQ(captionPixels > 0, clear);
}

// The de-noiser's graph: three decades over some 260 pixels, where 400 and
// 600 Hz lie 15 pixels apart. Each run of inked label columns (glyph gaps
// merged) must be one label, never two run together.
TEST(SpectrumDisplayGrid, FrequencyLabelsOfANarrowPlotNeverRunIntoEachOther)
{
    Display2D display(20, 22000, -144, 0, 60000);
    display.setSize(277, 77);
    SpectrumDisplayGrid grid;
    grid.setColour(SpectrumDisplayGrid::kGridColourId, juce::Colour(kLine));
    grid.setColour(SpectrumDisplayGrid::kLabelColourId, juce::Colour(0xff00ff00));
    display.SetGrid(&grid);
    display.SetMargins(12, 12, 5, 23);
    display.SetXScaleType(DisplayScale::kLogarithmic);
    display.RequestBackgroundRedraw();
    const juce::Image image = RenderOnce(display);
    display.Stop();
    std::vector<bool> inked(static_cast<std::size_t>(image.getWidth()), false);
    for (int x = 0; x < image.getWidth(); ++x)
        for (int y = 77 - 23 + 1; y < 77; ++y) {
            const juce::Colour c = image.getPixelAt(x, y);
            if (c.getGreen() > 128 && c.getRed() < 64 && c.getBlue() < 64)
                inked[static_cast<std::size_t>(x)] = true;
        }
    std::vector<int> runs;
    int start = -1, gap = 0;
    for (int x = 0; x <= image.getWidth(); ++x) {
        const bool on = x < image.getWidth() && inked[static_cast<std::size_t>(x)];
        if (on) {
            if (start < 0)
                start = x;
            gap = 0;
        } else if (start >= 0 && ++gap >= 3) {
            runs.push_back(x - gap + 1 - start);
            start = -1;
        }
    }
    const int widest = juce::Font(12.0f).getStringWidth("10K") + 2;
    EXPECT_GE(runs.size(), 6u) << "the labels are still there";
    for (int width : runs)
        EXPECT_LE(width, widest) << "two labels run together";
}

TEST(RestoreGraphicalComponentBase, MapsAPixelColumnToItsBin)
{
    Display2D display(0, 22050, -144, 0, 60000);
    display.setSize(441, 100);
    RestoreGraphicalComponentBase layer(1024);
    display.AddLayer(&layer);
    const float x = display.XScale().ValueToPosition(11025);
    EXPECT_EQ(layer.PixelToBin(x), 512u);
    layer.SetSampleRate(0);
    EXPECT_EQ(layer.PixelToBin(x), 0u);
    display.Stop();
    display.RemoveLayer(&layer);
}

} // namespace
