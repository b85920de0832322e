#include "document/RangeExport.h"

#include "SegmentFixtures.h"
#include "win32/files.h"

#include <gtest/gtest.h>

namespace {

class RangeExport : public ::testing::Test {
protected:
    WaveDocument& Document(const SourceFile& source, std::int64_t frames)
    {
        document_ = std::make_unique<WaveDocument>("doc.wav", frames, 44100, source.bits, source.channels);
        document_->ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&source, 0, frames, 0}}, source.bits));
        if (source.channels == 2)
            document_->ReplaceList(DOC_CHANNEL_RIGHT, BuildList({{&source, 0, frames, 1}}, source.bits));
        return *document_;
    }

    TempDir dir_;
    std::string out_ = dir_.file("QR_0005.tmp.wav");
    std::unique_ptr<WaveDocument> document_;
};

TEST_F(RangeExport, FadesFollowTheCurveAndLevels)
{
    const SourceFile flat = MakeSource(dir_, "flat.wav", 1, 16, 100, [](int, int) { return 10000; });
    WaveDocument& document = Document(flat, 100);
    struct Case {
        double curve;
        int fadeOut, levelD, levelE;
        std::vector<std::pair<int, int>> frameValues;
    };
    const Case cases[] = {
        {1, 0, -1, -1, {{0, 0}, {50, 5000}, {99, 9900}}},
        {2, 0, -1, -1, {{25, 5000}}},
        {1, 1, 100, 0, {{0, 10000}, {99, 100}}},
        {1, 0, 20, 60, {{0, 2000}, {50, 4000}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ExportRangeWithFades(document, out_.c_str(), 0, 100, 100.0, 0, c.curve, c.fadeOut, c.levelD,
                                         c.levelE, nullptr, nullptr));
        const WaveContents back = ReadWaveFile(out_);
        ASSERT_EQ(back.frames, 100);
        for (const auto& [frame, value] : c.frameValues)
            EXPECT_EQ(back.samples[frame], value) << "curve " << c.curve << " frame " << frame;
    }
}

TEST_F(RangeExport, GainOf100ReproducesTheRangeAndOtherGainsTruncate)
{
    const SourceFile bytes =
        MakeSource(dir_, "b.wav", 2, 8, 300, [](int n, int c) { return c ? 127 - n % 256 : n % 256 - 128; });
    WaveDocument& document = Document(bytes, 300);
    ASSERT_TRUE(ExportRangeWithFades(document, out_.c_str(), 10, 290, 100.0, 0, 0, 0, -1, -1, nullptr, nullptr));
    EXPECT_EQ(ReadWaveFile(out_).samples, std::vector<int>(bytes.samples.begin() + 20, bytes.samples.begin() + 580));

    const SourceFile odd = MakeSource(dir_, "o.wav", 1, 16, 3, [](int n, int) {
        return n == 0 ? -3 : n == 1 ? 3 : 20000;
    });
    WaveDocument& small = Document(odd, 3);
    ASSERT_TRUE(ExportRangeWithFades(small, out_.c_str(), 0, 3, 50.0, 0, 0, 0, -1, -1, nullptr, nullptr));
    EXPECT_EQ(ReadWaveFile(out_).samples, (std::vector<int>{-1, 1, 10000}));
    ASSERT_TRUE(ExportRangeWithFades(small, out_.c_str(), 0, 3, 200.0, 0, 0, 0, -1, -1, nullptr, nullptr));
    EXPECT_EQ(ReadWaveFile(out_).samples, (std::vector<int>{-6, 6, 32767}));
}

TEST_F(RangeExport, ProgressReportsAndCancels)
{
    const SourceFile ramp = MakeSource(dir_, "r.wav", 1, 16, 5000, [](int n, int) { return n; });
    WaveDocument& document = Document(ramp, 5000);
    struct Record {
        std::vector<std::int64_t> positions;
        std::int64_t total = -1;
        int answer = 1;
    } record;
    auto callback = [](void* r, std::int64_t position, std::int64_t total) {
        auto* rec = static_cast<Record*>(r);
        rec->positions.push_back(position);
        rec->total = total;
        return rec->answer;
    };
    ASSERT_TRUE(ExportRangeWithFades(document, out_.c_str(), 0, 5000, 100.0, 0, 0, 0, -1, -1, callback, &record));
    EXPECT_EQ(record.positions, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(record.total, 2);

    record.answer = 0;
    EXPECT_FALSE(ExportRangeWithFades(document, out_.c_str(), 0, 5000, 100.0, 0, 0, 0, -1, -1, callback, &record));
    // The partial file stays for the work-file clean-up.
    EXPECT_EQ(ReadWaveFile(out_).frames, 2000);
}

TEST_F(RangeExport, UnreadableSourceOrTargetLeavesNoFile)
{
    SourceFile missing = MakeSource(dir_, "m.wav", 1, 16, 10, [](int n, int) { return n; });
    missing.path = dir_.file("gone.wav");
    WaveDocument& document = Document(missing, 10);
    EXPECT_FALSE(ExportRangeWithFades(document, out_.c_str(), 0, 10, 100.0, 0, 0, 0, -1, -1, nullptr, nullptr));
    EXPECT_EQ(GetFileAttributesA(out_.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(ExportRangeWithFades(document, dir_.file("no/folder/x.wav").c_str(), 0, 10, 100.0, 0, 0, 0, -1, -1,
                                      nullptr, nullptr));
}

} // namespace
