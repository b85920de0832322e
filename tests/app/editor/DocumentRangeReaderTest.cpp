#include "editor/DocumentRangeReader.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

namespace {

class DocumentRangeReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Left: the second channel of a stereo source, silence, an 8-bit and a 24-bit source.
        left_ = {{&stereo_, 0, 4, 1}, {nullptr, 0, 2, 0}, {&bytes_, 0, 3, 0}, {&wide_, 0, 2, 0}};
        right_ = {{&stereo_, 2, 6, 0}, {&stereo_, 0, 7, 1}};
        document_.ReplaceList(DOC_CHANNEL_LEFT, BuildList(left_, 16));
        document_.ReplaceList(DOC_CHANNEL_RIGHT, BuildList(right_, 16));
    }

    TempDir dir_;
    SourceFile stereo_ = MakeSource(dir_, "s.wav", 2, 16, 8, [](int n, int c) { return c ? -3 - n : n * 100; });
    SourceFile bytes_ = MakeSource(dir_, "b.wav", 1, 8, 3, [](int n, int) { return n == 0 ? 127 : n == 1 ? -128 : 1; });
    SourceFile wide_ = MakeSource(dir_, "w.wav", 1, 24, 2, [](int n, int) { return n ? -8388608 : 8388607; });
    std::vector<Piece> left_, right_;
    WaveDocument document_{"doc.wav", 11, 44100, 16, 2};
    // Left values scaled to 16 bits, then right values.
    const std::vector<int> leftValues_ = {-3, -4, -5, -6, 0, 0, 32512, -32768, 256, 32767, -32768};
    const std::vector<int> rightValues_ = {200, 300, 400, 500, -3, -4, -5, -6, -7, -8, -9};
};

TEST_F(DocumentRangeReaderTest, ReadsEachChannelScaledAndEndsAtTheRange)
{
    DocumentRangeReader reader(&document_, -1, -1);
    ASSERT_EQ(reader.Open(), 1);
    std::vector<std::int16_t> left(11), right(11);
    for (int n = 0; n < 11; ++n)
        ASSERT_EQ(reader.ReadFrames(1, &left[n], nullptr, nullptr, &right[n], nullptr, nullptr), 1);
    EXPECT_EQ(std::vector<int>(left.begin(), left.end()), leftValues_);
    EXPECT_EQ(std::vector<int>(right.begin(), right.end()), rightValues_);
    std::int16_t more = 0;
    EXPECT_EQ(reader.ReadFrames(1, &more, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(reader.HasSourceError());
    reader.Close();
    reader.Close();
}

TEST_F(DocumentRangeReaderTest, MixesAndTracksPeaks)
{
    DocumentRangeReader reader(&document_, 0, 11);
    ASSERT_EQ(reader.Open(), 1);
    std::vector<std::int16_t> mix(11);
    ASSERT_EQ(reader.ReadFrames(11, mix.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 11);
    for (int n = 0; n < 11; ++n)
        EXPECT_EQ(mix[n], (leftValues_[n] + rightValues_[n]) / 2) << n;
    EXPECT_EQ((leftValues_[4] + rightValues_[4]) / 2, -1); // -3 and 0 give -1, truncated

    DocumentRangeReader peaks(&document_, 4, -1);
    ASSERT_EQ(peaks.Open(), 1);
    int leftMax = 1, leftMin = 1, rightMax = 1, rightMin = 1;
    // count 0 reads on to the end of the range.
    EXPECT_EQ(peaks.ReadFrames(0, nullptr, &leftMax, &leftMin, nullptr, &rightMax, &rightMin), 7);
    EXPECT_EQ(leftMax, 32767);
    EXPECT_EQ(leftMin, -32768);
    EXPECT_EQ(rightMax, 0); // peaks start from 0
    EXPECT_EQ(rightMin, -9);

    DocumentRangeReader mixPeaks(&document_, 0, 4);
    ASSERT_EQ(mixPeaks.Open(), 1);
    EXPECT_EQ(mixPeaks.ReadFrames(0, nullptr, &leftMax, &leftMin, nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(leftMax, (-6 + 500) / 2);
    EXPECT_EQ(leftMin, 0);
}

TEST_F(DocumentRangeReaderTest, ReadFramesAtMovesWithinAndAcrossSegments)
{
    DocumentRangeReader reader(&document_, 1, 10);
    ASSERT_EQ(reader.Open(), 1);
    std::int16_t value = 0;
    for (const std::int64_t frame : {7, 2, 3, 9, 1}) {
        ASSERT_EQ(reader.ReadFramesAt(frame, 1, &value, nullptr, nullptr), 1) << frame;
        EXPECT_EQ(value, (leftValues_[frame] + rightValues_[frame]) / 2) << frame;
    }
    EXPECT_EQ(reader.ReadFramesAt(0, 1, &value, nullptr, nullptr), 0);
    EXPECT_EQ(reader.ReadFramesAt(10, 1, &value, nullptr, nullptr), 0);
    ASSERT_EQ(reader.ReadFramesAt(8, 5, nullptr, nullptr, nullptr), 2); // up to the range's end
}

TEST_F(DocumentRangeReaderTest, MonoDocumentAndMissingSegments)
{
    WaveDocument mono("mono.wav", 6, 44100, 16, 1);
    mono.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&stereo_, 0, 3, 0}, {&stereo_, 0, 3, 1}}, 16));
    DocumentRangeReader reader(&mono, -1, -1);
    ASSERT_EQ(reader.Open(), 1);
    std::vector<std::int16_t> out(6);
    ASSERT_EQ(reader.ReadFrames(6, out.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 6);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{0, 100, 200, -3, -4, -5}));

    WaveDocument empty("empty.wav", 0, 44100, 16, 2);
    DocumentRangeReader none(&empty, -1, -1);
    EXPECT_EQ(none.Open(), 0);
    DocumentRangeReader noDocument(nullptr, -1, -1);
    EXPECT_EQ(noDocument.Open(), 0);
    EXPECT_EQ(noDocument.ReadFrames(1, out.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(DocumentRangeReaderTest, UnreadableSourceGivesSilenceAndIsReported)
{
    SourceFile missing = stereo_;
    missing.path = dir_.file("gone.wav");
    WaveDocument document("doc.wav", 6, 44100, 16, 1);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&stereo_, 1, 3, 0}, {&missing, 0, 4, 0}}, 16));
    DocumentRangeReader reader(&document, -1, -1);
    ASSERT_EQ(reader.Open(), 1);
    EXPECT_FALSE(reader.HasSourceError());
    std::vector<std::int16_t> out(6, 99);
    ASSERT_EQ(reader.ReadFrames(6, out.data(), nullptr, nullptr, nullptr, nullptr, nullptr), 6);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{100, 200, 0, 0, 0, 0}));
    EXPECT_TRUE(reader.HasSourceError());

    bool failed = false;
    EXPECT_EQ(ReadDocumentFrames(&document, 0, 6, FRAME_CHOICE_LEFT, 1, out.data(), nullptr, nullptr, &failed), 6);
    EXPECT_TRUE(failed);
}

TEST_F(DocumentRangeReaderTest, ShortReadPicksTheChannelAndScalesOnRequest)
{
    struct Case {
        int choice, scale;
        std::int64_t first, count;
        std::vector<int> values;
        int max, min;
    };
    const Case cases[] = {
        {FRAME_CHOICE_LEFT, 1, 5, 4, {0, 32512, -32768, 256}, 32512, -32768},
        {FRAME_CHOICE_LEFT, 0, 5, 4, {0, 127, -128, 1}, 127, -128},
        {FRAME_CHOICE_RIGHT, 1, 2, 3, {400, 500, -3}, 500, -3},
        {FRAME_CHOICE_MIX, 1, 0, 2, {98, 148}, 148, 0},
        {FRAME_CHOICE_LEFT, 1, 9, 5, {32767, -32768}, 32767, -32768}, // ends with the document
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(c.count));
        int max = 7, min = 7;
        const std::int64_t read =
            ReadDocumentFrames(&document_, c.first, c.count, c.choice, c.scale, out.data(), &max, &min);
        ASSERT_EQ(read, static_cast<std::int64_t>(c.values.size())) << c.choice << " " << c.first;
        EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + read), c.values) << c.choice << " " << c.first;
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(min, c.min);
    }
}

} // namespace
