// Posted messages: queued in order onto the user-interface thread, also from
// worker threads; SendMessage from a worker runs on the user-interface thread
// and waits for the answer.
#include "UiTest.h"

#include "win32/mmehooks.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr UINT kJob = WM_USER + 20;

class Receiver : public CWnd {
public:
    std::vector<int> values;
    std::vector<bool> onUiThread;

protected:
    afx_msg LRESULT OnJob(WPARAM wParam, LPARAM)
    {
        values.push_back(static_cast<int>(wParam));
        onUiThread.push_back(juce::MessageManager::getInstance()->isThisTheMessageThread());
        return static_cast<LRESULT>(wParam) * 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Receiver, CWnd)
ON_MESSAGE(kJob, &Receiver::OnJob)
END_MESSAGE_MAP()

class PostingTest : public UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr)); }
    void TearDown() override
    {
        wnd.DestroyWindow();
        UiTest::TearDown();
    }
    Receiver wnd;
};

TEST_F(PostingTest, APostedMessageWaitsForTheQueue)
{
    ASSERT_TRUE(wnd.PostMessage(kJob, 1));
    EXPECT_TRUE(wnd.values.empty());
    Pump();
    EXPECT_EQ(wnd.values, std::vector<int>{1});
}

TEST_F(PostingTest, AWorkerThreadsMessagesArriveInOrderOnTheUserInterfaceThread)
{
    const HWND target = wnd.m_hWnd;
    std::thread worker([target] {
        for (int i = 0; i < 50; ++i)
            ::PostMessage(target, kJob, static_cast<WPARAM>(i), 0);
    });
    worker.join();
    ASSERT_TRUE(winui::PumpUntil([&] { return wnd.values.size() == 50; }, 5000));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(wnd.values[static_cast<size_t>(i)], i);
    EXPECT_EQ(std::count(wnd.onUiThread.begin(), wnd.onUiThread.end(), true), 50);
}

TEST_F(PostingTest, SendMessageFromAWorkerWaitsForTheUserInterfaceThread)
{
    const HWND target = wnd.m_hWnd;
    std::atomic<LRESULT> answer{-1};
    std::thread worker([&] { answer = ::SendMessage(target, kJob, 21, 0); });
    ASSERT_TRUE(winui::PumpUntil([&] { return answer.load() != -1; }, 5000));
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    ASSERT_EQ(wnd.onUiThread.size(), 1u);
    EXPECT_TRUE(wnd.onUiThread[0]);
}

TEST_F(PostingTest, AudioDeviceCallbacksToAWindowArriveAsPostedMessages)
{
    const HWND target = wnd.m_hWnd;
    std::thread device([target] { mmePostWindowMessage(target, kJob, 8, 0); });
    device.join();
    EXPECT_TRUE(wnd.values.empty());
    ASSERT_TRUE(winui::PumpUntil([&] { return !wnd.values.empty(); }, 5000));
    EXPECT_EQ(wnd.values, std::vector<int>{8});
    EXPECT_TRUE(wnd.onUiThread.at(0));
}

TEST_F(PostingTest, MessagesForAWindowThatWentAreDropped)
{
    Receiver other;
    other.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr);
    const HWND gone = other.m_hWnd;
    ASSERT_TRUE(::PostMessage(gone, kJob, 5, 0));
    other.DestroyWindow();
    Pump();
    EXPECT_TRUE(other.values.empty());
    EXPECT_FALSE(::PostMessage(gone, kJob, 6, 0));
}

} // namespace
