// The picture control: where a picture goes in its client, which bytes it
// shows, and what it paints.
#include "ControlHost.h"
#include "TestPictures.h"

#include "shellui/MultiImageFormatStatic.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

namespace {

TEST(FitPictureRect, KeepsTheAspectRatioAndCentres)
{
    struct Case {
        CRect area;
        int width, height;
        CRect expected;
    };
    const Case cases[] = {
        {CRect(2, 2, 102, 102), 400, 200, CRect(2, 27, 102, 77)}, // wide: fitted to the width
        {CRect(2, 2, 102, 102), 100, 400, CRect(39, 2, 64, 102)}, // tall: fitted to the height
        {CRect(0, 0, 80, 40), 20, 10, CRect(0, 0, 80, 40)},       // same ratio: the whole area
        {CRect(0, 0, 100, 100), 3, 1, CRect(0, 33, 100, 66)},     // 33.3 rounds to 33, offset (100 - 33) / 2
    };
    for (const Case& c : cases) {
        const CRect fit = FitPictureRect(c.area, c.width, c.height);
        EXPECT_EQ(fit, c.expected) << c.width << "x" << c.height;
    }
}

class MultiImageStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new ControlHost; // deletes itself with its window
        ASSERT_TRUE(host->Build());
        ASSERT_TRUE(view.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 114, 114), host, 100));
    }
    void TearDown() override { host->DestroyWindow(); }

    ControlHost* host = nullptr;
    CQVTMultiImageFormatStatic view;
};

TEST_F(MultiImageStaticTest, APngIsHeldAndOtherBytesAreNot)
{
    const std::vector<unsigned char> png = MakePng(400, 200, juce::Colours::red);
    EXPECT_TRUE(view.SetImageData(png.data(), png.size()));
    EXPECT_EQ(view.GetImageSize(), CSize(400, 200));

    const std::vector<unsigned char> bmp = MakeBmp();
    EXPECT_FALSE(view.SetImageData(bmp.data(), bmp.size()));
    EXPECT_FALSE(view.HasImage());

    EXPECT_TRUE(view.SetImageData(png.data(), png.size()));
    EXPECT_FALSE(view.SetImageData(png.data(), 0)); // a length of 0 clears
    EXPECT_FALSE(view.HasImage());
}

TEST_F(MultiImageStaticTest, JpegGifAndTiffAreHeldAndDamagedPicturesAreRefused)
{
    const std::vector<unsigned char> jpeg = MakeJpeg(64, 32, juce::Colours::white);
    struct Case {
        std::vector<unsigned char> bytes;
        CSize size;
    };
    for (const Case& c : {Case{jpeg, CSize(64, 32)}, Case{RedGif(), CSize(4, 3)}, Case{GreenTiff(), CSize(3, 2)}}) {
        EXPECT_TRUE(view.SetImageData(c.bytes.data(), c.bytes.size())) << c.size.cx;
        EXPECT_EQ(view.GetImageSize(), c.size);
    }

    const std::vector<unsigned char> png = MakePng(64, 32, juce::Colours::white);
    const std::vector<unsigned char> gif = RedGif(), tiff = GreenTiff();
    const std::vector<std::vector<unsigned char>> damaged = {
        {png.begin(), png.begin() + static_cast<long>(png.size() / 2)},
        {jpeg.begin(), jpeg.begin() + 40},
        {gif.begin(), gif.begin() + 20},
        {tiff.begin(), tiff.begin() + 40},
        {0x89, 'P', 'N', 'G', 1, 2, 3},
    };
    for (const auto& bytes : damaged) {
        EXPECT_FALSE(view.SetImageData(bytes.data(), bytes.size())) << bytes.size();
        EXPECT_FALSE(view.HasImage());
    }
}

TEST_F(MultiImageStaticTest, TheWidePictureIsDrawnFramedInTheMiddleBand)
{
    const std::vector<unsigned char> png = MakePng(400, 200, juce::Colours::red);
    ASSERT_TRUE(view.SetImageData(png.data(), png.size()));
    const juce::Image image = winui::RenderWindow(view.m_hWnd);
    EXPECT_EQ(view.GetPaintRect(), CRect(2, 27, 102, 77));
    EXPECT_EQ(image.getPixelAt(50, 50).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ(image.getPixelAt(50, 26).getARGB(), juce::Colours::white.getARGB()); // the inner frame line
    EXPECT_EQ(image.getPixelAt(50, 25).getARGB(), juce::Colours::black.getARGB()); // the outer one
    EXPECT_NE(image.getPixelAt(50, 15).getARGB(), juce::Colours::red.getARGB());   // above the band
}

} // namespace
