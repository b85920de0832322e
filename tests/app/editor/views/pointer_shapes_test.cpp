// The panes' own pointer shapes: each a picture of black and white with its
// hot spot on the picture, made once.
#include "editorviews/PointerShapes.h"
#include "winui/CursorImage.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(PointerShapesTest, EachShapeIsDrawnWithItsHotSpot)
{
    struct Case {
        EditorPointer id;
        DWORD hotX, hotY;
    };
    // Mark and hand in the palm, the lane pointers on the beam, the
    // magnifiers in the lens, the pen at its tip.
    const Case cases[] = {{kPointerGrab, 8, 8},         {kPointerLeftLane, 3, 7},     {kPointerRightLane, 3, 7},
                          {kPointerVerticalZoom, 5, 5}, {kPointerZoomIn, 5, 5},       {kPointerEnvelopeInput, 0, 13},
                          {kPointerZoomOut, 5, 5}};
    juce::Image previous;
    // All of them side by side on grey, for a look.
    juce::Image sheet(juce::Image::ARGB, 34 * 7, 34, true);
    juce::Graphics g(sheet);
    g.fillAll(juce::Colours::grey);
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        const HCURSOR cursor = LoadEditorPointer(c.id);
        ASSERT_NE(cursor, ::LoadCursor(nullptr, IDC_ARROW));
        EXPECT_EQ(LoadEditorPointer(c.id), cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, c.hotX);
        EXPECT_EQ(info.yHotspot, c.hotY);
        const juce::Image image = winui::CursorImage(cursor);
        ASSERT_EQ(image.getWidth(), 32);
        ASSERT_EQ(image.getHeight(), 32);
        EXPECT_EQ(image.getPixelAt(static_cast<int>(c.hotX), static_cast<int>(c.hotY)).getAlpha(), 255);
        int black = 0, white = 0, clear = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const juce::Colour p = image.getPixelAt(x, y);
                clear += p.getAlpha() == 0;
                black += p == juce::Colours::black;
                white += p == juce::Colours::white;
            }
        EXPECT_EQ(black + white + clear, 32 * 32);
        EXPECT_GT(black, 10);
        EXPECT_GT(white, 5);
        EXPECT_GT(clear, 32 * 32 / 2);
        // No two shapes alike.
        if (previous.isValid()) {
            bool differs = false;
            for (int y = 0; y < 32 && !differs; ++y)
                for (int x = 0; x < 32 && !differs; ++x)
                    differs = image.getPixelAt(x, y) != previous.getPixelAt(x, y);
            EXPECT_TRUE(differs);
        }
        previous = image;
        g.drawImageAt(image, 34 * column++ + 1, 1);
    }
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(sheet.rescaled(sheet.getWidth() * 4, sheet.getHeight() * 4,
                                                     juce::Graphics::lowResamplingQuality),
                                      std::string(QA_TEST_OUTPUT_DIR) + "/pointer_shapes.png"));
}
