#include "restoration_dsp/SampleBuffer.h"
#include "restoration_dsp/SampleQueue.h"
#include "restoration_dsp/SampleRing.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

std::vector<double> Ramp(int n, double start)
{
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), start);
    return v;
}

TEST(SampleBuffer, HandsOutSamplesInOrderAcrossCompaction)
{
    CSampleBuffer fifo;
    ASSERT_TRUE(fifo.Allocate(10, 2));
    const auto a = Ramp(6, 0.0);
    ASSERT_TRUE(fifo.AddSamples(a.data(), 6, 1));
    const double* p = fifo.GetSamples(4, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0.0);
    EXPECT_EQ(p[3], 3.0);
    // Write position 6 + 4 reaches the end: the two unread samples move to the start.
    const auto b = Ramp(4, 6.0);
    ASSERT_TRUE(fifo.AddSamples(b.data(), 4, 1));
    EXPECT_EQ(fifo.NumSamples(1), 6);
    p = fifo.GetSamples(6, 1);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p[i], 4.0 + i);
    EXPECT_EQ(fifo.NumSamples(0), 0);
}

TEST(SampleBuffer, RefusalsChangeNothing)
{
    CSampleBuffer fifo;
    ASSERT_TRUE(fifo.Allocate(8, 1));
    const auto d = Ramp(8, 1.0);
    const std::vector<float> f(8, 0.5f);
    // Doubles may fill it exactly; floats must leave one free.
    EXPECT_FALSE(fifo.AddSamples(f.data(), 8, 0));
    EXPECT_EQ(fifo.NumSamples(0), 0);
    EXPECT_TRUE(fifo.AddSamples(f.data(), 7, 0));
    EXPECT_FALSE(fifo.AddSamples(d.data(), 2, 0));
    EXPECT_TRUE(fifo.AddSamples(d.data(), 1, 0));
    EXPECT_FALSE(fifo.AddZeros(1, 0));
    EXPECT_EQ(fifo.GetSamples(9, 0), nullptr);
    EXPECT_EQ(fifo.NumSamples(0), 8);
    const double* p = fifo.GetSamples(8, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0.5);
    EXPECT_EQ(p[7], 1.0);
    EXPECT_FALSE(fifo.AddSamples(d.data(), 1, 1)) << "no second channel was allocated";
}

TEST(SampleBuffer, FloatFifoRefusesOverflowAndUnderrun)
{
    CFSampleBuffer fifo;
    ASSERT_TRUE(fifo.Allocate(16, 2));
    const std::vector<float> x(17, 1.0f);
    EXPECT_FALSE(fifo.AddSamples(x.data(), 17, 0));
    EXPECT_TRUE(fifo.AddSamples(x.data(), 16, 0));
    EXPECT_FALSE(fifo.AddSamples(x.data(), 1, 0));
    EXPECT_EQ(fifo.NumSamples(0), 16);
    EXPECT_EQ(fifo.GetSamples(1, 1), nullptr);
    EXPECT_EQ(fifo.GetSamples(17, 0), nullptr);
    EXPECT_NE(fifo.GetSamples(16, 0), nullptr);
}

TEST(SampleBuffer, AllocateKeepsLargeEnoughStorageAndEmptiesIt)
{
    CSampleBuffer fifo;
    ASSERT_TRUE(fifo.Allocate(32, 2));
    fifo.AddZeros(5, 0);
    ASSERT_TRUE(fifo.Allocate(16, 2));
    EXPECT_EQ(fifo.Capacity(), 32);
    EXPECT_EQ(fifo.NumSamples(0), 0);
    ASSERT_TRUE(fifo.Allocate(16, 1));
    EXPECT_EQ(fifo.Capacity(), 16);
    EXPECT_EQ(fifo.NumChannels(), 1);
}

TEST(Delay, DelaysByItsLengthAndPassesTheSourceWithoutOne)
{
    CDelay delay;
    ASSERT_TRUE(delay.Allocate(64, 2));
    const auto x = Ramp(10, 1.0);
    EXPECT_EQ(delay.Process(x.data(), 10, 0), x.data());

    delay.SetDelay(3);
    EXPECT_EQ(delay.NumSamples(0), 3);
    EXPECT_EQ(delay.NumSamples(1), 3);
    const double* y = delay.Process(x.data(), 10, 0);
    ASSERT_NE(y, nullptr);
    const double expected[10] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(y[i], expected[i]);
    const std::vector<float> f = {9.f, 10.f};
    y = delay.Process(f.data(), 2, 0);
    EXPECT_EQ(y[0], 8.0);
    EXPECT_EQ(y[1], 9.0);
}

TEST(SampleRing, ReadsBackFromThePositionAndWraps)
{
    SampleRing ring;
    ASSERT_TRUE(ring.Allocate(8));
    const auto x = Ramp(11, 1.0);
    ring.Write(x.data(), 5);
    ring.Write(x.data() + 5, 6);
    EXPECT_EQ(ring.Position(), 3);
    // -length reads the oldest samples held: 4 .. 11, wrapping past the end.
    std::vector<double> out(8);
    ring.Read(-8, out.data(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], 4.0 + i);
    ring.Read(-2, out.data(), 2);
    EXPECT_EQ(out[0], 10.0);
    EXPECT_EQ(out[1], 11.0);
    // Landing exactly on the end puts the position back at the start.
    const std::vector<float> f(5, 2.f);
    ring.Write(f.data(), 5);
    EXPECT_EQ(ring.Position(), 0);
    ring.Clear();
    ring.Read(-8, out.data(), 8);
    for (double v : out)
        EXPECT_EQ(v, 0.0);
}

TEST(SampleQueue, HoldsOneLessThanItsCapacityAndPeeksWithoutTaking)
{
    SampleQueue queue;
    ASSERT_TRUE(queue.Init(5));
    const auto x = Ramp(6, 1.0);
    EXPECT_EQ(queue.Push(x.data(), 6), 4);
    EXPECT_EQ(queue.Count(), 4);
    std::vector<double> out(6, 0.0);
    EXPECT_EQ(queue.Peek(out.data(), 6), 4);
    EXPECT_EQ(out[3], 4.0);
    EXPECT_EQ(queue.LastPeeked(), 4.0);
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_EQ(queue.Skip(3), 3);
    EXPECT_EQ(queue.PushZeros(9), 3);
    EXPECT_EQ(queue.Peek(out.data(), 6), 4);
    EXPECT_EQ(out[0], 4.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(queue.Skip(10), 4);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Peek(out.data(), 1), 0);
}

} // namespace
