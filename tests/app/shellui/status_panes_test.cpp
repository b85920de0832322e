// The main frame's status panes: widths and texts, the progress display in
// pane 1, the free-space and remaining-time refresh, prompts, and the
// free-space queries.
#include "BarsFixture.h"
#include "TempDir.h"
#include "resource_mainframe.h"

#include <string>

namespace {

class StatusPanesTest : public BarsTest {
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        RegisterMainFrameStatus(&bar(), &state());
        // Room for every pane, also while pane 1 shows a progress.
        SetStatusPaneWidth(0, 0, 100, TRUE);
        for (int pane = 1; pane < 5; ++pane)
            SetStatusPaneWidth(pane, 1, 1, FALSE);
        frame_->RecalcLayout();
        Pump();
    }

    CStatusBar& bar() { return frame_->status; }
    MainFrameStatus& state() { return frame_->statusState; }

    CRect Pane(int index)
    {
        CRect r;
        bar().GetItemRect(index, &r);
        return r;
    }
    // Pane 1 as it is drawn now.
    juce::Image RenderPane(int index)
    {
        const CRect r = Pane(index);
        return winui::RenderWindow(bar().m_hWnd).getClippedImage({r.left, r.top, r.Width(), r.Height()});
    }
    static juce::Colour Pixel(const juce::Image& image, int x, int y)
    {
        return image.getPixelAt(x, y).withAlpha(1.0f);
    }
    static int CountColour(const juce::Image& image, juce::Colour colour)
    {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += Pixel(image, x, y) == colour ? 1 : 0;
        return n;
    }
    std::string PaneText(int index) { return bar().GetPaneText(index).str(); }
};

const juce::Colour kProgressBlue(0, 128, 255);
const juce::Colour kWhite(255, 255, 255);
const juce::Colour kBlack(0, 0, 0);

TEST_F(StatusPanesTest, PaneWidthsAndTexts)
{
    UINT id = 0, style = 0;
    int width = 0;
    SetStatusPaneWidth(2, 1, 3, TRUE);
    bar().GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, 20003u);
    EXPECT_EQ(width, 192);
    EXPECT_TRUE(style & SBPS_STRETCH);
    SetStatusPaneWidth(2, 0, 70, FALSE);
    bar().GetPaneInfo(2, id, style, width);
    EXPECT_EQ(width, 70);
    EXPECT_FALSE(style & SBPS_STRETCH);

    // Pane 0's text is remembered; the others are only shown.
    SetStatusPaneText(0, "Ready to go");
    SetStatusPaneText(3, "three");
    EXPECT_EQ(PaneText(0), "Ready to go");
    EXPECT_EQ(PaneText(3), "three");
    EXPECT_EQ(state().paneZeroText, "Ready to go");
    SetStatusPaneText(0, nullptr);
    EXPECT_EQ(PaneText(0), "");
    EXPECT_EQ(state().paneZeroText, "");
}

TEST_F(StatusPanesTest, WithoutABarWindowOnlyThePromptIsRemembered)
{
    CStatusBar unborn;
    MainFrameStatus remembered;
    RegisterMainFrameStatus(&unborn, &remembered);
    SetStatusPaneText(0, "later");
    BeginStatusProgress(0, 10, 0, "");
    RefreshMainStatusPanes();
    EXPECT_EQ(remembered.paneZeroText, "later");
    EXPECT_EQ(remembered.progressMax, 0);

    // Unregistered, nothing is touched.
    RegisterMainFrameStatus(nullptr, nullptr);
    SetStatusPaneText(0, "nobody");
    EXPECT_EQ(remembered.paneZeroText, "later");
    EXPECT_EQ(PaneText(0), " "); // still the indicator's blank
}

TEST_F(StatusPanesTest, TheProgressPaneDrawsEachStyle)
{
    SetStatusPaneText(0, "prompt");
    const struct {
        int style;
        juce::Colour rightColour;
        bool text;
    } cases[] = {
        {0, juce::Colour(192, 192, 192), false},
        {1, juce::Colour(192, 192, 192), true},
        {2, juce::Colour(192, 192, 192), true},
    };
    for (const auto& c : cases) {
        BeginStatusProgress(0, 100, c.style, "");
        EXPECT_EQ(PaneText(0), "Processing...");
        EXPECT_EQ(state().paneZeroText, "prompt");
        UINT id = 0, style = 0;
        int width = 0;
        bar().GetPaneInfo(1, id, style, width);
        EXPECT_TRUE(style & SBPS_OWNERDRAW);
        CRect client;
        bar().GetClientRect(&client);
        EXPECT_EQ(width, std::max(64, client.Width() / 2));

        const juce::Image empty = RenderPane(1);
        SetStatusProgressPos(37);
        EXPECT_EQ(LastDrawnStatusProgress(), 37);
        const juce::Image drawn = RenderPane(1);
        const int split = drawn.getWidth() * 37 / 100;
        // Left of the split the progress colour, right of it the rest's colour.
        EXPECT_EQ(Pixel(drawn, 1, drawn.getHeight() - 2), kProgressBlue) << c.style;
        EXPECT_EQ(Pixel(empty, 1, empty.getHeight() - 2) == kProgressBlue, false) << c.style;
        EXPECT_NE(Pixel(drawn, drawn.getWidth() - 2, drawn.getHeight() - 2), kProgressBlue) << c.style;
        EXPECT_GT(CountColour(drawn, kProgressBlue), (split - 4) * (drawn.getHeight() - 4)) << c.style;
        if (c.text) {
            // The text: pixels of neither background colour.
            const int backgrounds = CountColour(drawn, kProgressBlue) + CountColour(drawn, c.rightColour);
            EXPECT_GT(drawn.getWidth() * drawn.getHeight() - backgrounds, 20) << c.style;
        } else {
            EXPECT_EQ(Pixel(drawn, drawn.getWidth() - 2, drawn.getHeight() - 2), c.rightColour);
        }
        EndStatusProgress();
        Pump();
        bar().GetPaneInfo(1, id, style, width);
        EXPECT_FALSE(style & SBPS_OWNERDRAW);
        EXPECT_EQ(width, 64);
        EXPECT_EQ(PaneText(0), "prompt");
    }
}

TEST_F(StatusPanesTest, ProgressPositionsAreClampedAndAnEmptyRangeDrawsNothing)
{
    BeginStatusProgress(10, 20, 0, "Copying");
    EXPECT_EQ(PaneText(0), "Copying");
    EXPECT_EQ(LastDrawnStatusProgress(), -1);
    SetStatusProgressPos(25);
    EXPECT_EQ(state().progressPos, 20);
    EXPECT_EQ(LastDrawnStatusProgress(), 20);
    SetStatusProgressPos(-5);
    EXPECT_EQ(state().progressPos, 10);
    StepStatusProgress(15);
    EXPECT_EQ(state().progressPos, 15);
    EndStatusProgress();

    BeginStatusProgressEx(0, 0, 0, nullptr);
    SetStatusProgressPos(0);
    const juce::Image image = RenderPane(1);
    EXPECT_EQ(CountColour(image, kProgressBlue), 0);
    EndStatusProgress();

    // Limits near the 64-bit edge split the pane without overflow.
    BeginStatusProgress(0, 0x7000000000000000LL, 0, "");
    SetStatusProgressPos(0x3800000000000000LL);
    const juce::Image half = RenderPane(1);
    EXPECT_EQ(Pixel(half, half.getWidth() / 2 - 3, half.getHeight() / 2), kProgressBlue);
    EXPECT_NE(Pixel(half, half.getWidth() / 2 + 3, half.getHeight() / 2), kProgressBlue);
    EndStatusProgress();
}

TEST_F(StatusPanesTest, CountStyleShowsPositionOverMaximum)
{
    BeginStatusProgress(0, 100, 2, "");
    SetStatusProgressPos(37);
    const juce::Image count = RenderPane(1);
    // Redrawn as a percentage the picture differs: the text is part of it.
    state().progressStyle = 1;
    RedrawStatusProgressPane();
    const juce::Image percent = RenderPane(1);
    int differing = 0;
    for (int y = 0; y < count.getHeight(); ++y)
        for (int x = 0; x < count.getWidth(); ++x)
            differing += count.getPixelAt(x, y) != percent.getPixelAt(x, y) ? 1 : 0;
    EXPECT_GT(differing, 5);
    EndStatusProgress();
}

// A recording in progress, as the audio controller reports it.
class FakeRecording : public StatusRecordingSource {
public:
    DWORD rate = 44100;
    LONGLONG end = 0;
    LONGLONG position = 0;
    DWORD documentRate = 0;
    DWORD dsdRate = 0;
    BOOL GetRecordingFormat(WAVEFORMATEX* format) override
    {
        format->nSamplesPerSec = rate;
        format->nBlockAlign = 4;
        return TRUE;
    }
    LONGLONG GetRecordingReservedFrames() override { return 0; }
    LONGLONG GetRecordingEndFrame() override { return end; }
    LONGLONG GetInputPosition() override { return position; }
    BOOL GetActiveDocumentRates(DWORD* sampleRate, DWORD* dsd) override
    {
        *sampleRate = documentRate;
        *dsd = dsdRate;
        return documentRate != 0;
    }
};

TEST_F(StatusPanesTest, TheRefreshShowsFreeSpaceAndTheRemainingRecordingTime)
{
    RefreshMainStatusPanes();
    const std::string free = PaneText(4);
    EXPECT_NE(free.find(" Free"), std::string::npos) << free;
    EXPECT_EQ(PaneText(3), "");

    FakeRecording recording;
    StatusRecordingSource* previous = SetStatusRecordingSource(&recording);
    const struct {
        int flag;
        LONGLONG end, position;
        DWORD documentRate, dsdRate;
        const char* text;
    } cases[] = {
        {1, 44100LL * 3725, 0, 0, 0, "Remaining recordable time : 1 hr 02 min 05 sec"},
        {1, 44100LL * 10, 44100LL * 4, 0, 0, "Remaining recordable time : 0 hr 00 min 06 sec"},
        {1, 100, 44100LL * 4, 0, 0, "Remaining recordable time : 0 hr 00 min 00 sec"},
        // A DSD document: the end frame counts in DSD frames of the document.
        {1, 3840, 0, 2822400, 64, "Remaining recordable time : 0 hr 00 min 30 sec"},
        {0, 44100LL * 3725, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        state().recordingFlag = c.flag;
        recording.end = c.end;
        recording.position = c.position;
        recording.documentRate = c.documentRate;
        recording.dsdRate = c.dsdRate;
        RefreshMainStatusPanes();
        EXPECT_EQ(PaneText(3), c.text);
    }
    // A recording format without a rate cannot tell the time.
    state().recordingFlag = 1;
    recording.rate = 0;
    recording.documentRate = 0;
    RefreshMainStatusPanes();
    EXPECT_EQ(PaneText(3), "Remaining recordable time : unknown");
    SetStatusRecordingSource(previous);
}

TEST_F(StatusPanesTest, PromptsComeFromTheTextOrTheCommandsString)
{
    frame_->m_nIDLastMessage = 0;
    EXPECT_EQ(HandleSetMessageString(frame_, 0, reinterpret_cast<LPARAM>("Given text")), 0);
    EXPECT_EQ(PaneText(0), "Given text");
    EXPECT_EQ(HandleSetMessageString(frame_, IDM_FILE_NEW, 0), 0);
    EXPECT_EQ(PaneText(0), "Create a new empty wave document");
    EXPECT_EQ(state().paneZeroText, "Create a new empty wave document");
    EXPECT_EQ(frame_->m_nIDTracking, static_cast<UINT>(IDM_FILE_NEW));
    EXPECT_EQ(HandleSetMessageString(frame_, 0, 0), IDM_FILE_NEW);
    EXPECT_EQ(PaneText(0), "");
}

TEST(FreeSpaceText, FollowsTheUnitSteps)
{
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {0, "  0 KB Free"},
        {1048576, "1024 KB Free"},
        {1048577, "1024 KB Free"},
        {1073741824, "1024.00 MB Free"},
        {1074790400, "1.00 GB Free"},
        {1.5 * 1024 * 1024 * 1024 * 1024, "1536.00 GB Free"}, // terabytes stay in GB
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFreeSpace(c.bytes), c.text) << c.bytes;
}

TEST(FreeSpaceQuery, GivesTheFreeBytesOrMinusOne)
{
    TempDir dir;
    std::string text;
    const double bytes = GetDiskFreeBytes((dir.path() + "/").c_str(), &text);
    EXPECT_GE(bytes, 0);
    EXPECT_EQ(text, FormatFreeSpace(bytes));
    EXPECT_EQ(GetDiskFreeBytes(dir.path().c_str(), nullptr) >= 0, true);

    // A name longer than any file system takes: the query fails.
    const std::string tooLong = "/" + std::string(300, 'a') + "/";
    EXPECT_EQ(GetDiskFreeBytes(tooLong.c_str(), &text), -1);
    EXPECT_EQ(text, "???Byte Free");
    EXPECT_GE(GetWorkFolderFreeBytes(&text), 0);
}

} // namespace
