// The DSD preview's wait for the converter's two workers has a time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "DsdPreview.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(DsdPreview, WaitsForBothWorkersThenGivesTheirFrames)
{
    std::thread workers;
    const int frames = dsdpreview::Run(
        [&](HANDLE* events) {
            workers = std::thread([events0 = events[0], events1 = events[1]] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                SetEvent(events1);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                SetEvent(events0);
            });
            return 588;
        },
        5000);
    workers.join();
    EXPECT_EQ(frames, 588);
}

TEST(DsdPreview, GivesUpOnAWorkerThatNeverReports)
{
    HANDLE kept[2] = {};
    const auto start = Clock::now();
    const int frames = dsdpreview::Run(
        [&](HANDLE* events) {
            kept[0] = events[0];
            kept[1] = events[1];
            SetEvent(events[0]);
            return 588;
        },
        60);
    const auto waited = Clock::now() - start;
    EXPECT_EQ(frames, -1);
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_LT(waited, std::chrono::seconds(3));
    // The events stay open for a late report.
    EXPECT_TRUE(SetEvent(kept[1]));
    CloseHandle(kept[0]);
    CloseHandle(kept[1]);
}

} // namespace
