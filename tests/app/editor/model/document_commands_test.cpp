#include "DamagedWaveBytes.h"
#include "EditorModelFixture.h"
#include "document/DocumentWriter.h"
#include "document/FileKinds.h"
#include "editor/DocumentCommands.h"

#include "playback/WaveOperationController.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DocumentCommandsTest : public EditorModelFixture {
protected:
    // A PCM WAVE of source file n with markers in its chunk.
    std::string WrittenWithMarkers(int n, std::int64_t frames, std::vector<std::int64_t> positions)
    {
        WaveEditorModel other;
        Open(other, n, frames);
        for (auto p : positions)
            other.AddMarker(p, MARK_GENERIC, false);
        DocumentWriteSource source;
        source.document = &other.Document();
        source.markers = &other.Markers();
        const std::string path = dir.file("with_markers" + std::to_string(n) + ".wav");
        EXPECT_EQ(FlattenDocumentToFile(source, path.c_str(), 0, frames, 100.0, 0, 0, 0, -1, -1, 0, 0), 1);
        return path;
    }
};

TEST_F(DocumentCommandsTest, NewDocumentsStartTheUndoStack)
{
    NewDocument(model, {48000, 24, 1});
    EXPECT_EQ(model.GetSampleRate(), 48000u);
    EXPECT_EQ(model.Document().GetBits(), 24);
    EXPECT_EQ(TopText(model), "Create New Audio");
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);

    // A native DSD document: stereo 16-bit PCM of the bit rate's family beside it.
    struct DsdCase {
        DWORD bitRate;
        DWORD pcmRate;
    };
    for (const DsdCase c : {DsdCase{5644800, 44100}, DsdCase{3072000, 48000}}) {
        WaveEditorModel dsd;
        NewDocument(dsd, {48000, 24, 1, c.bitRate});
        EXPECT_TRUE(dsd.nativeDsd);
        EXPECT_EQ(dsd.GetSampleRate(), c.pcmRate);
        EXPECT_EQ(dsd.Document().GetBits(), 16);
        EXPECT_EQ(dsd.Document().GetChannels(), 2);
        EXPECT_EQ(dsd.Document().Dsd().dsdRate, c.bitRate / 16);
        EXPECT_EQ(dsd.fileKind, static_cast<std::uint32_t>(EDFILE_DSF));
    }
    NewDocument(model, {48000, 24, 1});
    EXPECT_FALSE(model.nativeDsd);
    EXPECT_EQ(model.Document().Dsd().dsdRate, 0u);

    WaveEditorModel source;
    Open(source, 1, 300);
    source.AddMarker(120, MARK_GENERIC, false);
    source.SetSelection(100, 200, SELECT_BOTH);
    ASSERT_TRUE(CopySelection(source));
    WaveEditorModel fromClip;
    NewFromClipboard(fromClip, GetEditorClipboard());
    EXPECT_EQ(fromClip.GetLength(), 100);
    EXPECT_EQ(fromClip.Document().GetChannels(), 2);
    EXPECT_EQ(MarkerPositions(fromClip), (std::vector<std::int64_t>{20}));
    EXPECT_EQ(Render(fromClip.Document())[1], Render(source.Document(), 100, 200)[1]);
}

TEST_F(DocumentCommandsTest, InsertAudioFileBringsItsMarkersInBothChannels)
{
    const std::string file = WrittenWithMarkers(2, 50, {5, 40});
    Open(model, 3, 200);
    model.AddMarker(10, MARK_GENERIC, false);
    model.AddMarker(150, MARK_GENERIC, false);
    model.SetCursorFrame(100);
    ASSERT_EQ(InsertAudioFile(model, file.c_str()), 1);
    EXPECT_EQ(TopText(model), "Insert Audio File");
    EXPECT_EQ(model.GetLength(), 250);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{10, 105, 140, 200}));
    const Channels out = Render(model.Document());
    const Channels inserted = SourceSamples(2, 50);
    EXPECT_EQ(std::vector<std::int32_t>(out[0].begin() + 100, out[0].begin() + 150), inserted[0]);

    WaveEditorModel oneChannel;
    Open(oneChannel, 4, 200);
    oneChannel.AddMarker(150, MARK_GENERIC, false);
    oneChannel.SetSelection(-1, -1, SELECT_LEFT);
    oneChannel.SetCursorFrame(100);
    ASSERT_EQ(InsertAudioFile(oneChannel, file.c_str()), 1);
    EXPECT_EQ(MarkerPositions(oneChannel), (std::vector<std::int64_t>{150}));
}

TEST_F(DocumentCommandsTest, ARefusedInsertLeavesNoRecordAndMovesNoMarker)
{
    const std::string file = WrittenWithMarkers(5, 500, {});
    Open(model, 6, 100);
    model.AddMarker(50, MARK_GENERIC, false);
    model.SetCursorFrame(10);
    const std::int64_t previous = EditableSizeLimit();
    SetEditableSizeLimit(300 * 4 + 10240);
    messages.clear();
    EXPECT_EQ(InsertAudioFile(model, file.c_str()), 0);
    SetEditableSizeLimit(previous);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{50}));
    EXPECT_EQ(model.GetLength(), 100);
    EXPECT_FALSE(messages.empty());
}

// A file whose data chunk claims more frames than the file holds (a cut
// copy, a streaming writer's file) goes in with the frames it really holds,
// as an open takes them: nothing past its end, markers moved by that length.
TEST_F(DocumentCommandsTest, InsertAudioFileTakesTheFramesAShortFileReallyHolds)
{
    const std::int64_t held = 100;
    const Channels samples = SourceSamples(9, held);
    DamagedWave cut;
    for (std::int64_t n = 0; n < held; ++n)
        for (int c = 0; c < 2; ++c)
            for (int byte = 0; byte < 2; ++byte)
                cut.samples.push_back(static_cast<unsigned char>(samples[c][static_cast<std::size_t>(n)] >> (8 * byte)));
    cut.dataSize = 10 * held * 4;
    const std::string path = dir.file("cut.wav");
    cut.Write(path);
    Open(model, 7, 200);
    model.AddMarker(150, MARK_GENERIC, false);
    model.SetCursorFrame(100);
    const Channels before = Render(model.Document());
    ASSERT_EQ(InsertAudioFile(model, path.c_str()), 1);
    EXPECT_EQ(model.GetLength(), 200 + held);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{150 + held}));
    const Channels out = Render(model.Document());
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(std::vector<std::int32_t>(out[c].begin() + 100, out[c].begin() + 100 + held), samples[c]);
        EXPECT_EQ(std::vector<std::int32_t>(out[c].begin() + 100 + held, out[c].end()),
                  std::vector<std::int32_t>(before[c].begin() + 100, before[c].end()));
    }
}

TEST_F(DocumentCommandsTest, FormatChangeThroughTheControllerScalesMarkers)
{
    std::vector<std::int32_t> flat(4410 * 2, 1000);
    const std::string path = dir.file("flat.wav");
    ASSERT_TRUE(WriteEngineWave(path, 2, 44100, 16, flat));
    model.Document().Reset(path.c_str(), 44100, 16, 2);
    ASSERT_TRUE(model.Document().AppendFileRange(path.c_str(), 4410, 44100, 0, 4410, 16, 2, true, nullptr));
    model.PushUndo(IDS_UNDO_OPEN);
    model.AddMarker(1000, MARK_GENERIC, false);
    model.AddMarker(4000, MARK_GENERIC, false);
    CWaveOperationController controller;
    ASSERT_EQ(ChangeAudioFormat(model, controller, 1, 22050, 16), 1);
    EXPECT_EQ(TopText(model), "Change Audio Format");
    EXPECT_EQ(model.GetSampleRate(), 22050u);
    EXPECT_EQ(model.Document().GetChannels(), 1);
    EXPECT_NEAR(static_cast<double>(model.GetLength()), 2205.0, 2.0);
    EXPECT_NEAR(static_cast<double>(model.Markers().At(0)->position), 500.0, 1.0);
    EXPECT_NEAR(static_cast<double>(model.Markers().At(1)->position), 2000.0, 2.0);
    // The middle of a constant stays that constant.
    const Channels out = Render(model.Document());
    EXPECT_NEAR(out[0][1000], 1000, 2);
    UndoEdits(model, 0);
    EXPECT_EQ(model.GetSampleRate(), 44100u);
    EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{1000, 4000}));
}

TEST_F(DocumentCommandsTest, MergeMixesTheClipboardOverItsLengthFromTheCursor)
{
    const std::string other = MakeSource(2, 500);
    WaveDocument clipSource(other.c_str(), 0, 44100, 16, 2);
    ASSERT_TRUE(clipSource.AppendFileRange(other.c_str(), 500, 44100, 0, 500, 16, 2, true, nullptr));
    MarkInfoAry clipMarkers;
    clipMarkers.Add(100, "", MARK_GENERIC, 0, "", "", nullptr);
    EditClipboard clip;
    ASSERT_TRUE(clip.Copy(clipSource, &clipMarkers, true, 0, 500, DOC_CHANNEL_BOTH));
    Open(model, 1, 4000);
    model.AddMarker(3000, MARK_GENERIC, false);
    CWaveOperationController controller;

    struct Case {
        int channel;
        bool left, right;
    };
    for (const Case c : {Case{SELECT_BOTH, true, true}, Case{SELECT_RIGHT, false, true}}) {
        SCOPED_TRACE(c.channel);
        model.SetSelection(-1, -1, c.channel);
        model.SetCursorFrame(1000);
        ASSERT_EQ(MergeClipboard(model, controller, clip, 204, 204), 1);
        EXPECT_EQ(TopText(model), "Merge");
        EXPECT_EQ(model.GetLength(), 4000);
        const Channels got = Render(model.Document());
        const Channels mine = SourceSamples(1, 4000);
        const Channels theirs = SourceSamples(2, 500);
        for (int ch = 0; ch < 2; ++ch) {
            const bool mixed = ch == 0 ? c.left : c.right;
            const auto k = static_cast<std::size_t>(ch);
            for (std::int64_t n : {0, 999, 1000, 1250, 1499, 1500, 3999}) {
                const auto i = static_cast<std::size_t>(n);
                const bool inside = n >= 1000 && n < 1500;
                const std::int32_t want = mine[k][i] + (inside && mixed ? theirs[k][i - 1000] : 0);
                EXPECT_NEAR(got[k][i], want, 1) << "channel " << ch << " frame " << n;
            }
        }
        // The clipboard's marker joins only when both channels were edited.
        EXPECT_EQ(MarkerPositions(model), c.left ? (std::vector<std::int64_t>{1100, 3000})
                                                 : (std::vector<std::int64_t>{3000}));
        UndoEdits(model, 0);
        EXPECT_EQ(Render(model.Document()), SourceSamples(1, 4000));
        EXPECT_EQ(MarkerPositions(model), (std::vector<std::int64_t>{3000}));
    }
}

} // namespace
