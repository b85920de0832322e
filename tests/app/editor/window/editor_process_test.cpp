// The Process menu in the running program: each command through its dialog
// on a file of known samples, checked sample by sample against the closed
// form, and undone bit for bit.
#include "ProcessFixture.h"

#include "dialogs/CutPasteCrossfadeDialog.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EffectDialog.h"
#include "shellui/TransportPanel.h"
#include "dialogs/LevelConversions.h"
#include "editorviews/WaveColours.h"
#include "resource_editing_dialogs.h"
#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "shellui/AutoStopDialog.h"
#include "winui/Session.h"
#include "document/FileKinds.h"
#include "editorwindow/SaveFormats.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kRate = 44100;

// A stereo sine pair at a quarter of full scale.
std::vector<std::int16_t> QuietTone(int frames)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        s[2 * i] = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * M_PI * 440 * i / kRate)));
        s[2 * i + 1] = static_cast<std::int16_t>(std::lround(-6000 * std::sin(2 * M_PI * 660 * i / kRate)));
    }
    return s;
}

std::int16_t HalfAwayFromZero(double v)
{
    return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

TEST_F(ProcessTest, GainOfSixDecibelsDoublesEverySampleOfTheSelectionAndUndoRestoresIt)
{
    const std::vector<std::int16_t> original = QuietTone(20000);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    editor->SetSelection(5000, 15000);
    CommandWithDialog(editor, IDM_PROCESS_GAIN, [](CDialog& d) {
        d.SetDlgItemText(IDC_LEVEL_DB, "6");
        EXPECT_EQ(DialogText(d, IDC_LEVEL_PERCENT), "200.0");
        PressOk(d);
    });
    const std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
    ASSERT_EQ(after.size(), original.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t frame = i / 2;
        const std::int16_t expected = frame >= 5000 && frame < 15000 ? HalfAwayFromZero(original[i] * 2.0) : original[i];
        ASSERT_EQ(after[i], expected) << "sample " << i;
    }
    EXPECT_TRUE(editor->Model().modified);
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);

    // Without a selection the command is greyed and does nothing.
    editor->Model().ClearSelection();
    CTestCmdUI state;
    state.m_nID = IDM_PROCESS_GAIN;
    state.DoUpdate(editor, FALSE);
    EXPECT_FALSE(state.m_bEnabled);
}

TEST_F(ProcessTest, DetectFindsThePeakAndNormalizeBringsItToTheTarget)
{
    std::vector<std::int16_t> samples = QuietTone(30000);
    samples[2 * 12345 + 1] = -21000; // the peak, in the right channel
    samples[2 * 20000] = 19000;
    CQVTWaveEditFrame* editor = StartWith(samples, 2);
    ASSERT_NE(editor, nullptr);
    Command(editor, IDM_EDIT_SELECT_ALL);
    std::string label;
    CommandWithDialog(editor, IDM_PROCESS_GAIN, [&](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GAIN_DETECT, BN_CLICKED), 0);
        label = DialogText(d, IDC_GAIN_PEAK);
    });
    const double peakDb = 20 * std::log10(21000.0 / 32768.0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.1f dB (%.1f %%)", peakDb, DecibelsToPercent(peakDb));
    EXPECT_NE(label.find(expected), std::string::npos) << label;
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), samples) << "Cancel changes nothing";

    CommandWithDialog(editor, IDM_PROCESS_NORMALIZE, [](CDialog& d) {
        d.SetDlgItemText(IDC_LEVEL_DB, "-0.1");
        PressOk(d);
    });
    const std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
    ASSERT_EQ(after.size(), samples.size());
    const double gain = DecibelsToPercent(-0.1f) / 100.0 * 32768.0 / 21000.0;
    EXPECT_NEAR(after[2 * 12345 + 1], -32768.0 * DecibelsToPercent(-0.1f) / 100.0, 1.0);
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], HalfAwayFromZero(samples[i] * gain)) << "sample " << i;
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), samples);
}

// The overview's left lane in a column of the tone: how many rows it fills.
int OverviewRows(CQVTWaveEditFrame* editor, std::int64_t frame)
{
    CQVTWaveDispWnd* overview = editor->OverviewView();
    const juce::Image image = winui::RenderWindow(overview->m_hWnd);
    const COLORREF c = PaneColour(overview->colourSet, WaveColour::LeftWave);
    const juce::Colour left(GetRValue(c), GetGValue(c), GetBValue(c));
    const int x = static_cast<int>(overview->FrameToX(frame));
    int rows = 0;
    for (int y = overview->layout().wave.top; y < overview->layout().laneSplitY; ++y)
        rows += image.getPixelAt(x, y) == left ? 1 : 0;
    return rows;
}

TEST_F(ProcessTest, AGainAfterDetectShowsInTheOverviewAndStaysThere)
{
    CQVTWaveEditFrame* editor = StartWith(QuietTone(88200), 2);
    ASSERT_NE(editor, nullptr);
    winui::PumpPendingMessages();
    const int before = OverviewRows(editor, 44100);
    ASSERT_GT(before, 2);
    Command(editor, IDM_EDIT_SELECT_ALL);
    CommandWithDialog(editor, IDM_PROCESS_GAIN, [](CDialog& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GAIN_DETECT, BN_CLICKED), 0);
        d.SetDlgItemText(IDC_LEVEL_DB, "6");
        PressOk(d);
    });
    const int after = OverviewRows(editor, 44100);
    EXPECT_GE(after, 2 * before - 2);
    // Painted again later, as when a dialog is opened over it.
    editor->OverviewView()->Invalidate(TRUE);
    winui::PumpPendingMessages();
    EXPECT_EQ(OverviewRows(editor, 44100), after);
}

TEST_F(ProcessTest, ASilentSelectionIsNotNormalizedAndTheUserIsTold)
{
    CQVTWaveEditFrame* editor = StartWith(std::vector<std::int16_t>(2 * 8000, 0), 2);
    ASSERT_NE(editor, nullptr);
    Command(editor, IDM_EDIT_SELECT_ALL);
    const std::size_t before = boxes_.size();
    CommandWithDialog(editor, IDM_PROCESS_NORMALIZE, [](CDialog& d) { PressOk(d); });
    EXPECT_EQ(boxes_.size(), before + 1);
    EXPECT_FALSE(editor->Model().modified);
    EXPECT_EQ(editor->Model().Undo().CanUndo(), false);
}

TEST_F(ProcessTest, FadesFollowTheirCurveFromStartThroughMiddleToEnd)
{
    // A constant level shows the fade's gain directly.
    const std::vector<std::int16_t> flat(2 * 10000, 16000);
    CQVTWaveEditFrame* editor = StartWith(flat, 2);
    ASSERT_NE(editor, nullptr);
    struct Case {
        UINT command;
        const char* start;
        const char* end;
        bool fadeOut;
        int startLevel, endLevel;
    } cases[] = {{IDM_PROCESS_FADE_IN, "0", "100", false, 0, 100}, {IDM_PROCESS_FADE_OUT, "100", "0", true, 100, 0},
                 {IDM_PROCESS_FADE_IN, "20", "60", false, 20, 60}};
    for (const Case& c : cases) {
        editor->SetSelection(2000, 6000);
        CommandWithDialog(editor, c.command, [&](CDialog& d) {
            d.SetDlgItemText(IDC_FADE_START, c.start);
            d.SetDlgItemText(IDC_FADE_END, c.end);
            PressOk(d);
        });
        const std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
        ASSERT_EQ(after.size(), flat.size());
        const int n = 4000;
        for (int i = 0; i < 10000; ++i) {
            double expected = 16000;
            if (i >= 2000 && i < 6000) {
                // The default curve k = 2: level t^(1/2), t rising to the full end.
                const double t = c.fadeOut ? static_cast<double>(n - (i - 2000)) / n : static_cast<double>(i - 2000) / n;
                const double percent = std::sqrt(t) * 100.0;
                const double gain = std::abs(c.endLevel - c.startLevel) * percent / 100.0 +
                                    (c.fadeOut ? c.endLevel : c.startLevel);
                expected = HalfAwayFromZero(16000 * gain / 100.0);
            }
            ASSERT_EQ(after[2 * i], expected) << c.start << "-" << c.end << " frame " << i;
            ASSERT_EQ(after[2 * i + 1], expected);
        }
        // Start, middle and end as the law gives them.
        const int first = after[2 * 2000], middle = after[2 * 4000], last = after[2 * 5999];
        if (c.fadeOut) {
            EXPECT_EQ(first, 16000);
            EXPECT_NEAR(middle, 16000 * std::sqrt(0.5), 1);
            EXPECT_LT(last, 16000 * 0.02);
        } else {
            EXPECT_EQ(first, 16000 * c.startLevel / 100);
            EXPECT_NEAR(last, 16000 * c.endLevel / 100.0, 16000 * 0.01);
        }
        Command(editor, IDM_EDIT_UNDO);
        ASSERT_EQ(DocumentSamples(editor->Model().Document()), flat);
    }
}

TEST_F(ProcessTest, InsertSilenceAtTheCursorLengthensTheDocumentBySilence)
{
    const std::vector<std::int16_t> original = QuietTone(10000);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    editor->Model().ClearSelection();
    editor->Model().SetCursorFrame(3000);
    CommandWithDialog(editor, IDM_PROCESS_SILENCE, [](CDialog& d) {
        d.SetDlgItemText(IDC_SILENCE_MIN, "0");
        d.SetDlgItemText(IDC_SILENCE_SEC, "0");
        d.SetDlgItemText(IDC_SILENCE_MS, "100");
        PressOk(d);
    });
    ASSERT_EQ(editor->GetLength(), 10000 + 4410);
    std::vector<std::int16_t> expected(original.begin(), original.begin() + 2 * 3000);
    expected.insert(expected.end(), 2 * 4410, 0);
    expected.insert(expected.end(), original.begin() + 2 * 3000, original.end());
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), expected);
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
}

TEST_F(ProcessTest, ReversePhaseAndExchangeAreExactAndUndoable)
{
    const std::vector<std::int16_t> original = QuietTone(6000);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    Command(editor, IDM_EDIT_SELECT_ALL);
    Command(editor, IDM_PROCESS_EXCHANGE_CHANNELS);
    std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
    ASSERT_EQ(after.size(), original.size());
    for (std::size_t i = 0; i < after.size(); i += 2) {
        ASSERT_EQ(after[i], original[i + 1]);
        ASSERT_EQ(after[i + 1], original[i]);
    }
    Command(editor, IDM_EDIT_UNDO);
    Command(editor, IDM_EDIT_SELECT_ALL);
    Command(editor, IDM_PROCESS_REVERSE_PHASE);
    after = DocumentSamples(editor->Model().Document());
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], original[i] == -32768 ? 32767 : -original[i]);
    Command(editor, IDM_EDIT_UNDO);
    Command(editor, IDM_EDIT_SELECT_ALL);
    Command(editor, IDM_PROCESS_REVERSE);
    after = DocumentSamples(editor->Model().Document());
    for (std::size_t f = 0; f < 6000; ++f)
        ASSERT_EQ(after[2 * f], original[2 * (5999 - f)]);
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
}

} // namespace

namespace {

int LargestStep(const std::vector<std::int16_t>& samples, int channel)
{
    int largest = 0;
    for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < samples.size(); i += 2)
        largest = std::max(largest, std::abs(samples[i] - samples[i - 2]));
    return largest;
}

TEST_F(ProcessTest, CutWithCrossfadeLeavesNoStepAtTheJoint)
{
    const std::vector<std::int16_t> original = QuietTone(30000);
    // The sine's own steps: 8000 x 2 pi x 440 / 44100 at most.
    const int own = LargestStep(original, 0);
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    // A plain cut between these frames jumps by most of the amplitude.
    editor->SetSelection(10025, 20000);
    Command(editor, IDM_EDIT_CUT);
    EXPECT_GT(LargestStep(DocumentSamples(editor->Model().Document()), 0), 4 * own) << "the joint of a plain cut";
    Command(editor, IDM_EDIT_UNDO);
    ASSERT_EQ(DocumentSamples(editor->Model().Document()), original);

    editor->SetSelection(10025, 20000);
    Command(editor, IDM_EDIT_CUT_CROSSFADE);
    const std::vector<std::int16_t> after = DocumentSamples(editor->Model().Document());
    EXPECT_LT(after.size(), original.size() - 2 * 9000);
    // The fades change the level by at most the amplitude over the 30 ms fade per frame.
    const int allowance = 2 * 8000 / (kRate * 30 / 1000) + 2;
    EXPECT_LE(LargestStep(after, 0), own + allowance);
    EXPECT_LE(LargestStep(after, 1), LargestStep(original, 1) + allowance);
    Command(editor, IDM_EDIT_UNDO);
    EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
}

TEST_F(ProcessTest, TheCrossFadeWindowsButtonsFollowTheSelectionAndTheClipboard)
{
    RegisterCutPasteCrossfadeWindow();
    CQVTWaveEditFrame* editor = StartWith(QuietTone(30000), 2);
    ASSERT_NE(editor, nullptr);
    CQVTMDIFrame* frame = GetMainFrame();
    frame->SendMessage(WM_COMMAND, IDM_EDIT_CROSSFADE_WINDOW, 0);
    CutPasteCrossfadeWindow* window = frame->GetCrossfadeWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsWindowVisible());
    // What the tool bar's idle update asks of the editor.
    auto idle = [editor] {
        for (UINT id : {IDM_EDIT_CUT, IDM_EDIT_PASTE}) {
            CTestCmdUI state;
            state.m_nID = id;
            state.DoUpdate(editor, FALSE);
        }
    };
    auto enabled = [window](UINT id) { return ::IsWindowEnabled(::GetDlgItem(window->m_hWnd, id)) != FALSE; };
    GetEditorClipboard().Clear();
    idle();
    EXPECT_FALSE(enabled(IDC_XFADE_CUT));
    EXPECT_FALSE(enabled(IDC_XFADE_PASTE));
    editor->SetSelection(1000, 5000);
    idle();
    EXPECT_TRUE(enabled(IDC_XFADE_CUT)) << "a selection can be cut";
    EXPECT_FALSE(enabled(IDC_XFADE_PASTE));
    Command(editor, IDM_EDIT_COPY);
    idle();
    EXPECT_FALSE(enabled(IDC_XFADE_CUT)) << "the copy cleared the selection";
    EXPECT_TRUE(enabled(IDC_XFADE_PASTE)) << "the clipboard can be pasted";
}

TEST_F(ProcessTest, AChangeBelowTheRatesOfTheLoadedEffectsUnloadsThem)
{
    CQVTWaveEditFrame* editor = StartWith(QuietTone(20000), 2);
    ASSERT_NE(editor, nullptr);
    PluginHost* host = GetPluginHost();
    ASSERT_NE(host, nullptr);
    for (const char* name : {"PitchShift", "Gain"}) { // the first runs at 22050 Hz and above
        PluginListEntry entry;
        entry.name = name;
        entry.path = QA_GAIN_MODULE;
        host->PluginList().push_back(entry);
    }
    const int pitch = static_cast<int>(host->PluginList().size()) - 2;
    ASSERT_EQ(host->LoadSlotPlugin(QA_GAIN_MODULE, "PitchShift", 44100, 0, -1), 1);
    ASSERT_EQ(host->LoadSlotPlugin(QA_GAIN_MODULE, "Gain", 44100, 1, -1), 1);
    CQVTDialogBar* panel = GetMainFrame()->GetTransportPanel();
    ASSERT_NE(panel, nullptr);
    panel->SelectEffect(static_cast<UINT>(38000 + pitch)); // the live effect
    winui::PumpPendingMessages();
    ASSERT_EQ(panel->GetSelectedEffect(), pitch);
    ASSERT_NE(host->GetSlot(kPreviewSlot).instance, nullptr);
    auto changeTo = [&](int rateItem) {
        CommandWithDialog(editor, IDM_PROCESS_CHANGE_FORMAT, [rateItem](CDialog& d) {
            d.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, rateItem);
            PressOk(d);
        });
    };
    changeTo(4); // 22050 Hz: everything may stay
    ASSERT_EQ(editor->Model().GetSampleRate(), 22050u);
    EXPECT_NE(host->GetSlot(0).instance, nullptr);
    EXPECT_EQ(panel->GetSelectedEffect(), pitch);
    changeTo(3); // 16000 Hz
    ASSERT_EQ(editor->Model().GetSampleRate(), 16000u);
    EXPECT_EQ(host->GetSlot(0).instance, nullptr) << "the rack slot is emptied";
    ASSERT_NE(host->GetSlot(1).instance, nullptr) << "an effect without a limit stays";
    EXPECT_EQ(host->GetSlot(1).instance->listName, "Gain");
    EXPECT_EQ(panel->GetSelectedEffect(), -1) << "the selector shows No Effect";
    EXPECT_EQ(host->GetSlot(kPreviewSlot).instance, nullptr);
    EXPECT_EQ(ActiveEffectDialog(), nullptr) << "its dialog closed first";
    host->LoadSlotPlugin("None", "", 16000, 1, -1);
}

// 24-bit samples as sox reads a file.
std::vector<std::int32_t> Sox24(const std::string& file)
{
    std::vector<std::int32_t> s;
    FILE* pipe = ::popen(("sox -D '" + file + "' -t raw -e signed -b 32 -L - 2>/dev/null").c_str(), "r");
    std::int32_t v = 0;
    while (pipe && std::fread(&v, 4, 1, pipe) == 1)
        s.push_back(v / 256);
    if (pipe)
        ::pclose(pipe);
    return s;
}

TEST_F(ProcessTest, ChangeFormatConvertsAsSoxDoes)
{
    const std::vector<std::int16_t> original = QuietTone(44100);
    struct Case {
        int rateItem;      // the list's position
        DWORD rate;
        int tolerance;     // 24-bit steps, away from the ends
    } cases[] = {
        // The width alone: within one step of the source (the engine's
        // dither works at the target's step).
        {7, 44100, 256},
        // The engine's own rate converter against sox's: 0.1 % of full
        // scale on this tone (a sample shifted by a twentieth of a frame).
        {8, 48000, 16777},
    };
    CQVTWaveEditFrame* editor = StartWith(original, 2);
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        CommandWithDialog(editor, IDM_PROCESS_CHANGE_FORMAT, [&](CDialog& d) {
            d.CheckRadioButton(IDC_FORMAT_8BIT, IDC_FORMAT_32BIT, IDC_FORMAT_24BIT);
            d.SendDlgItemMessage(IDC_FORMAT_RATE, CB_SETCURSEL, c.rateItem);
            PressOk(d);
        });
        const WaveDocument& document = editor->Model().Document();
        EXPECT_EQ(document.GetRate(), c.rate);
        EXPECT_EQ(document.GetBits(), 24);
        EXPECT_EQ(document.GetChannels(), 2);
        EXPECT_NEAR(static_cast<double>(editor->GetLength()), c.rate, 2.0);
        const std::string ours = files_.path() + "/ours" + std::to_string(c.rate) + ".wav";
        ASSERT_EQ(editor->SaveDocumentAs(ours.c_str(), false, 0), 1);
        const std::string theirs = files_.path() + "/theirs.wav";
        ASSERT_EQ(std::system(("sox -D '" + path + "' -b 24 -r " + std::to_string(c.rate) + " '" + theirs +
                               "' 2>/dev/null")
                                  .c_str()),
                  0);
        const std::vector<std::int32_t> a = Sox24(ours), b = Sox24(theirs);
        ASSERT_GT(a.size(), 2u * c.rate - 10);
        const std::size_t n = std::min(a.size(), b.size());
        int largest = 0;
        for (std::size_t i = 2000; i + 2000 < n; ++i)
            largest = std::max(largest, std::abs(a[i] - b[i]));
        EXPECT_LE(largest, c.tolerance) << c.rate;
        Command(editor, IDM_EDIT_UNDO);
        EXPECT_EQ(editor->Model().Document().GetRate(), 44100u);
        EXPECT_EQ(DocumentSamples(editor->Model().Document()), original);
    }
}

} // namespace

namespace {

TEST_F(ProcessTest, ScrubPlaysAWindowThatFollowsTheCursorAndPauseHoldsARecording)
{
    CQVTWaveEditFrame* editor = StartWith(QuietTone(88200), 2);
    ASSERT_NE(editor, nullptr);
    CWaveOperationController* controller = GetQvtApp()->GetAudioController();
    ASSERT_NE(controller, nullptr);
    editor->Model().ClearSelection();
    editor->Model().SetCursorFrame(1000);
    Command(editor, IDM_PLAY_SCRUB);
    ASSERT_TRUE(editor->Model().scrubbing);
    ASSERT_NE(controller->GetOutputOperation(), nullptr);
    CTestCmdUI scrub;
    scrub.m_nID = IDM_PLAY_SCRUB;
    scrub.DoUpdate(editor, FALSE);
    EXPECT_FALSE(scrub.m_bEnabled) << "no second scrub while audio runs";
    // The window goes where the cursor goes, forward and back, and stays
    // there while the play cursor runs through it.
    for (std::int64_t frame : {40000, 5000}) {
        editor->Model().SetCursorFrame(frame);
        winui::PumpUntil([] { return false; }, 400);
        EXPECT_EQ(editor->Model().transportStart, frame);
    }
    // While playback runs, Pause leaves the recording pause alone.
    const BOOL paused = controller->IsRecordPaused();
    Command(editor, IDM_PLAY_PAUSE);
    EXPECT_EQ(controller->IsRecordPaused(), paused);
    Command(editor, IDM_PLAY_STOP);
    winui::PumpUntil([&] { return controller->GetOutputOperation() == nullptr; }, 5000);
    EXPECT_FALSE(editor->Model().scrubbing);
    // During a recording it holds the input still and lets it run again.
    const std::int64_t length = editor->GetLength();
    editor->Model().SetCursorFrame(length);
    Command(editor, IDM_PLAY_RECORD);
    ASSERT_TRUE(editor->IsRecording());
    auto received = [&] {
        CQVTNewImmWaveOperation* input = controller->GetRecordingOperation();
        return input ? controller->GetInputFramesReceived(input) : std::int64_t{-1};
    };
    ASSERT_TRUE(winui::PumpUntil([&] { return received() >= 2205; }, 5000));
    CTestCmdUI pause;
    pause.m_nID = IDM_PLAY_PAUSE;
    pause.DoUpdate(editor, FALSE);
    EXPECT_TRUE(pause.m_bEnabled) << "Pause is offered while recording";
    Command(editor, IDM_PLAY_PAUSE);
    EXPECT_TRUE(controller->IsRecordPaused());
    Command(editor, IDM_PLAY_PAUSE);
    EXPECT_FALSE(controller->IsRecordPaused());
    const std::int64_t resumed = received();
    EXPECT_TRUE(winui::PumpUntil([&] { return received() >= resumed + 2205; }, 5000))
        << "the recording runs on after the second Pause";
    Command(editor, IDM_PLAY_STOP);
    winui::PumpPendingMessages();
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_GE(editor->GetLength(), length + 4410);
}

// The auto-stop length ends a recording by itself after exactly that long;
// 0 leaves it running.
TEST_F(ProcessTest, TheAutoStopLengthEndsARecordingByItself)
{
    CQVTWaveEditFrame* editor = StartWith(QuietTone(4410), 2);
    ASSERT_NE(editor, nullptr);
    const DWORD kept = RecordAutoStopTime;
    RecordAutoStopTime = 200;
    const std::int64_t length = editor->GetLength();
    editor->Model().SetCursorFrame(length);
    // On a loaded machine the 200 ms can be over before the command returns;
    // the length shows that the recording ran, and for how long.
    Command(editor, IDM_PLAY_RECORD);
    EXPECT_TRUE(winui::PumpUntil([&] { return !editor->IsRecording(); }, 5000)) << "still recording";
    RecordAutoStopTime = kept;
    winui::PumpPendingMessages();
    EXPECT_EQ(editor->GetLength(), length + editor->Model().Document().GetRate() / 5);
}

} // namespace

namespace {

// Message boxes answered OK and kept, for one test.
struct ToldMessages {
    ToldMessages()
        : previous(winui::SetMessageBoxResponder([this](const winui::MessageBoxRequest& r) {
              texts.push_back(r.text);
              return IDOK;
          }))
    {
    }
    ~ToldMessages() { winui::SetMessageBoxResponder(previous); }
    std::vector<std::string> texts;
    winui::MessageBoxResponder previous;
};

TEST_F(ProcessTest, SavingAsMp3ARateTheFormatCannotHoldSaysWhyAndWritesNothing)
{
    const int mp3 = SaveFormatForFileKind(EDFILE_MP3);
    ASSERT_GE(mp3, 0);
    CQVTWaveEditFrame* editor = StartWith(std::vector<std::int16_t>(2 * 19200, 0), 2, 192000);
    ASSERT_NE(editor, nullptr);
    ToldMessages told;
    const std::string high = files_.path() + "/high.mp3";
    EXPECT_EQ(editor->SaveDocumentAs(high.c_str(), false, mp3), -1);
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_NE(told.texts[0].find("192000 Hz"), std::string::npos) << told.texts[0];
    EXPECT_NE(told.texts[0].find("48000"), std::string::npos) << told.texts[0];
    EXPECT_FALSE(std::filesystem::exists(high));
}

TEST_F(ProcessTest, SavingAsMp3ARateTheFormatHoldsWritesItWithoutAWord)
{
    const int mp3 = SaveFormatForFileKind(EDFILE_MP3);
    CQVTWaveEditFrame* editor = StartWith(QuietTone(kRate / 4), 2, 48000);
    ASSERT_NE(editor, nullptr);
    ToldMessages told;
    const std::string fine = files_.path() + "/fine.mp3";
    EXPECT_EQ(editor->SaveDocumentAs(fine.c_str(), false, mp3), 1);
    EXPECT_TRUE(told.texts.empty()) << told.texts.front();
    EXPECT_TRUE(std::filesystem::exists(fine));
}

} // namespace
