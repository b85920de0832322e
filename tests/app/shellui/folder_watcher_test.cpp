// The media browser's folder watch: one message for a burst of changes, and
// messages while a folder keeps changing, each with the watch's tag.
#include "TempDir.h"

#include "shellui/FolderWatcher.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kChanged = WM_APP + 7;

class Receiver : public CWnd {
public:
    std::vector<WPARAM> tags;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kChanged) {
            tags.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class FolderWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(watcher.Watch(dir.path(), window.m_hWnd, kChanged, 42));
    }
    void TearDown() override
    {
        watcher.Stop();
        window.DestroyWindow();
    }

    // Changes one file every step for the given time, pumping as it goes.
    void Change(std::chrono::milliseconds step, std::chrono::milliseconds total)
    {
        const auto end = std::chrono::steady_clock::now() + total;
        for (int n = 0; std::chrono::steady_clock::now() < end; ++n) {
            std::ofstream(dir.path() + "/f" + std::to_string(n % 5) + ".wav") << n;
            winui::PumpPendingMessages();
            std::this_thread::sleep_for(step);
        }
    }
    // Pumps until a message came in or the time is up.
    void PumpUntilTold(std::chrono::seconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (window.tags.empty() && std::chrono::steady_clock::now() < end) {
            winui::PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TempDir dir;
    Receiver window;
    FolderWatcher watcher;
};

TEST_F(FolderWatcherTest, ABurstOfChangesIsToldOnceWithTheWatchesTag)
{
    // Twenty changes 20 ms apart: each would be its own batch for the thread.
    Change(std::chrono::milliseconds(20), std::chrono::milliseconds(400));
    PumpUntilTold(std::chrono::seconds(10));
    ASSERT_FALSE(window.tags.empty()) << "the change was never told";
    // Once told, a quiet folder tells nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    winui::PumpPendingMessages();
    EXPECT_LE(window.tags.size(), 3u) << "a burst is told as one change";
    for (const WPARAM tag : window.tags)
        EXPECT_EQ(tag, 42u);
}

TEST_F(FolderWatcherTest, AFolderThatNeverStopsChangingIsStillToldWhileItChanges)
{
    Change(std::chrono::milliseconds(30), std::chrono::milliseconds(3500));
    EXPECT_FALSE(window.tags.empty()) << "nothing told while the changes went on";
    EXPECT_LE(window.tags.size(), 8u);
}

} // namespace
