// Cursors made from the system's monochrome planes: their pixels, hot spot
// and lifetime.
#include "UiTest.h"

#include "winui/CursorImage.h"

#include <array>
#include <cstdint>

namespace {

// One bit of a plane of rows of whole 16-bit words.
void SetBit(std::uint8_t* plane, int stride, int x, int y)
{
    plane[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

TEST(CursorImageTest, PlanesGiveBlackWhiteAndClearPixelsWithTheHotSpot)
{
    // 20 pixels wide: two words a row, so a row is 4 bytes.
    constexpr int kWidth = 20, kHeight = 3, kStride = 4;
    std::array<std::uint8_t, kStride * kHeight> andPlane{}, xorPlane{};
    andPlane.fill(0xFF);
    xorPlane.fill(0x00);
    // Row 0: black, white, clear, inverted; pixel 17 (second word) white.
    andPlane[0] = 0x3F; // pixels 0 and 1 drawn
    SetBit(xorPlane.data(), kStride, 1, 0);
    SetBit(xorPlane.data(), kStride, 3, 0);
    andPlane[2] &= static_cast<std::uint8_t>(~(0x80 >> 1)); // pixel 17
    SetBit(xorPlane.data(), kStride, 17, 0);
    // Row 2, pixel 19: black.
    andPlane[2 * kStride + 2] &= static_cast<std::uint8_t>(~(0x80 >> 3));

    const HCURSOR cursor = CreateCursor(nullptr, 17, 2, kWidth, kHeight, andPlane.data(), xorPlane.data());
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor, LoadCursor(nullptr, IDC_ARROW));
    ICONINFO info{TRUE, 0, 0, nullptr, nullptr};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 17u);
    EXPECT_EQ(info.yHotspot, 2u);

    const juce::Image image = winui::CursorImage(cursor);
    ASSERT_EQ(image.getWidth(), kWidth);
    ASSERT_EQ(image.getHeight(), kHeight);
    EXPECT_EQ(image.getPixelAt(0, 0), juce::Colours::black);
    EXPECT_EQ(image.getPixelAt(1, 0), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(2, 0).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(3, 0), juce::Colours::black); // inverting is drawn black
    EXPECT_EQ(image.getPixelAt(17, 0), juce::Colours::white);
    EXPECT_EQ(image.getPixelAt(19, 2), juce::Colours::black);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            drawn += image.getPixelAt(x, y).getAlpha() != 0;
    EXPECT_EQ(drawn, 5);

    const HCURSOR before = SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    SetCursor(before);
    // Two cursors, two handles; a destroyed one is gone.
    const HCURSOR other = CreateCursor(nullptr, 0, 0, kWidth, kHeight, andPlane.data(), xorPlane.data());
    EXPECT_NE(other, cursor);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(winui::CursorImage(cursor).isValid());
    EXPECT_TRUE(GetIconInfo(other, &info));
    DestroyCursor(other);
}

TEST(CursorImageTest, BadSizesHotSpotsAndStandardShapes)
{
    std::array<std::uint8_t, 4 * 32> planes{};
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 0, 16, planes.data(), planes.data()), nullptr);
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 300, 16, planes.data(), planes.data()), nullptr);
    EXPECT_EQ(CreateCursor(nullptr, 16, 0, 16, 16, planes.data(), planes.data()), nullptr);
    EXPECT_EQ(CreateCursor(nullptr, 0, -1, 16, 16, planes.data(), planes.data()), nullptr);
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 16, 16, nullptr, planes.data()), nullptr);
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(LoadCursor(nullptr, IDC_ARROW), &info));
    EXPECT_FALSE(winui::CursorImage(LoadCursor(nullptr, IDC_CROSS)).isValid());
    EXPECT_TRUE(DestroyCursor(LoadCursor(nullptr, IDC_ARROW)));
}

} // namespace
