#include "DsdSignals.h"
#include "PcmSamples.h"
#include "VxDSD/VxDSD.h"

#include "win32/sync.h"
#include "win32/files.h"

#include <gtest/gtest.h>

namespace {

struct Events {
    HANDLE h[2] = {CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    ~Events()
    {
        CloseHandle(h[0]);
        CloseHandle(h[1]);
    }
};

// The block converter over consecutive blocks of two halves, as the main program feeds it.
std::vector<unsigned char> ConvertInBlocks(CDSDtoPCMBuf& converter, const std::vector<unsigned char>& left,
                                           const std::vector<unsigned char>& right, int n, int frameBytes)
{
    Events events;
    std::vector<unsigned char> out;
    std::vector<char> block(static_cast<std::size_t>(n));
    for (std::size_t at = 0; at + n / 2 <= left.size(); at += static_cast<std::size_t>(n / 2)) {
        std::copy(left.begin() + at, left.begin() + at + n / 2, block.begin());
        std::copy(right.begin() + at, right.begin() + at + n / 2, block.begin() + n / 2);
        std::vector<char> pcm(static_cast<std::size_t>(n) * 4, 0);
        const int frames = converter.ToPCM(block.data(), pcm.data(), events.h);
        EXPECT_EQ(WaitForMultipleObjects(2, events.h, TRUE, INFINITE), WAIT_OBJECT_0);
        ResetEvent(events.h[0]);
        ResetEvent(events.h[1]);
        out.insert(out.end(), pcm.begin(), pcm.begin() + frames * frameBytes);
    }
    return out;
}

TEST(BlockConverter, BlocksMatchTheStreamingConversion)
{
    const int n = 8192;
    const std::size_t bytes = 16 * n / 2;
    const auto left = ModulateSecondOrder(Sine(8 * bytes, 1000, 2822400, 0.5));
    const auto right = ModulateSecondOrder(Sine(8 * bytes, 1500, 2822400, 0.4));
    std::vector<unsigned char> dsd(left);
    dsd.insert(dsd.end(), right.begin(), right.end());
    for (const int rate : {44100, 176400, 352800}) {
        SCOPED_TRACE(rate);
        CDSDtoPCMBuf converter(2, n, 2822400, rate, false, 16, false, 1, 0);
        const auto blocks = ConvertInBlocks(converter, left, right, n, 4);
        ASSERT_EQ(blocks.size(), 8 * bytes * static_cast<std::size_t>(rate) / 2822400 * 4);

        std::vector<unsigned char> stream(blocks.size());
        RTBufDSDtoPCM(reinterpret_cast<const char*>(dsd.data()), static_cast<int>(bytes), 2822400,
                      reinterpret_cast<char*>(stream.data()), rate, 16);
        // The same filter; the streaming conversion drops its delay.
        ASSERT_GT(converter.DelayFrames(), 0);
        const auto delay = static_cast<std::size_t>(converter.DelayFrames()) * 4;
        EXPECT_TRUE(std::equal(stream.begin(), stream.end() - delay, blocks.begin() + delay));
    }
}

TEST(BlockConverter, MonoWritesOneSampleFramesAndSetsOnlyTheFirstEvent)
{
    const int n = 4096;
    const auto ones = std::vector<unsigned char>(n, 0xFF);
    CDSDtoPCMBuf converter(1, n, 2822400, 44100, true, 16, false);
    Events events;
    std::vector<char> pcm(2048, 0x55);
    for (int i = 0; i < 4; ++i) {
        ResetEvent(events.h[0]);
        EXPECT_EQ(converter.ToPCM(reinterpret_cast<const char*>(ones.data()), pcm.data(), events.h), 256);
        EXPECT_EQ(WaitForSingleObject(events.h[0], 5000), WAIT_OBJECT_0);
    }
    EXPECT_EQ(WaitForSingleObject(events.h[1], 0), WAIT_TIMEOUT);
    // All ones is full scale positive once the filter is filled: clipped to 32767.
    const auto y = DecodeSamples(std::vector<unsigned char>(pcm.begin(), pcm.begin() + 512), 1, 2, false);
    EXPECT_EQ(y[0].size(), 256u);
    EXPECT_DOUBLE_EQ(y[0][255], 32767.0 / 32768.0);
    EXPECT_EQ(static_cast<unsigned char>(pcm[512]), 0x55);
}

TEST(BlockConverter, DestroyedWithoutBlocks)
{
    for (int channels : {1, 2})
        CDSDtoPCMBuf(channels, 8192, 5644800, 48000, false, 24, true);
}

} // namespace
