// The recording tap: blocks handed over while recording give the same
// 256-frame peaks as the peak file built from the finished recording.
#include "PeakTestFiles.h"
#include "document/PeakCache.h"
#include "document/PeakRecordTap.h"
#include "shell/WorkFileNames.h"
#include "VxWaveCore/Locks.h"
#include "VxWaveCore/RecordingBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint64_t U64At(const Bytes& b, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Frames of a pattern reaching both signs, in the storage of the bits.
Bytes PatternBytes(std::int64_t frames, int channels, int bits)
{
    const std::vector<std::int16_t> s = PatternSamples(frames, channels);
    Bytes b;
    for (std::int16_t v : s) {
        if (bits == 8) {
            b.push_back(static_cast<unsigned char>((v >> 8) + 128));
        } else if (bits == 16) {
            b.push_back(static_cast<unsigned char>(v));
            b.push_back(static_cast<unsigned char>(v >> 8));
        } else {
            const std::int32_t wide = v * 256 + (v & 0xFF);
            for (int k = 0; k < 3; ++k)
                b.push_back(static_cast<unsigned char>(wide >> (8 * k)));
        }
    }
    return b;
}

class PeakRecordTapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPeakCache() = &cache;
        RecordMemoryFullPending() = 0;
    }
    void TearDown() override
    {
        EnablePeakRecordTap(false);
        AppPeakCache() = nullptr;
    }

    WorkFolderFixture folders;
    PeakCache cache;
    CQVTCritSec lock;
};

TEST_F(PeakRecordTapTest, EnableRegistersTheCacheWithBlocksOf1024)
{
    EnablePeakRecordTap(true);
    RecordTap tap = CurrentRecordTap();
    EXPECT_EQ(tap.callback, &RecordPeakTap);
    EXPECT_EQ(tap.context, &cache);
    EXPECT_EQ(tap.blockFrames, 1024);
    EnablePeakRecordTap(false);
    tap = CurrentRecordTap();
    EXPECT_EQ(tap.callback, nullptr);
    EXPECT_EQ(tap.context, &cache);
    EXPECT_EQ(tap.blockFrames, 1024);
}

TEST_F(PeakRecordTapTest, TappedPeaksEqualThePeakFileOfTheFinishedRecording)
{
    const struct {
        int channels;
        int bits;
    } formats[] = {{2, 16}, {1, 24}, {2, 8}};
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << f.channels << " channels, " << f.bits << " bits");
        cache.ResetRecordedPeaks();
        const WORD align = static_cast<WORD>(f.channels * f.bits / 8);
        WAVEFORMATEX format{WAVE_FORMAT_PCM, static_cast<WORD>(f.channels), 44100, 44100u * align, align,
                            static_cast<WORD>(f.bits), 0};
        CQVTAudioMemoryBufferManager buffer;
        ASSERT_EQ(buffer.Create(&format, folders.Work().file("spill.tmp").c_str(), 0, 0x40000, LLONG_MAX, &lock,
                                folders.Work().file("spill.dsf").c_str()),
                  1);
        // Whole blocks and a short last one, as a recording stops anywhere.
        const std::int64_t frames = 5 * 1024 + 300;
        const Bytes audio = PatternBytes(frames, f.channels, f.bits);
        EnablePeakRecordTap(true);
        for (std::int64_t at = 0; at < frames; at += 1024) {
            const int block = static_cast<int>(std::min<std::int64_t>(1024, frames - at));
            ASSERT_GT(buffer.PutSampleData(audio.data() + at * align, block, align), 0);
            const RecordTap tap = CurrentRecordTap();
            ASSERT_EQ(tap.callback(tap.context, &buffer, block), 1);
        }
        const std::string recorded = folders.Sources().file("take" + std::to_string(f.bits) + ".wav");
        ASSERT_NE(buffer.CreateWavFile(recorded.c_str(), nullptr), 0);

        ASSERT_EQ(cache.BuildPeakFileFromDisk(recorded.c_str(), nullptr, FALSE), 1);
        char peakPath[MAX_PATH] = {};
        ASSERT_TRUE(MakePeakFilePath(peakPath, recorded.c_str()));
        const Bytes file = ReadAllBytes(peakPath);
        // The finest level is the last block of the file.
        ASSERT_GE(file.size(), 44u);
        const int levels = file[26] | (file[27] << 8);
        const std::size_t finest = static_cast<std::size_t>(U64At(file, 44 + 8 * static_cast<std::size_t>(levels - 1)));
        ASSERT_EQ(U64At(file, finest), static_cast<std::uint64_t>((frames + 255) / 256));
        const Bytes fileEntries(file.begin() + static_cast<std::ptrdiff_t>(finest + 8), file.end());

        Bytes tapped;
        for (const RecordedPeak& p : cache.RecordedPeaks()) {
            const std::int16_t values[4] = {p.maxLeft, p.minLeft, p.maxRight, p.minRight};
            for (int v = 0; v < 2 * f.channels; ++v) {
                tapped.push_back(static_cast<unsigned char>(values[v]));
                tapped.push_back(static_cast<unsigned char>(values[v] >> 8));
            }
        }
        EXPECT_EQ(tapped, fileEntries);
        EXPECT_EQ(cache.GetCoveredFrames(), (frames + 255) / 256 * 256);
    }
    EXPECT_EQ(RecordMemoryFullPending().load(), 0);
}

TEST_F(PeakRecordTapTest, FullMemoryStopsTheTapAndRaisesTheNotice)
{
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
    CQVTAudioMemoryBufferManager buffer;
    ASSERT_EQ(buffer.Create(&format, folders.Work().file("spill.tmp").c_str(), 0, 1024, 2048, &lock,
                            folders.Work().file("spill.dsf").c_str()),
              1);
    const Bytes audio = PatternBytes(1024, 2, 16);
    std::vector<int> answers;
    for (int block = 0; block < 3; ++block) {
        ASSERT_GT(buffer.PutSampleData(audio.data(), 1024, 4), 0);
        answers.push_back(RecordPeakTap(&cache, &buffer, 1024));
    }
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(RecordMemoryFullPending().load(), 1);
}

} // namespace
