// The main frame as the program starts it, in English and in Japanese,
// rendered to PNG files under the test output folder.
#include "AppFixture.h"

#include <filesystem>

namespace {

struct ScreenshotCase {
    const char* name;
    LANGID language;
    const char* file;
};

void PrintTo(const ScreenshotCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppScreenshotTest : public AppFixture, public ::testing::WithParamInterface<ScreenshotCase> {
protected:
    void SetUp() override
    {
        previousLanguage_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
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

// Distinct colours in a coarse grid: a blank or one-colour image has one.
int DistinctColours(const juce::Image& image)
{
    std::vector<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7) {
            const juce::uint32 argb = image.getPixelAt(x, y).getARGB();
            if (std::find(seen.begin(), seen.end(), argb) == seen.end())
                seen.push_back(argb);
        }
    return static_cast<int>(seen.size());
}

TEST_P(AppScreenshotTest, TheMainFrameRendersInTheUiLanguage)
{
    const bool japanese = GetParam().language == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app_->IsJapaneseUi() != FALSE, japanese);
    // Recording over existing audio is off by default for the Japanese UI only.
    EXPECT_EQ(app_->GetStartupSettings().OverRec, japanese ? 0 : 1);

    const juce::Image image = winui::RenderWindow(GetMainFrameHwnd());
    ASSERT_TRUE(image.isValid());
    EXPECT_GT(image.getWidth(), 200);
    EXPECT_GT(image.getHeight(), 200);
    EXPECT_GT(DistinctColours(image), 3);
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Languages, AppScreenshotTest,
                         ::testing::Values(ScreenshotCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                          "main_frame_en.png"},
                                           ScreenshotCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                          "main_frame_ja.png"}),
                         [](const ::testing::TestParamInfo<ScreenshotCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
