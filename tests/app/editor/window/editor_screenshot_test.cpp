// The program's frame with a wave editor open on a tone and a stretch of it
// selected, in English and in Japanese, rendered to PNG files under the test
// output folder; the close question speaks the UI language.
#include "EditorFrameFixture.h"

#include "editorviews/WaveColours.h"
#include "resource_mainframe.h"
#include "winui/Session.h"

#include <filesystem>

namespace {

struct LanguageCase {
    const char* name;
    LANGID language;
    const char* file;
    const char* question; // a piece of the close question
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditorScreenshotTest : public EditorFrameTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam().language);
        EditorFrameTest::SetUp();
    }
    void TearDown() override
    {
        EditorFrameTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_P(EditorScreenshotTest, TheEditorShowsTheWaveformAndItsSelection)
{
    CQVTWaveEditFrame* editor = Open(source);
    ASSERT_NE(editor, nullptr);
    editor->MoveWindow(0, 0, 900, 520);
    winui::PumpPendingMessages();
    CQVTWaveEditWnd* view = editor->EditView();
    const RECT wave = view->layout().wave;
    Drag(view, wave.left + 100, wave.left + 300, (wave.top + wave.bottom) / 2);
    ASSERT_TRUE(editor->HasSelection());

    const juce::Image edit = winui::RenderWindow(view->m_hWnd);
    const COLORREF lane = PaneColour(view->colourSet, WaveColour::LeftWave);
    const COLORREF inverted = RGB(255 - GetRValue(lane), 255 - GetGValue(lane), 255 - GetBValue(lane));
    EXPECT_GT(CountColour(edit, lane), 1000);
    EXPECT_GT(CountColour(edit, inverted), 1000); // the waveform under the selection

    const juce::Image image = winui::RenderWindow(GetMainFrameHwnd());
    ASSERT_TRUE(image.isValid());
    std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
    EXPECT_TRUE(winui::SaveImageAsPng(image, std::string(QA_TEST_OUTPUT_DIR) + "/" + GetParam().file));

    Command(editor, IDM_EDIT_CUT);
    answer = IDNO;
    boxes.clear();
    editor->SendMessage(WM_CLOSE);
    winui::PumpPendingMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(GetParam().question), std::string::npos) << boxes[0];
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorScreenshotTest,
                         ::testing::Values(LanguageCase{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                                        "wave_editor_en.png", "Do you want to save the changes"},
                                           LanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                                        "wave_editor_ja.png", "への変更を保存しますか"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
