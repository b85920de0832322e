// Remove Scratch Noise in the running program: the dialog's levels and play
// time kept in the settings, short selections refused, the preview played
// from a file of the first seconds, and Apply spliced over the selection as
// one undo step that undo takes back bit for bit.
#include "ProcessFixture.h"

#include "editorviews/WaveEditorView.h"
#include "resource_effectpanels.h"
#include "resource_mainframe.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr int kRate = 44100;

// A stereo tone at a quarter of full scale with a click every 0.1 s.
std::vector<std::int16_t> ClickedTone(int frames, bool clicks = true)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double clean = 8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / kRate);
        const double click = clicks && i % 4410 == 2000 ? 16000.0 : 0.0;
        s[2 * i] = static_cast<std::int16_t>(std::lround(clean + click));
        s[2 * i + 1] = static_cast<std::int16_t>(std::lround(clean - click));
    }
    return s;
}

// Error energy against the clean tone over frames from .. to, in dB of the tone's energy.
double ErrorDb(const std::vector<std::int16_t>& s, int from, int to)
{
    const std::vector<std::int16_t> clean = ClickedTone(to, false);
    double e = 0, r = 0;
    for (std::size_t i = 2 * static_cast<std::size_t>(from); i < 2 * static_cast<std::size_t>(to); ++i) {
        const double d = static_cast<double>(s[i]) - clean[i];
        e += d * d;
        r += static_cast<double>(clean[i]) * clean[i];
    }
    return 10.0 * std::log10(e / r);
}

int SliderPos(CDialog& d, int id)
{
    return static_cast<int>(d.SendDlgItemMessage(id, TBM_GETPOS));
}

// As a user's drag leaves it: the position, then the end of the track.
void MoveSlider(CDialog& d, int id, int position)
{
    d.SendDlgItemMessage(id, TBM_SETPOS, TRUE, position);
    d.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(d.GetDlgItem(id)->m_hWnd));
}

bool Enabled(CDialog& d, int id)
{
    return d.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

class ScratchNoiseTest : public ProcessTest {
protected:
    // The work files the dialog left in the work folder.
    std::vector<std::string> WorkFiles() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(work_.path()))
            if (entry.path().filename().string().rfind("QR_", 0) == 0)
                found.push_back(entry.path().string());
        return found;
    }
    static std::int64_t FramesOf(const std::string& path)
    {
        std::uint32_t rate = 0;
        std::uint16_t channels = 0, bits = 0;
        std::int64_t frames = 0, offset = 0;
        return GetWaveFileFormat(path.c_str(), &rate, &channels, &bits, &frames, &offset) == 2 ? frames : -1;
    }
};

TEST_F(ScratchNoiseTest, ApplySplicesTheFilteredSelectionAsOneUndoStepThatUndoTakesBack)
{
    const int frames = 12 * kRate;
    const std::vector<std::int16_t> original = ClickedTone(frames);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    const int start = kRate, end = frames - kRate / 2;
    editor->SetSelection(start, end);
    const int undoBefore = editor->Model().Undo().GetUndoCount();
    CommandWithDialog(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE, [](CDialog& d) {
        // Nothing stored yet: the defaults.
        EXPECT_EQ(SliderPos(d, IDC_SCRATCH_THRESHOLD), 6);
        EXPECT_EQ(SliderPos(d, IDC_SCRATCH_DEPTH), 40 - 25);
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_THRESHOLD_TEXT), "6");
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_DEPTH_TEXT), "25");
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_PLAY_TIME), "10");
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SCRATCH_MULTIPLE));
        EXPECT_FALSE(Enabled(d, IDC_SCRATCH_STOP));
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_APPLY, 0);
        EXPECT_FALSE(::IsWindow(d.m_hWnd) && d.IsWindowVisible()) << "Apply leaves the dialog open";
    });
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    const std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
    ASSERT_EQ(after.size(), original.size());
    for (std::size_t i = 0; i < 2u * start; ++i)
        ASSERT_EQ(after[i], original[i]) << "before the selection, sample " << i;
    for (std::size_t i = 2u * end; i < after.size(); ++i)
        ASSERT_EQ(after[i], original[i]) << "after the selection, sample " << i;
    // The clicks inside the selection are much weaker, and the tone stays in place.
    const double before = ErrorDb(original, start + 2000, end - 2000);
    const double filtered = ErrorDb(after, start + 2000, end - 2000);
    EXPECT_LT(filtered, before - 8.0) << before << " dB -> " << filtered << " dB";
    EXPECT_TRUE(editor->Model().modified);
    EXPECT_EQ(editor->Model().Undo().GetUndoCount(), undoBefore + 1);
    char text[256] = {};
    editor->Model().Undo().GetUndoText(0, text, sizeof text);
    EXPECT_STREQ(text, "Remove Scratch Noise");

    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
    Command(editor, IDM_EDIT_REDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), after);
}

TEST_F(ScratchNoiseTest, TheLevelsAndPlayTimeAreKeptAndShortSelectionsRefused)
{
    WriteIntSetting("Settings", "ScratchFilterLevel", 12, kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "ScratchFilterDepth", 30, kSettingsFileName, TRUE);
    WriteIntSetting("Settings", "ScratchFilterPlayTime", 25, kSettingsFileName, TRUE);
    const std::vector<std::int16_t> original = ClickedTone(11 * kRate);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    const int undoBefore = editor->Model().Undo().GetUndoCount();
    // 9.9 seconds: refused before anything is computed, the dialog stays.
    editor->SetSelection(0, 10 * kRate - kRate / 10);
    CommandWithDialog(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE, [](CDialog& d) {
        EXPECT_EQ(SliderPos(d, IDC_SCRATCH_THRESHOLD), 12);
        EXPECT_EQ(SliderPos(d, IDC_SCRATCH_DEPTH), 10);
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_DEPTH_TEXT), "30");
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_PLAY_TIME), "25");
        d.CheckDlgButton(IDC_SCRATCH_MULTIPLE, BST_CHECKED);
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_APPLY, 0);
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_EQ(DialogText(d, IDCANCEL), "Close");
        EXPECT_TRUE(Enabled(d, IDC_SCRATCH_APPLY));
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_PLAY, 0);
        EXPECT_FALSE(Enabled(d, IDC_SCRATCH_STOP));
        // The depth slider runs the other way: its top is 0 dB.
        MoveSlider(d, IDC_SCRATCH_THRESHOLD, 20);
        MoveSlider(d, IDC_SCRATCH_DEPTH, 40);
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_THRESHOLD_TEXT), "20");
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_DEPTH_TEXT), "0");
        d.SendDlgItemMessage(IDC_SCRATCH_PLAY_TIME_SPIN, UDM_SETPOS32, 0, 60);
    });
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Files under 10 seconds will not be filtered.",
                                                "Files under 10 seconds will not be filtered."}));
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
    EXPECT_EQ(editor->Model().Undo().GetUndoCount(), undoBefore);
    EXPECT_EQ(ReadIntSetting("Settings", "ScratchFilterLevel", -1, kSettingsFileName, TRUE), 20);
    EXPECT_EQ(ReadIntSetting("Settings", "ScratchFilterDepth", -1, kSettingsFileName, TRUE), 0);
    EXPECT_EQ(ReadIntSetting("Settings", "ScratchFilterPlayTime", -1, kSettingsFileName, TRUE), 60);
    // "Multiple processing" is off at every opening.
    CommandWithDialog(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE,
                      [](CDialog& d) { EXPECT_FALSE(d.IsDlgButtonChecked(IDC_SCRATCH_MULTIPLE)); });
    EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ScratchNoiseTest, PlayPreviewsAFileOfTheFirstSecondsUntilStopped)
{
    const std::vector<std::int16_t> original = ClickedTone(12 * kRate);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(kRate / 2, 12 * kRate);
    std::vector<std::string> previews;
    CommandWithDialog(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE, [&](CDialog& d) {
        // A 60-second preview of an 11.5-second selection plays 11.5 seconds.
        d.SendDlgItemMessage(IDC_SCRATCH_PLAY_TIME_SPIN, UDM_SETPOS32, 0, 60);
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_PLAY, 0);
        previews = WorkFiles();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(FramesOf(previews[0]), 12 * kRate - kRate / 2);
        EXPECT_EQ(DialogText(d, IDC_SCRATCH_STAGE), "Playing");
        EXPECT_TRUE(Enabled(d, IDC_SCRATCH_STOP));
        for (int id : {IDC_SCRATCH_PLAY, IDC_SCRATCH_APPLY, IDC_SCRATCH_THRESHOLD, IDC_SCRATCH_DEPTH,
                       IDC_SCRATCH_MULTIPLE, IDCANCEL})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // Closing is ignored while the preview plays.
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(d.IsWindowVisible());
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_STOP, 0);
        EXPECT_TRUE(Enabled(d, IDC_SCRATCH_PLAY));
        EXPECT_FALSE(Enabled(d, IDC_SCRATCH_STOP));
        // Played again unchanged, the same file serves; a new level drops it.
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_PLAY, 0);
        EXPECT_EQ(WorkFiles(), previews);
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_STOP, 0);
        MoveSlider(d, IDC_SCRATCH_THRESHOLD, 3);
        EXPECT_TRUE(WorkFiles().empty());
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_PLAY, 0);
        EXPECT_EQ(WorkFiles().size(), 1u);
        d.SendMessage(WM_COMMAND, IDC_SCRATCH_STOP, 0);
    });
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    // Closed, the dialog leaves no preview behind and the document as it was.
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
}

} // namespace

namespace {

class ScratchDialogLayoutTest : public ScratchNoiseTest, public ::testing::WithParamInterface<LANGID> {
protected:
    void SetUp() override
    {
        previous_ = GetUserDefaultUILanguage();
        SetThreadUILanguage(GetParam());
        ScratchNoiseTest::SetUp();
    }
    void TearDown() override
    {
        ScratchNoiseTest::TearDown();
        SetThreadUILanguage(previous_);
    }

private:
    LANGID previous_ = 0;
};

TEST_P(ScratchDialogLayoutTest, EveryTextFitsItsControl)
{
    CQVTWaveEditFrame* editor = StartWith(ClickedTone(kRate), 2);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(0, kRate);
    const std::string caption = GetParam() == 1041 ? "スクラッチノイズ除去" : "Remove Scratch Noise";
    CommandWithDialog(editor, IDM_PROCESS_REMOVE_SCRATCH_NOISE, [&](CDialog& d) {
        std::string shown;
        d.GetWindowText(shown);
        EXPECT_EQ(shown, caption);
        d.SetDlgItemText(IDC_SCRATCH_STAGE, winui::LoadResourceString(IDS_SCRATCH_STAGE_FIRST + 13).c_str());
        d.SetDlgItemText(IDC_SCRATCH_PASS, "Left/MONO Channel : 5/5");
        ExpectTextsFit(d, "scratch_filter");
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, ScratchDialogLayoutTest, ::testing::Values(LANGID{1033}, LANGID{1041}),
                         [](const auto& info) { return info.param == 1041 ? "Japanese" : "English"; });

} // namespace
