// The silence markers planned from found silences, the attack detector on
// generated bursts, and the silence dialog worked by its controls.
#include "BoxRecordingTest.h"
#include "ScriptedDialog.h"
#include "dialogs/OnsetDetector.h"
#include "dialogs/SearchBlankDialog.h"
#include "dialogs/SilenceDetector.h"
#include "document/Markers.h"
#include "resource_marker_search.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::int64_t> Positions(const std::vector<PlannedMarker>& markers)
{
    std::vector<std::int64_t> out;
    for (const PlannedMarker& m : markers)
        out.push_back(m.position);
    return out;
}

TEST(SilenceMarkers, DivisionsSitWhereTheModeSaysAndSkipTheDocumentsEnds)
{
    const std::int64_t length = 100000;
    // A silence at the start, one in the middle, one reaching the end.
    const std::vector<SilenceEdge> edges = {{true, 0},      {false, 8000},  {true, 30000},
                                            {false, 50000}, {true, 90000},  {false, length}};
    EXPECT_EQ(Positions(SilenceMarkers(edges, SILENCE_MARK_BEGINNING, 0, length, length)),
              std::vector<std::int64_t>{30000});
    EXPECT_EQ(Positions(SilenceMarkers(edges, SILENCE_MARK_MIDDLE, 0, length, length)),
              std::vector<std::int64_t>{40000});
    const std::vector<PlannedMarker> atEnd = SilenceMarkers(edges, SILENCE_MARK_END, 0, length, length);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_EQ(atEnd[0].position, 50000);
    EXPECT_EQ(atEnd[0].kind, MARK_DIVISION);
    EXPECT_EQ(atEnd[0].name, "Divide01");
}

TEST(SilenceMarkers, TouchingSilencesJoinIntoOne)
{
    // Two silences with one loud window between them whose edges meet.
    const std::vector<SilenceEdge> edges = {{true, 1000}, {false, 5000}, {true, 5000}, {false, 9000}};
    EXPECT_EQ(Positions(SilenceMarkers(edges, SILENCE_MARK_MIDDLE, 0, 20000, 20000)),
              std::vector<std::int64_t>{5000});
}

TEST(SilenceMarkers, RegionsSurroundTheSoundAndAScanStartedLaterMarksNothingBeforeItsFirstSilence)
{
    const std::vector<SilenceEdge> edges = {{true, 10000}, {false, 20000}, {true, 40000}, {false, 50000}};
    const std::vector<PlannedMarker> whole = SilenceMarkers(edges, SILENCE_MARK_REGIONS, 0, 60000, 60000);
    ASSERT_EQ(whole.size(), 6u);
    EXPECT_EQ(Positions(whole), (std::vector<std::int64_t>{0, 10000, 20000, 40000, 50000, 60000}));
    EXPECT_EQ(whole[0].name, "Track01 : Start");
    EXPECT_EQ(whole[0].kind, MARK_REGION_START);
    EXPECT_EQ(whole[5].name, "Track03 : End");
    EXPECT_EQ(whole[5].kind, MARK_REGION_END);
    // From frame 1000 to 55000: the start is not marked, the last part not closed.
    EXPECT_EQ(Positions(SilenceMarkers(edges, SILENCE_MARK_REGIONS, 1000, 55000, 60000)),
              (std::vector<std::int64_t>{20000, 40000}));
}

TEST(SilenceLevel, SilenceHasNoLevelAndATonesLevelIsFarAboveTheDefault)
{
    EXPECT_EQ(MinimumSilenceFrames(44100, 2.0), 88200);
    EXPECT_EQ(MinimumSilenceFrames(48000, 0.1), 4800);
    std::vector<std::int16_t> window(kSilenceWindow, 0);
    EXPECT_TRUE(std::isinf(SilenceWindowLevel(window.data())));
    for (int i = 0; i < kSilenceWindow; ++i)
        window[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(10000 * std::sin(i * 2 * M_PI * 64 / kSilenceWindow));
    EXPECT_GT(SilenceWindowLevel(window.data()), -30.0);
    // A constant offset is no signal.
    std::fill(window.begin(), window.end(), 1000);
    EXPECT_LE(SilenceWindowLevel(window.data()), -60.0);
}

// Tone bursts at known frames over silence, fed in blocks of 1024.
std::vector<int> Onsets(const std::vector<int>& bursts, int frames, int rate = 44100)
{
    std::vector<float> left(static_cast<std::size_t>(frames), 0.0f);
    for (int at : bursts)
        for (int i = at; i < std::min(frames, at + rate / 5); ++i)
            left[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * (i - at) / rate));
    OnsetDetector detector;
    detector.Reset();
    detector.SetSampleRate(rate);
    detector.SetLength(frames);
    for (int done = 0; done < frames; done += 1024) {
        const int n = std::min(1024, frames - done);
        detector.AnalyzeBlock(left.data() + done, left.data() + done, n);
    }
    std::vector<int> found;
    for (int j = 0; j < detector.GetResultCount(); ++j)
        if (detector.IsResultOnset(j))
            found.push_back(detector.GetResultAdvanceSum(j));
    EXPECT_EQ(detector.GetResultAdvanceSum(detector.GetResultCount()), -1);
    return found;
}

TEST(OnsetDetector, FindsEachBurstsStartAndEndWithinAWindow)
{
    // The absolute flux marks where a burst stops as well.
    const std::vector<int> bursts = {22050, 66150, 100000, 150000};
    const std::vector<int> found = Onsets(bursts, 200000);
    ASSERT_EQ(found.size(), 2 * bursts.size());
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        EXPECT_NEAR(found[2 * i], bursts[i], 882) << i;
        EXPECT_NEAR(found[2 * i + 1], bursts[i] + 44100 / 5, 882) << i;
    }
}

TEST(OnsetDetector, SilenceAndAShortStretchGiveNone)
{
    EXPECT_TRUE(Onsets({}, 100000).empty());
    EXPECT_TRUE(Onsets({}, 500).empty()) << "shorter than one window";
    OnsetDetector d;
    d.SetSampleRate(48000);
    EXPECT_EQ(d.WindowLength(), 960);
    d.SetSampleRate(22050);
    EXPECT_EQ(d.WindowLength(), 440) << "even";
}

TEST(ComplexFFT, AnImpulseSpreadsEvenlyAndComesBack)
{
    std::vector<std::complex<double>> v(16);
    v[0] = 4.0;
    ComplexFFT(v.data(), 16, true);
    for (const auto& x : v)
        EXPECT_NEAR(std::abs(x), 1.0, 1e-12);
    ComplexFFT(v.data(), 16, false);
    EXPECT_NEAR(v[0].real(), 4.0, 1e-9);
    EXPECT_NEAR(std::abs(v[5]), 0.0, 1e-9);
}

class SearchBlankDialogTest : public BoxRecordingTest {};

TEST_F(SearchBlankDialogTest, TheControlsSetLevelDurationAndMode)
{
    CQVTSearchBlankDlg dialog(nullptr);
    EXPECT_EQ(RunScripted(dialog,
                          [](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_BLANK_LEVEL), "-600");
                              EXPECT_EQ(DialogText(d, IDC_BLANK_DURATION), "20");
                              EXPECT_NE(DialogText(d, IDC_BLANK_DESCRIPTION).find("-60.0 dB"), std::string::npos);
                              EXPECT_TRUE(d.GetDlgItem(IDC_BLANK_AT_MIDDLE)->IsWindowEnabled());
                              // The slider at -55.0 dB writes the level edit.
                              d.SendDlgItemMessage(IDC_BLANK_LEVEL_SLIDER, TBM_SETPOS, TRUE, -550);
                              d.SendMessage(WM_HSCROLL, TB_THUMBPOSITION,
                                            reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_BLANK_LEVEL_SLIDER)->m_hWnd));
                              EXPECT_EQ(DialogText(d, IDC_BLANK_LEVEL), "-550");
                              EXPECT_NE(DialogText(d, IDC_BLANK_DESCRIPTION).find("-55.0 dB"), std::string::npos);
                              // 5 tenths is half a second; 0 and 101 are ignored.
                              d.SetDlgItemText(IDC_BLANK_DURATION, "5");
                              d.SetDlgItemText(IDC_BLANK_DURATION, "0");
                              d.SetDlgItemText(IDC_BLANK_DURATION, "101");
                              EXPECT_NE(DialogText(d, IDC_BLANK_DESCRIPTION).find("0.5 sec"), std::string::npos);
                              // A level outside -70 .. -40 dB is ignored.
                              d.SetDlgItemText(IDC_BLANK_LEVEL, "-300");
                              d.CheckRadioButton(IDC_BLANK_DIVISIONS, IDC_BLANK_REGIONS, IDC_BLANK_REGIONS);
                              d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BLANK_REGIONS, BN_CLICKED), 0);
                              EXPECT_FALSE(d.GetDlgItem(IDC_BLANK_AT_MIDDLE)->IsWindowEnabled());
                              EXPECT_FALSE(d.GetDlgItem(IDC_BLANK_AT_LABEL)->IsWindowEnabled());
                              EXPECT_TRUE(PressOk(d));
                          }),
              IDOK);
    EXPECT_DOUBLE_EQ(dialog.Threshold(), -55.0);
    EXPECT_DOUBLE_EQ(dialog.Duration(), 0.5);
    EXPECT_EQ(dialog.GetMarkerMode(), SILENCE_MARK_REGIONS);

    CQVTSearchBlankDlg second(nullptr);
    RunScripted(second, [](CDialog& d) {
        d.CheckRadioButton(IDC_BLANK_AT_BEGINNING, IDC_BLANK_AT_END, IDC_BLANK_AT_END);
        EXPECT_TRUE(PressOk(d));
    });
    EXPECT_EQ(second.GetMarkerMode(), SILENCE_MARK_END);
    EXPECT_DOUBLE_EQ(second.Threshold(), -60.0);
}

} // namespace
