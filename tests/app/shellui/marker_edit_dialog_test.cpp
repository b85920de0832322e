// The marker edit dialog: the position shown as minutes, seconds,
// milliseconds and samples kept in step, the limits OK enforces, the layout
// by type, several markers at once, and the chapter's picture and texts.
#include "OptionsFixture.h"
#include "ScriptedDialog.h"
#include "TempDir.h"
#include "TestPictures.h"

#include "shellui/MarkerEditDialog.h"
#include "winui/FileDialog.h"

#include "resource_marker_edit.h"

#include <fstream>
#include <functional>

namespace {

// The dialog, worked by a script once it shows.
class ScriptedMarkerDialog : public CQVTWaveMarkEditDlg {
public:
    using CQVTWaveMarkEditDlg::CQVTWaveMarkEditDlg;
    static constexpr UINT kRun = WM_APP + 9;
    std::function<void(CQVTWaveMarkEditDlg&)> script;

    BOOL OnInitDialog() override
    {
        CQVTWaveMarkEditDlg::OnInitDialog();
        PostMessage(kRun);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return CQVTWaveMarkEditDlg::WindowProc(message, wParam, lParam);
        script(*this);
        if (m_hWnd && IsWindowVisible()) // refused or not ended: cancel
            SendMessage(WM_COMMAND, IDCANCEL);
        return 0;
    }
};

std::string Text(CWnd& dialog, int id)
{
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text;
}

void Click(CWnd& dialog, int id)
{
    dialog.GetDlgItem(id)->SendMessage(BM_CLICK);
}

int ButtonTop(CWnd& dialog, int id)
{
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r.top;
}

class MarkerEditDialogTest : public OptionsFixture {
protected:
    struct Opened {
        std::string minutes, seconds, ms, samples;
    };
    // The dialog for a marker at position, with the document's length and rate.
    INT_PTR Run(ScriptedMarkerDialog& dialog, std::function<void(CQVTWaveMarkEditDlg&)> script)
    {
        dialog.script = std::move(script);
        return dialog.DoModal();
    }
    static Opened Fields(CWnd& d)
    {
        return {Text(d, IDC_MARKEDIT_MINUTES), Text(d, IDC_MARKEDIT_SECONDS), Text(d, IDC_MARKEDIT_MS),
                Text(d, IDC_MARKEDIT_SAMPLES)};
    }
    CMarkerImageRef none;
};

TEST_F(MarkerEditDialogTest, ThePositionShowsInTimeAndSamplesAndEachEditMovesTheOthers)
{
    ScriptedMarkerDialog dialog(66150, "", 0, 10'000'000, 44100, "", "", none, nullptr);
    Opened opened, afterMinutes, afterSamples;
    ASSERT_EQ(Run(dialog,
                  [&](CQVTWaveMarkEditDlg& d) {
                      opened = Fields(d);
                      d.SetDlgItemText(IDC_MARKEDIT_MINUTES, "2");
                      afterMinutes = Fields(d);
                      d.SetDlgItemText(IDC_MARKEDIT_SAMPLES, "2690100"); // 61 s at 44100 Hz
                      afterSamples = Fields(d);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(opened.minutes, "0");
    EXPECT_EQ(opened.seconds, "1");
    EXPECT_EQ(opened.ms, "500");
    EXPECT_EQ(opened.samples, "66150");
    EXPECT_EQ(afterMinutes.samples, std::to_string(static_cast<std::int64_t>(121.5 * 44100)));
    EXPECT_EQ(afterSamples.minutes, "1");
    EXPECT_EQ(afterSamples.seconds, "1");
    EXPECT_EQ(afterSamples.ms, "0");
    EXPECT_EQ(dialog.GetPosition(), 2690100);
}

TEST_F(MarkerEditDialogTest, TypingMinutesAt48kHzSetsTheSamplesFromTheWholeTime)
{
    ScriptedMarkerDialog dialog(72000, "", 0, 100'000'000, 48000, "", "", none, nullptr); // 1.5 s
    std::string samples;
    Run(dialog, [&](CQVTWaveMarkEditDlg& d) {
        d.SetDlgItemText(IDC_MARKEDIT_MINUTES, "2");
        samples = Text(d, IDC_MARKEDIT_SAMPLES);
    });
    EXPECT_EQ(samples, std::to_string(static_cast<std::int64_t>(121.5 * 48000)));
}

TEST_F(MarkerEditDialogTest, SecondsOutOfRangeAreRewrittenAndBadMillisecondsAreRefusedAtOk)
{
    struct Case {
        const char* seconds;
        const char* shown;
    };
    for (const Case c : {Case{"75", "59"}, Case{"ab", "0"}}) {
        ScriptedMarkerDialog dialog(0, "", 0, 1000, 44100, "", "", none, nullptr);
        std::string shown;
        Run(dialog, [&](CQVTWaveMarkEditDlg& d) {
            d.SetDlgItemText(IDC_MARKEDIT_SECONDS, c.seconds);
            shown = Text(d, IDC_MARKEDIT_SECONDS);
        });
        EXPECT_EQ(shown, c.shown) << c.seconds;
    }

    ScriptedMarkerDialog dialog(0, "", 0, 1000, 44100, "", "", none, nullptr);
    bool stayed = false;
    EXPECT_EQ(Run(dialog,
                  [&](CQVTWaveMarkEditDlg& d) {
                      d.SetDlgItemText(IDC_MARKEDIT_MS, "x");
                      d.SendMessage(WM_COMMAND, IDOK);
                      stayed = d.IsWindowVisible() != FALSE;
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Please specify the duration between 0 to 1000 ms.");
}

TEST_F(MarkerEditDialogTest, OkClampsThePositionToTheDocumentAndReadsNameAndType)
{
    ScriptedMarkerDialog dialog(10, "old", 0, 5000, 44100, "", "", none, nullptr);
    ASSERT_EQ(Run(dialog,
                  [&](CQVTWaveMarkEditDlg& d) {
                      d.SetDlgItemText(IDC_MARKEDIT_SAMPLES, "999999");
                      d.SetDlgItemText(IDC_MARKEDIT_NAME, "Verse");
                      Click(d, IDC_MARKEDIT_REGION_END);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetPosition(), 5000);
    EXPECT_EQ(dialog.GetName(), "Verse");
    EXPECT_EQ(dialog.GetType(), MARK_REGION_END);
}

TEST_F(MarkerEditDialogTest, TheChapterGroupShowsOnlyForChaptersAndTheButtonsFollowIt)
{
    ScriptedMarkerDialog dialog(0, "", MARK_DIVISION, 1000, 44100, "", "", none, nullptr);
    int compactTop = 0, fullTop = 0, groupHeight = 0;
    BOOL groupShownCompact = TRUE, groupShownFull = FALSE;
    std::string label;
    Run(dialog, [&](CQVTWaveMarkEditDlg& d) {
        compactTop = ButtonTop(d, IDOK);
        groupShownCompact = d.GetDlgItem(IDC_MARKEDIT_CHAPTER_GROUP)->IsWindowVisible();
        Click(d, IDC_MARKEDIT_CHAPTER);
        fullTop = ButtonTop(d, IDOK);
        groupShownFull = d.GetDlgItem(IDC_MARKEDIT_CHAPTER_GROUP)->IsWindowVisible();
        CRect group;
        d.GetDlgItem(IDC_MARKEDIT_CHAPTER_GROUP)->GetClientRect(&group);
        groupHeight = group.Height();
        label = Text(d, IDC_MARKEDIT_NAME_LABEL);
    });
    EXPECT_FALSE(groupShownCompact);
    EXPECT_TRUE(groupShownFull);
    EXPECT_GT(groupHeight, 0);
    EXPECT_EQ(fullTop - compactTop, groupHeight);
    EXPECT_EQ(label, "Chapter Title");
}

TEST_F(MarkerEditDialogTest, AChapterTurnedIntoADivisionLosesItsPictureAndUrls)
{
    const std::vector<unsigned char> png = MakePng(8, 8, juce::Colours::blue);
    CMarkerImageRef picture;
    picture.SetBytes(png.data(), png.size());
    ScriptedMarkerDialog dialog(0, "Intro", MARK_CHAPTER, 1000, 44100, "Home", "http://example.org/", picture,
                                nullptr);
    ASSERT_EQ(Run(dialog,
                  [&](CQVTWaveMarkEditDlg& d) {
                      Click(d, IDC_MARKEDIT_DIVISION);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(dialog.GetPicture().IsEmpty());
    EXPECT_EQ(dialog.GetUrlTitle(), "");
    EXPECT_EQ(dialog.GetUrl(), "");
    std::size_t size = 0;
    EXPECT_NE(picture.GetData(&size), nullptr) << "the caller's holder keeps its bytes";
    EXPECT_EQ(size, png.size());
}

TEST_F(MarkerEditDialogTest, BrowseTakesThePictureFileAndDeleteDropsIt)
{
    TempDir dir;
    const std::vector<unsigned char> png = MakePng(40, 20, juce::Colours::green);
    const std::string path = dir.path() + "/cover.png";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    UINT view = 0;
    winui::SetFileDialogResponder([&](const winui::FileDialogRequest& r) {
        view = static_cast<UINT>(::SendMessage(::GetDlgItem(r.dialog, IDC_FILEDLG_LIST), FDM_GETVIEWMODE, 0, 0));
        winui::FileDialogAnswer answer;
        answer.result = IDOK;
        answer.names = {path};
        return answer;
    });
    ScriptedMarkerDialog dialog(0, "", MARK_CHAPTER, 1000, 44100, "", "", none, nullptr);
    std::size_t held = 0;
    ASSERT_EQ(Run(dialog,
                  [&](CQVTWaveMarkEditDlg& d) {
                      Click(d, IDC_MARKEDIT_BROWSE);
                      d.GetPicture().GetData(&held);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    winui::SetFileDialogResponder(nullptr);
    EXPECT_EQ(view, static_cast<UINT>(FCIDM_SHVIEW_THUMBNAIL)) << "pictures are looked for in thumbnails";
    EXPECT_EQ(held, png.size());
    std::size_t size = 0;
    const unsigned char* bytes = dialog.GetPicture().GetData(&size);
    ASSERT_EQ(size, png.size());
    EXPECT_TRUE(std::equal(png.begin(), png.end(), bytes));

    ScriptedMarkerDialog again(0, "", MARK_CHAPTER, 1000, 44100, "", "", dialog.GetPicture(), nullptr);
    ASSERT_EQ(Run(again,
                  [&](CQVTWaveMarkEditDlg& d) {
                      Click(d, IDC_MARKEDIT_DELETE);
                      d.SendMessage(WM_COMMAND, IDOK);
                  }),
              IDOK);
    EXPECT_TRUE(again.GetPicture().IsEmpty());
}

TEST_F(MarkerEditDialogTest, SeveralMarkersOfferOnlyTheTypeAndTheSharedFields)
{
    ScriptedMarkerDialog dialog(100, "first", MARK_GENERIC, 1000, 44100, "", "", none, nullptr);
    dialog.SetSeveralMarkers(TRUE);
    std::vector<int> enabled;
    Run(dialog, [&](CQVTWaveMarkEditDlg& d) {
        for (int id : {IDC_MARKEDIT_MINUTES, IDC_MARKEDIT_SAMPLES, IDC_MARKEDIT_NAME, IDC_MARKEDIT_BROWSE,
                       IDC_MARKEDIT_GENERIC, IDC_MARKEDIT_CHAPTER})
            enabled.push_back(d.GetDlgItem(id)->IsWindowEnabled() ? 1 : 0);
    });
    EXPECT_EQ(enabled, (std::vector<int>{0, 0, 0, 0, 1, 1}));
}

// With the chapter group shown every control is up; the type row's texts and
// the comment label's chapter title fit in both languages.
TEST_F(MarkerEditDialogTest, EveryTextFitsWithTheChapterGroupShownInEitherLanguage)
{
    const LANGID previous = GetUserDefaultUILanguage();
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        const std::string name = PRIMARYLANGID(language) == LANG_JAPANESE ? "marker_edit_ja" : "marker_edit_en";
        ScriptedMarkerDialog dialog(0, "", MARK_GENERIC, 1000, 44100, "", "", none, nullptr);
        std::string label;
        Run(dialog, [&](CQVTWaveMarkEditDlg& d) {
            Click(d, IDC_MARKEDIT_CHAPTER);
            label = Text(d, IDC_MARKEDIT_NAME_LABEL);
            ExpectTextsFit(d, name);
        });
        EXPECT_EQ(label, PRIMARYLANGID(language) == LANG_JAPANESE ? "チャプタータイトル" : "Chapter Title");
    }
    SetThreadUILanguage(previous);
}

} // namespace
