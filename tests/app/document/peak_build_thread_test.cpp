// The background peak builder: order, notices by id, windows that go away,
// and shutdown.
#include "PeakTestFiles.h"
#include "document/PeakBuildThread.h"
#include "document/PeakCache.h"
#include "win32/threads.h"
#include "winui/Resources.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class Receiver : public CWnd {
public:
    std::vector<int> ids;
    std::vector<std::string> paths;
    int idle = 0;
    int buildsStarted = 0;
    PeakBuildThread* worker = nullptr;

protected:
    afx_msg LRESULT OnBuilt(WPARAM wParam, LPARAM)
    {
        const int id = static_cast<int>(wParam);
        char path[MAX_PATH] = "";
        if (worker && worker->GetFinishedPath(id, path, sizeof(path)))
            paths.push_back(path);
        ids.push_back(id);
        if (worker)
            worker->RemoveRequest(id);
        return 0;
    }
    afx_msg LRESULT OnProgress(WPARAM wParam, LPARAM)
    {
        if (wParam == 1)
            ++idle;
        else
            ++buildsStarted;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Receiver, CWnd)
ON_MESSAGE(WM_QA_PEAK_BUILT, &Receiver::OnBuilt)
ON_MESSAGE(WM_QA_PEAKS_PROGRESS, &Receiver::OnProgress)
END_MESSAGE_MAP()

// Holds each build until released, so the test decides what is pending.
class GatedThread : public PeakBuildThread {
public:
    std::atomic<bool> open{true};
    std::atomic<int> started{0};
    std::vector<std::string> built;

protected:
    void Build(LPCSTR path) override
    {
        ++started;
        while (!open)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        built.push_back(path);
        PeakBuildThread::Build(path);
    }
};

class PeakBuildThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
        cache = std::make_unique<PeakCache>(wnd.m_hWnd);
        source = folders.Sources().file("track.wav");
        WriteWave16(source, 2, PatternSamples(3000, 2));
    }
    void TearDown() override
    {
        if (::IsWindow(wnd.m_hWnd))
            wnd.DestroyWindow();
        winui::PumpPendingMessages();
    }

    WorkFolderFixture folders;
    Receiver wnd;
    std::unique_ptr<PeakCache> cache;
    std::string source;
};

TEST_F(PeakBuildThreadTest, RequestsAreBuiltInOrderAndPostedByIdThenRemoved)
{
    PeakBuildThread worker;
    wnd.worker = &worker;
    ASSERT_EQ(worker.Start(cache.get(), THREAD_PRIORITY_ABOVE_NORMAL), 0);
    int first = -1, second = -1;
    ASSERT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str(), &first), 1);
    ASSERT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str(), &second), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(winui::PumpUntil([&] { return wnd.ids.size() == 2 && wnd.idle > 0; }, 10000));
    EXPECT_EQ(wnd.ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(wnd.paths, (std::vector<std::string>{source, source}));
    EXPECT_EQ(cache->ValidatePeakFile(source.c_str(), FALSE), 1);
    // The receiver removed both: they are gone, and unknown ids change nothing.
    EXPECT_EQ(worker.RemoveRequest(0), 0);
    EXPECT_EQ(worker.RemoveRequest(1), 0);
    EXPECT_EQ(worker.RemoveRequest(77), 0);
    EXPECT_EQ(worker.AllPosted(), 1);
    worker.Shutdown();
}

TEST_F(PeakBuildThreadTest, ABuildWithAnOwnerShowsProgressAndTellsTheOwner)
{
    struct Display : PeakProgressDisplay {
        UINT caption = 0;
        std::int64_t total = 0, position = 0;
        int ended = 0;
        void Begin(HWND, UINT id, std::int64_t all) override { caption = id, total = all; }
        void SetTotal(std::int64_t all) override { total = all; }
        void SetPos(std::int64_t at) override { position = at; }
        void End() override { ++ended; }
    } display;
    cache->SetProgressDisplay(&display);
    ASSERT_EQ(cache->BuildPeakFileFromDisk(source.c_str(), nullptr, TRUE), 1);
    EXPECT_EQ(display.caption, 20411u);
    EXPECT_EQ(display.total, 6); // two levels x three chunks of 1024 frames
    EXPECT_EQ(display.position, 6);
    EXPECT_EQ(display.ended, 1);
    ASSERT_TRUE(winui::PumpUntil([&] { return wnd.buildsStarted == 1; }, 5000));
    EXPECT_EQ(winui::LoadResourceString(20411), "Getting peak value from data...");
}

TEST_F(PeakBuildThreadTest, AMessageForARemovedRequestFindsNothing)
{
    PeakBuildThread worker;
    ASSERT_EQ(worker.Start(cache.get(), THREAD_PRIORITY_NORMAL), 0);
    int id = -1;
    ASSERT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str(), &id), 1);
    ASSERT_TRUE(winui::PumpUntil([&] { return wnd.ids.size() == 1; }, 10000));
    char path[MAX_PATH];
    ASSERT_EQ(worker.GetFinishedPath(id, path, sizeof(path)), 1);
    EXPECT_EQ(worker.RemoveRequest(id), 1);
    EXPECT_EQ(worker.GetFinishedPath(id, path, sizeof(path)), 0);
    EXPECT_EQ(worker.RemoveRequest(id), 0);
    worker.Shutdown();
}

TEST_F(PeakBuildThreadTest, AGoneWindowsRequestIsBuiltButNeverPosted)
{
    GatedThread worker;
    worker.open = false;
    ASSERT_EQ(worker.Start(cache.get(), THREAD_PRIORITY_NORMAL), 0);
    int id = -1;
    ASSERT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str(), &id), 1);
    while (worker.started == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    wnd.DestroyWindow();
    worker.open = true;
    for (int i = 0; i < 500 && worker.HasPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < 100 && !worker.AllPosted(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(worker.AllPosted(), 1);
    winui::PumpPendingMessages();
    EXPECT_TRUE(wnd.ids.empty());
    EXPECT_EQ(worker.built.size(), 1u);
    worker.Shutdown();
}

TEST_F(PeakBuildThreadTest, ShutdownDropsPendingRequestsUnbuilt)
{
    GatedThread worker;
    worker.open = false;
    ASSERT_EQ(worker.Start(cache.get(), THREAD_PRIORITY_NORMAL), 0);
    const std::string other = folders.Sources().file("other.wav");
    WriteWave16(other, 1, PatternSamples(3000, 1));
    worker.Enqueue(wnd.m_hWnd, source.c_str());
    worker.Enqueue(wnd.m_hWnd, other.c_str());
    worker.Enqueue(wnd.m_hWnd, other.c_str());
    while (worker.started == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::thread stopper([&] { worker.Shutdown(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    worker.open = true; // the running build ends; nothing after it starts
    stopper.join();
    EXPECT_EQ(worker.built, (std::vector<std::string>{source}));
    EXPECT_EQ(cache->ValidatePeakFile(other.c_str(), FALSE), 0);
    EXPECT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str()), 0);
}

TEST_F(PeakBuildThreadTest, WithoutAThreadRequestsWaitAndShutdownOnlyCloses)
{
    PeakBuildThread worker;
    EXPECT_EQ(worker.Enqueue(wnd.m_hWnd, source.c_str()), 1);
    EXPECT_TRUE(worker.HasPending());
    worker.Shutdown();
    EXPECT_EQ(cache->ValidatePeakFile(source.c_str(), FALSE), 0);
}

} // namespace
