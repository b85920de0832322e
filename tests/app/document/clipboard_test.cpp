#include "DocumentFixture.h"
#include "document/EditClipboard.h"

namespace {

class ClipboardTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        path = MakeSource(1, 1000);
        // Two segments per channel: source frames 0-399 and 500-999.
        ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 1000, 44100, 0, 400, 16, 2, true, nullptr));
        ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 1000, 44100, 500, 1000, 16, 2, true, nullptr));
    }
    void TearDown() override
    {
        SetEditableSizeLimit(0xFFFFFFFFLL);
        DocumentFixture::TearDown();
    }

    std::string path;
    WaveDocument doc{"d.wav", 0, 44100, 16, 2};
};

TEST_F(ClipboardTest, CopyTakesTrimmedPiecesWithoutEmptyOnes)
{
    EditClipboard clip;
    ASSERT_TRUE(clip.Copy(doc, nullptr, false, 100, 300, 0));
    ASSERT_NE(clip.GetList(0), nullptr);
    EXPECT_EQ(clip.GetList(0)->next, nullptr);
    EXPECT_EQ(clip.GetList(0)->start, 100);
    EXPECT_EQ(clip.GetList(0)->end, 300);
    EXPECT_EQ(clip.GetList(1), nullptr);
    EXPECT_EQ(clip.GetLength(), 200);
    EXPECT_EQ(clip.GetRate(), 44100u);

    ASSERT_TRUE(clip.Copy(doc, nullptr, false, 200, 400, 1)) << "ends on a segment boundary";
    ASSERT_NE(clip.GetList(1), nullptr);
    EXPECT_EQ(clip.GetList(1)->next, nullptr);
    EXPECT_EQ(clip.GetList(0), nullptr);
    EXPECT_EQ(clip.GetLength(), 200);
    EXPECT_FALSE(clip.SwapChannels()) << "a one-channel clip";
    EXPECT_EQ(clip.GetList(0), nullptr);

    ASSERT_TRUE(clip.Copy(doc, nullptr, false, 300, 600, 2));
    EXPECT_EQ(clip.GetList(0)->next->start, 500);
    EXPECT_EQ(clip.GetList(0)->next->end, 700);
    EXPECT_TRUE(clip.SwapChannels());
    EXPECT_EQ(clip.GetList(0)->channelIndex, 1u);

    ASSERT_TRUE(clip.Copy(doc, nullptr, false, 2000, 2100, 2));
    EXPECT_TRUE(clip.IsEmpty()) << "nothing lies there";
}

TEST_F(ClipboardTest, ClipKeepsSourcesAliveAfterTheDocument)
{
    EditClipboard clip;
    {
        WaveDocument other("o.wav", 0, 44100, 16, 2);
        const std::string src = MakeSource(2, 300);
        ASSERT_TRUE(other.AppendFileRange(src.c_str(), 300, 44100, 0, 300, 16, 2, true, nullptr));
        ASSERT_TRUE(clip.Copy(other, nullptr, false, 50, 250, 2));
        EXPECT_EQ(Refs(src), 4);
    }
    EXPECT_EQ(Refs(dir.file("src2.wav")), 2);
    ASSERT_TRUE(clip.Paste(doc, nullptr, false, 0, 2));
    const Channels got = Render(doc, 0, 200);
    const Channels src = SourceSamples(2, 300);
    EXPECT_EQ(got[0], std::vector<std::int32_t>(src[0].begin() + 50, src[0].begin() + 250));
    EXPECT_EQ(got[1], std::vector<std::int32_t>(src[1].begin() + 50, src[1].begin() + 250));
    clip.Clear();
    EXPECT_EQ(Refs(dir.file("src2.wav")), 2) << "only the document's pieces remain";
}

TEST_F(ClipboardTest, OneChannelClipsServeEitherChannel)
{
    const Channels src = SourceSamples(1, 1000);
    EditClipboard rightOnly;
    ASSERT_TRUE(rightOnly.Copy(doc, nullptr, false, 0, 10, 1));
    ASSERT_TRUE(rightOnly.Paste(doc, nullptr, false, 0, 0));
    EXPECT_EQ(doc.GetLength(), 910);
    Channels got = Render(doc, 0, 10);
    EXPECT_EQ(got[0], std::vector<std::int32_t>(src[1].begin(), src[1].begin() + 10));
    EXPECT_EQ(got[1], got[0]) << "the right channel is untouched";
    EXPECT_EQ(Render(doc, 900, 910)[1], std::vector<std::int32_t>(10, 0)) << "padded";

    ASSERT_TRUE(rightOnly.Paste(doc, nullptr, false, 0, 2));
    got = Render(doc, 0, 10);
    EXPECT_EQ(got[0], got[1]) << "a mono clip goes to both channels";
}

TEST_F(ClipboardTest, TrimOfWholeDocumentChangesNothing)
{
    const Channels before = Render(doc);
    EditClipboard clip;
    ASSERT_TRUE(clip.Trim(doc, nullptr, false, 0, doc.GetLength(), 2));
    EXPECT_EQ(clip.GetLength(), 900);
    EXPECT_EQ(Render(doc), before);
    EXPECT_EQ(SegmentCount(doc, 0), 2);
}

TEST_F(ClipboardTest, EraseKeepsLengthAndSilencesChosenChannels)
{
    const Channels before = Render(doc);
    ASSERT_TRUE(EraseDocumentRange(&doc, 350, 450, 1));
    EXPECT_EQ(doc.GetLength(), 900);
    const Channels after = Render(doc);
    EXPECT_EQ(after[0], before[0]);
    for (int n = 0; n < 900; ++n)
        ASSERT_EQ(after[1][n], n >= 350 && n < 450 ? 0 : before[1][n]) << n;
    EXPECT_FALSE(EraseDocumentRange(nullptr, 0, 1, 2));
}

TEST_F(ClipboardTest, MarkersTravelWithTheClip)
{
    MarkInfoAry markers;
    markers.Add(100, "a", MARK_GENERIC, 0, "", "", nullptr);
    markers.Add(250, "b", MARK_GENERIC, 0, "", "", nullptr);
    MarkInfoAry copied;
    markers.CopyRangeRelative(100, 299, &copied);
    EditClipboard clip;
    ASSERT_TRUE(clip.Cut(doc, &copied, true, 100, 300, 2));
    markers.DeleteRange(100, 299);
    EXPECT_EQ(markers.GetCount(), 0);
    MarkInfoAry out;
    ASSERT_TRUE(clip.Paste(doc, &out, true, 600, 2));
    markers.InsertCopied(600, clip.GetLength(), out);
    ASSERT_EQ(markers.GetCount(), 2);
    EXPECT_EQ(markers.At(0)->position, 600);
    EXPECT_EQ(markers.At(1)->position, 750);
}

TEST_F(ClipboardTest, RefusedPasteLeavesBothListsAlone)
{
    EditClipboard clip;
    ASSERT_TRUE(clip.Copy(doc, nullptr, false, 0, 900, 2));
    SetEditableSizeLimit((1000 + 2560) * 4);
    const Channels before = Render(doc);
    EXPECT_FALSE(clip.Paste(doc, nullptr, false, 100, 2));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(doc.GetLength(), 900);
    std::int64_t right = 0;
    doc.GetLastSegment(&right, 1);
    EXPECT_EQ(right, 900);
    EXPECT_EQ(Render(doc), before);
}

} // namespace
