#include "DocumentFixture.h"

#include <fstream>

namespace {

using Flat = std::vector<std::int32_t>;

class WaveDocumentTest : public DocumentFixture {
protected:
    void TearDown() override
    {
        SetEditableSizeLimit(0xFFFFFFFFLL);
        DocumentFixture::TearDown();
    }

    // Segments of 100, 200 and 300 frames (source frames 0-99, 300-499,
    // 600-899) in both lists; flat[c] is what they hold.
    void BuildThreePieces(WaveDocument& doc)
    {
        path = MakeSource(1, 1000);
        const Channels src = SourceSamples(1, 1000);
        for (auto [start, end] : {std::pair{0, 100}, {300, 500}, {600, 900}}) {
            ASSERT_TRUE(doc.AppendFileRange(path.c_str(), 1000, 44100, start, end, 16, 2, true, nullptr));
            for (int c = 0; c < 2; ++c)
                flat[c].insert(flat[c].end(), src[c].begin() + start, src[c].begin() + end);
        }
    }

    void ExpectFlat(const WaveDocument& doc)
    {
        ASSERT_EQ(doc.GetLength(), static_cast<std::int64_t>(flat[0].size()));
        const Channels got = Render(doc);
        EXPECT_EQ(got[0], flat[0]);
        EXPECT_EQ(got[1], flat[1]);
    }

    std::string path;
    Flat flat[2];
};

TEST_F(WaveDocumentTest, FindSegmentWalksDocumentFrames)
{
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    std::int64_t sf = -1, ss = -1;
    EXPECT_EQ(doc.FindSegment(0, &sf, &ss, 0), nullptr);
    EXPECT_EQ(sf, 0);
    BuildThreePieces(doc);
    const WaveSegment* first = doc.GetList(0);
    struct Case {
        std::int64_t frame;
        const WaveSegment* segment;
        std::int64_t sourceFrame, segmentStart;
    } cases[] = {
        {0, first, 0, 0},
        {99, first, 99, 0},
        {100, first->next, 300, 100},
        {299, first->next, 499, 100},
        {300, first->next->next, 600, 300},
        {599, first->next->next, 899, 300},
        {600, nullptr, 0, 600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.FindSegment(c.frame, &sf, &ss, 0), c.segment) << c.frame;
        EXPECT_EQ(sf, c.sourceFrame) << c.frame;
        EXPECT_EQ(ss, c.segmentStart) << c.frame;
    }
    std::int64_t total = 0;
    EXPECT_EQ(doc.GetLastSegment(&total, 1), doc.GetList(1)->next->next);
    EXPECT_EQ(total, 600);
}

TEST_F(WaveDocumentTest, DeleteRangeSplicesSegments)
{
    struct Case {
        const char* what;
        std::int64_t from, to;
        int segments;
        std::int64_t headStart;
    } cases[] = {
        {"head of a segment is trimmed, not split", 100, 150, 3, 0},
        {"inside one segment splits it", 120, 150, 4, 0},
        {"from 0 makes the segment holding 'to' the head", 0, 150, 2, 350},
        {"end at the document length leaves no tail piece", 400, 600, 3, 0},
        {"across segments", 50, 350, 2, 0},
        {"empty range", 200, 200, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flat[0].clear();
        flat[1].clear();
        WaveDocument doc("d.wav", 0, 44100, 16, 2);
        BuildThreePieces(doc);
        ASSERT_TRUE(doc.DeleteRange(c.from, c.to, 0, false, true));
        ASSERT_TRUE(doc.DeleteRange(c.from, c.to, 1, true, true));
        for (auto& f : flat)
            f.erase(f.begin() + c.from, f.begin() + c.to);
        EXPECT_EQ(SegmentCount(doc, 0), c.segments);
        EXPECT_EQ(SegmentCount(doc, 1), c.segments);
        EXPECT_EQ(doc.GetList(0)->start, c.headStart);
        ExpectFlat(doc);
    }
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    BuildThreePieces(doc);
    EXPECT_FALSE(doc.DeleteRange(600, 700, 0, false, true)) << "start beyond the list";
}

TEST_F(WaveDocumentTest, InsertFileAnywhereMatchesFlatInsert)
{
    const std::string other = MakeSource(2, 50);
    const Channels ins = SourceSamples(2, 50);
    for (bool bothAtOnce : {false, true})
    for (std::int64_t at : {0, 100, 150, 599, 600}) {
        SCOPED_TRACE(testing::Message() << at << (bothAtOnce ? " both at once" : " one by one"));
        flat[0].clear();
        flat[1].clear();
        WaveDocument doc("d.wav", 0, 44100, 16, 2);
        BuildThreePieces(doc);
        if (bothAtOnce) {
            ASSERT_TRUE(doc.InsertFile(at, other.c_str(), DOC_CHANNEL_BOTH, true, true));
        } else {
            ASSERT_TRUE(doc.InsertFile(at, other.c_str(), 0, true, true));
            ASSERT_TRUE(doc.InsertFile(at, other.c_str(), 1, false, true));
        }
        for (int c = 0; c < 2; ++c)
            flat[c].insert(flat[c].begin() + at, ins[c].begin(), ins[c].end());
        ExpectFlat(doc);
    }
}

TEST_F(WaveDocumentTest, InsertFileReportsARefusedInsert)
{
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    BuildThreePieces(doc);
    const std::string big = MakeSource(2, 1000);
    // Room for 700 frames of 16-bit stereo.
    SetEditableSizeLimit((700 + 2560) * 4);
    ASSERT_EQ(doc.GetMaxEditableFrames(), 700);
    EXPECT_FALSE(doc.InsertFile(300, big.c_str(), 0, true, true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(SegmentCount(doc, 0), 3);
    // Refused for both channels: neither list takes the file.
    EXPECT_FALSE(doc.InsertFile(300, big.c_str(), DOC_CHANNEL_BOTH, true, true));
    EXPECT_EQ(SegmentCount(doc, 0), 3);
    EXPECT_EQ(SegmentCount(doc, 1), 3);
    EXPECT_LE(Refs(big), 0) << "no piece of the refused file stays referenced";
    ExpectFlat(doc);
}

TEST_F(WaveDocumentTest, NonPcmReplacementFailsAndLeavesDocument)
{
    const std::string floatWave = dir.file("float.wav");
    std::vector<std::int32_t> bits(200, 0x3F000000); // 0.5f
    ASSERT_TRUE(WriteEngineWave(floatWave, 2, 44100, 32, bits, 0, WAVE_FORMAT_IEEE_FLOAT));
    const std::string text = dir.file("notes.wav");
    std::ofstream(text) << "not a wave file at all";
    for (const std::string& replacement : {floatWave, text, dir.file("missing.wav")}) {
        SCOPED_TRACE(replacement);
        flat[0].clear();
        flat[1].clear();
        WaveDocument doc("d.wav", 0, 44100, 16, 2);
        BuildThreePieces(doc);
        EXPECT_FALSE(doc.ReplaceRange(50, 350, replacement.c_str(), 0, true, true));
        EXPECT_FALSE(doc.ReplaceRange(50, 350, replacement.c_str(), 1, false, true));
        EXPECT_FALSE(doc.InsertFile(50, replacement.c_str(), 0, true, true));
        EXPECT_EQ(SegmentCount(doc, 0), 3);
        ExpectFlat(doc);
    }
}

TEST_F(WaveDocumentTest, ReplaceRangeByFileAndBySilence)
{
    const std::string other = MakeSource(2, 80);
    const Channels ins = SourceSamples(2, 80);
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    BuildThreePieces(doc);
    ASSERT_TRUE(doc.ReplaceRange(50, 350, other.c_str(), 0, true, true));
    ASSERT_TRUE(doc.ReplaceRange(50, 350, other.c_str(), 1, false, true));
    ASSERT_TRUE(doc.ReplaceRange(10, 20, "", 1, false, true));
    for (int c = 0; c < 2; ++c) {
        flat[c].erase(flat[c].begin() + 50, flat[c].begin() + 350);
        flat[c].insert(flat[c].begin() + 50, ins[c].begin(), ins[c].end());
    }
    std::fill(flat[1].begin() + 10, flat[1].begin() + 20, 0);
    ExpectFlat(doc);
}

TEST_F(WaveDocumentTest, EditableLengthLimitAndItsMessage)
{
    struct Case {
        std::int64_t limit;
        const char* text;
    } cases[] = {
        {0xFFFFFFFFLL, "The editable audio file length exceeds the maximum allowance of 405 minutes 47 seconds."},
        {0x18FFFFFFFFLL, "The editable audio file length exceeds the maximum allowance of 10144 minutes 57 seconds."},
    };
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    for (const Case& c : cases) {
        messages.clear();
        SetEditableSizeLimit(c.limit);
        const std::int64_t maximum = c.limit / 4 - 2560;
        EXPECT_EQ(doc.GetMaxEditableFrames(), maximum);
        EXPECT_TRUE(doc.CheckEditableLength(maximum));
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(doc.CanGrowBy(maximum + 1));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.text);
    }
    SetEditableSizeLimit(0xFFFFFFFFLL);
    EXPECT_FALSE(doc.AppendFileRange("x.wav", 1LL << 40, 44100, 0, 1LL << 32, 16, 2, true, nullptr));
    EXPECT_EQ(doc.GetLength(), 0);
    EXPECT_EQ(doc.GetList(0), nullptr);
    EXPECT_EQ(MaxEditableFrames(16, 0), 0);
}

TEST_F(WaveDocumentTest, SegmentsHoldOneCacheReferenceEach)
{
    {
        WaveDocument doc("d.wav", 0, 44100, 16, 2);
        BuildThreePieces(doc);
        EXPECT_EQ(Refs(path), 6);
        ASSERT_TRUE(doc.DeleteRange(120, 150, 0, false, true)); // a split adds a piece
        EXPECT_EQ(Refs(path), 7);
        ASSERT_TRUE(doc.DeleteRange(0, 350, 1, false, true)); // two pieces go
        EXPECT_EQ(Refs(path), 5);
        doc.Reset("e.wav", 44100, 16, 2);
        EXPECT_EQ(Refs(path), -1) << "the last release takes the entry";
        BuildThreePieces(doc);
    }
    EXPECT_EQ(Refs(path), -1);
}

TEST_F(WaveDocumentTest, PadFillsShortListWithSilence)
{
    WaveDocument doc("d.wav", 0, 44100, 16, 2);
    BuildThreePieces(doc);
    ASSERT_TRUE(doc.DeleteRange(0, 100, 1, false, true));
    doc.PadChannelsToLength();
    flat[1].erase(flat[1].begin(), flat[1].begin() + 100);
    flat[1].resize(600, 0);
    ExpectFlat(doc);
}

} // namespace
