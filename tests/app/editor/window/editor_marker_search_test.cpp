// The marker searches run from the editor's Marker menu on generated files:
// silences and attacks at known frames, and Divide at Marker opening the parts.
#include "ProcessFixture.h"

#include "resource_editor_window.h"
#include "dialogs/SilenceDetector.h"
#include "resource_marker_search.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Stereo: a 440 Hz tone over each [from, to), silence elsewhere.
std::vector<std::int16_t> TonesAt(std::int64_t frames, const std::vector<std::pair<std::int64_t, std::int64_t>>& parts)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(2 * frames), 0);
    for (const auto& [from, to] : parts)
        for (std::int64_t f = from; f < to; ++f) {
            const auto v = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440 * f / 44100.0));
            samples[static_cast<std::size_t>(2 * f)] = samples[static_cast<std::size_t>(2 * f + 1)] = v;
        }
    return samples;
}

std::vector<MarkInfo> MarkersOf(CQVTWaveEditFrame* editor)
{
    std::vector<MarkInfo> out;
    const MarkInfoAry& markers = editor->Model().Markers();
    for (int i = 0; i < markers.GetCount(); ++i)
        out.push_back(*markers.At(i));
    return out;
}

// Tone 0 .. 1 s, silence 2.5 s, tone 1 s, a silence of 1 s (too short),
// tone 1 s, silence 2.5 s to the end.
constexpr std::int64_t kFrames = 396900;
const std::vector<std::pair<std::int64_t, std::int64_t>> kTones = {{0, 44100}, {154350, 198450}, {242550, 286650}};

class MarkerSearchTest : public ProcessTest {
protected:
    void Search(CQVTWaveEditFrame* editor, int kind, int position = IDC_BLANK_AT_MIDDLE)
    {
        CommandWithDialog(editor, IDM_MARKER_SILENCE, [kind, position](CDialog& d) {
            d.CheckRadioButton(IDC_BLANK_DIVISIONS, IDC_BLANK_REGIONS, kind);
            d.CheckRadioButton(IDC_BLANK_AT_BEGINNING, IDC_BLANK_AT_END, position);
            EXPECT_TRUE(PressOk(d));
        });
    }
};

TEST_F(MarkerSearchTest, SilenceGivesADivisionInTheLongSilenceBetweenSounds)
{
    CQVTWaveEditFrame* editor = StartWith(TonesAt(kFrames, kTones), 2);
    ASSERT_NE(editor, nullptr);
    Search(editor, IDC_BLANK_DIVISIONS);
    std::vector<MarkInfo> markers = MarkersOf(editor);
    // Neither the silence at the end nor the short one is marked.
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].type, MARK_DIVISION);
    EXPECT_EQ(markers[0].name, "Divide01");
    EXPECT_NEAR(static_cast<double>(markers[0].position), (44100 + 154350) / 2.0, 1024);
    EXPECT_TRUE(editor->Model().modified);

    editor->Model().Markers().RemoveAll();
    Search(editor, IDC_BLANK_DIVISIONS, IDC_BLANK_AT_BEGINNING);
    markers = MarkersOf(editor);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_GE(markers[0].position, 44100);
    EXPECT_LE(markers[0].position, 44100 + kSilenceStep);
}

TEST_F(MarkerSearchTest, SilenceRegionsSurroundEachStretchOfSound)
{
    CQVTWaveEditFrame* editor = StartWith(TonesAt(kFrames, kTones), 2);
    ASSERT_NE(editor, nullptr);
    Search(editor, IDC_BLANK_REGIONS);
    const std::vector<MarkInfo> markers = MarkersOf(editor);
    ASSERT_EQ(markers.size(), 4u);
    const std::int64_t expected[] = {0, 44100, 154350, 286650};
    const int kinds[] = {MARK_REGION_START, MARK_REGION_END, MARK_REGION_START, MARK_REGION_END};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(markers[i].type, kinds[i]) << i;
        // A window holds sound until it has passed it.
        EXPECT_NEAR(static_cast<double>(markers[i].position), static_cast<double>(expected[i]), 2048) << i;
    }
    EXPECT_EQ(markers[2].name, "Track02 : Start");
}

TEST_F(MarkerSearchTest, AttacksAreMarkedWhereTheSoundChanges)
{
    CQVTWaveEditFrame* editor = StartWith(TonesAt(kFrames, kTones), 2);
    ASSERT_NE(editor, nullptr);
    Command(editor, IDM_MARKER_ATTACK);
    const std::vector<MarkInfo> markers = MarkersOf(editor);
    // The absolute flux rises where a tone ends as well as where one starts;
    // the tone at frame 0 has nothing before it.
    const std::int64_t changes[] = {44100, 154350, 198450, 242550, 286650};
    ASSERT_EQ(markers.size(), std::size(changes));
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].name, "Attack");
        EXPECT_NEAR(static_cast<double>(markers[i].position), static_cast<double>(changes[i]), 882) << i;
    }
    EXPECT_TRUE(editor->Model().modified);
}

TEST_F(MarkerSearchTest, DivideOpensEachPartInItsOwnEditor)
{
    const std::vector<std::int16_t> samples = TonesAt(kFrames, kTones);
    CQVTWaveEditFrame* editor = StartWith(samples, 2);
    ASSERT_NE(editor, nullptr);
    CTestCmdUI state;
    state.m_nID = IDM_MARKER_DIVIDE;
    state.DoUpdate(editor, TRUE);
    EXPECT_FALSE(state.m_bEnabled) << "no division marker yet";
    editor->Model().AddMarker(100000, MARK_DIVISION, false);
    editor->Model().AddMarker(300000, MARK_DIVISION, false);
    state.DoUpdate(editor, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    boxAnswer_ = IDOK;
    Command(editor, IDM_MARKER_DIVIDE);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_NE(boxes_.back().find("divided into 3 files"), std::string::npos);
    CQVTMDIFrame* frame = GetMainFrame();
    ASSERT_EQ(frame->CountWaveEditors(), 4);
    // Each part opened in an editor of its own, whatever their order.
    const std::int64_t cuts[] = {0, 100000, 300000, kFrames};
    std::vector<std::vector<std::int16_t>> opened;
    for (CQVTWaveEditMan* other = frame->FindBottomWaveEditor(); other; other = frame->FindPreviousWaveEditor(other)) {
        auto* part = dynamic_cast<CQVTWaveEditFrame*>(other);
        if (!part || part == editor)
            continue;
        EXPECT_TRUE(part->Model().modified);
        opened.push_back(DocumentSamples(part->Model().Document()));
    }
    ASSERT_EQ(opened.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::int16_t> want(samples.begin() + 2 * cuts[i], samples.begin() + 2 * cuts[i + 1]);
        EXPECT_NE(std::find(opened.begin(), opened.end(), want), opened.end()) << "part " << i;
    }
    // The parts are new and modified: at the end they close unsaved.
    boxAnswer_ = IDNO;
}

} // namespace
