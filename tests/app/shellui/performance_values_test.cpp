// The performance monitor's two numbers, drawn in the program's own font in
// English and Japanese, stay inside the face's value box, each in its half.
#include "AppFixture.h"

#include "shellui/PerformanceWnd.h"
#include "winui/Resources.h"

#include "resource_bars.h"

#include <filesystem>

namespace {

class PerformanceValuesTest : public AppFixture, public ::testing::WithParamInterface<LANGID> {
protected:
    void SetUp() override
    {
        previousLanguage_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam());
        AppFixture::SetUp();
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        SetThreadUILanguage(previousLanguage_);
    }

private:
    LANGID previousLanguage_ = 0;
};

// The value box of the face bitmap, and the rows of its two numbers.
constexpr int kBoxLeft = 183, kBoxTop = 7, kBoxRight = 213, kBoxBottom = 39, kBoxMiddle = 23;
// The bars end left of the box; everything from here right is the box and its surround.
constexpr int kRightPartLeft = 176;

bool Inked(const juce::Image& image, const juce::Image& face, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.getPixelAt(x, y) != face.getPixelAt(x, y))
                return true;
    return false;
}

TEST_P(PerformanceValuesTest, BothNumbersStayInsideTheValueBoxEachInItsRow)
{
    ASSERT_TRUE(Start());
    ShowPerformanceMonitor();
    CQVTPerformanceWnd* window = GetPerformanceWnd();
    ASSERT_NE(window, nullptr);
    window->UpdateWindow();
    // The widest numbers both: processing and buffers at 100.
    window->DrawValues(100 * 256 + 100);
    const juce::Image image = winui::RenderWindow(window->m_hWnd);
    const winui::res::Entry* skin = winui::res::FindResource(2, IDB_PERFORMANCE);
    ASSERT_NE(skin, nullptr);
    const juce::Image face = juce::ImageFileFormat::loadFrom(skin->data, skin->count);
    ASSERT_TRUE(image.isValid() && face.isValid());
    const std::string language = PRIMARYLANGID(GetParam()) == LANG_JAPANESE ? "ja" : "en";
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/performance_values_" + language + ".png");

    // Nothing drawn outside the box, right of the bars.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = kRightPartLeft; x < image.getWidth(); ++x) {
            const bool inBox = x >= kBoxLeft && x < kBoxRight && y >= kBoxTop && y < kBoxBottom;
            if (!inBox && image.getPixelAt(x, y) != face.getPixelAt(x, y)) {
                ADD_FAILURE() << language << ": a number spills out of the value box at " << x << "," << y;
                return;
            }
        }
    // Each number in its own row of the box.
    EXPECT_TRUE(Inked(image, face, kBoxLeft, kBoxTop, kBoxRight, kBoxMiddle)) << language << ": no first number";
    EXPECT_TRUE(Inked(image, face, kBoxLeft, kBoxMiddle, kBoxRight, kBoxBottom)) << language << ": no second number";
}

INSTANTIATE_TEST_SUITE_P(Languages, PerformanceValuesTest,
                         ::testing::Values(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                           MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
                         [](const ::testing::TestParamInfo<LANGID>& info) {
                             return std::string(PRIMARYLANGID(info.param) == LANG_JAPANESE ? "Japanese" : "English");
                         });

} // namespace
