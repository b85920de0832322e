// Message loops. JUCE's queue carries everything (posted messages, timers,
// input, repaints); when it runs dry, paints are done and then idle work, as
// the system does before it waits.
#include "MessageLoop.h"
#include "Messages.h"
#include "Painting.h"
#include "XlibQueue.h"

#include "winui/WinApp.h"

#include <atomic>
#include <utility>
#include <vector>

namespace juce {
// JUCE's own dispatch step on Linux (juce_linux_Messaging.cpp): runs what is
// ready, or with false waits for it; the public loops cannot stop when the
// queue is empty, which idle processing needs to know.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace winui::detail {
namespace {

std::atomic<bool> quitPosted{false};
std::atomic<int> quitCode{0};
HWND menuLoopOwner = nullptr;

struct ModalFrame {
    size_t callers; // messages being handled when the loop began: the handlers it runs for
    bool cancelled = false;
};

thread_local std::vector<ModalFrame*> modalFrames;
thread_local std::vector<std::function<void()>> afterModalLoops;

class ModalFrameScope {
public:
    explicit ModalFrameScope(ModalFrame& frame) { modalFrames.push_back(&frame); }
    ~ModalFrameScope()
    {
        modalFrames.pop_back();
        if (!modalFrames.empty())
            return;
        // Posted, so that the handler that ran the last loop has returned when they run.
        for (auto& work : std::exchange(afterModalLoops, {}))
            if (!PostToUiThread(work))
                work();
    }
    ModalFrameScope(const ModalFrameScope&) = delete;
    ModalFrameScope& operator=(const ModalFrameScope&) = delete;
};

} // namespace

bool DispatchWaiting()
{
    if (juce::dispatchNextMessageOnSystemQueue(true))
        return true;
    return DispatchEventsXlibHolds();
}

void WaitAndDispatch()
{
    if (!DispatchEventsXlibHolds())
        juce::dispatchNextMessageOnSystemQueue(false);
}

bool QuitPosted(int* code)
{
    if (code)
        *code = quitCode.load();
    return quitPosted.load();
}

void ClearQuit()
{
    quitPosted = false;
    quitCode = 0;
}

HWND MenuLoopOwner()
{
    return menuLoopOwner;
}

void SetMenuLoopOwner(HWND owner)
{
    menuLoopOwner = owner;
}

ModalEnd RunModalLoop(const std::function<bool()>& done, HWND idleOwner, WPARAM idleReason, HWND idleSource)
{
    ModalFrame frame{MessagesBeingHandled()};
    ModalFrameScope scope(frame);
    bool idleSent = false;
    while (!frame.cancelled && !done()) {
        if (DispatchWaiting()) {
            idleSent = false;
            continue;
        }
        if (DeliverPendingPaints())
            continue;
        if (QuitPosted(nullptr))
            return ModalEnd::Quit;
        if (frame.cancelled || done())
            break;
        if (!idleSent) {
            idleSent = true;
            if (idleOwner)
                ::SendMessage(idleOwner, WM_ENTERIDLE, idleReason, reinterpret_cast<LPARAM>(idleSource));
            continue;
        }
        WaitAndDispatch();
        idleSent = false;
    }
    return frame.cancelled ? ModalEnd::Cancelled : ModalEnd::Done;
}

void CancelModalLoopsHandling(HWND hwnd)
{
    for (ModalFrame* frame : modalFrames)
        if (HandledAmongFirst(hwnd, frame->callers))
            frame->cancelled = true;
}

bool PostToUiThread(std::function<void()> call)
{
    return juce::MessageManager::callAsync(std::move(call));
}

} // namespace winui::detail

using namespace winui::detail;

void PostQuitMessage(int nExitCode)
{
    quitCode = nExitCode;
    quitPosted = true;
    PostToUiThread([] {}); // wakes a loop that sleeps
}

void AfxPostQuitMessage(int nExitCode)
{
    PostQuitMessage(nExitCode);
}

BOOL CWinThread::PumpMessage()
{
    if (QuitPosted(nullptr))
        return FALSE;
    if (!DispatchWaiting() && !DeliverPendingPaints())
        WaitAndDispatch();
    return QuitPosted(nullptr) ? FALSE : TRUE;
}

int CWinThread::Run()
{
    LONG idleCount = 0;
    bool idle = true;
    for (;;) {
        if (DispatchWaiting()) {
            idle = true;
            idleCount = 0;
            continue;
        }
        if (DeliverPendingPaints())
            continue;
        if (QuitPosted(&m_nExitCode))
            break;
        if (idle) {
            // While a menu is open the system does no idle work; its owner hears of idle time.
            if (const HWND owner = MenuLoopOwner()) {
                ::SendMessage(owner, WM_ENTERIDLE, MSGF_MENU, 0);
                idle = false;
            } else if (!OnIdle(idleCount++)) {
                idle = false;
            }
            continue;
        }
        WaitAndDispatch();
        idle = true;
        idleCount = 0;
    }
    ClearQuit();
    return ExitInstance();
}

namespace winui {

int ModalLoopDepth()
{
    return static_cast<int>(modalFrames.size());
}

void CancelModalLoops()
{
    for (ModalFrame* frame : modalFrames)
        frame->cancelled = true;
}

void RunOutsideModalLoops(std::function<void()> work)
{
    if (modalFrames.empty())
        work();
    else
        afterModalLoops.push_back(std::move(work));
}

bool PumpPendingMessages()
{
    // A window that invalidates itself each time it paints would keep the pump going.
    constexpr int maxPaintPasses = 8;
    bool any = false;
    int paintPasses = 0;
    for (;;) {
        if (DispatchWaiting()) {
            any = true;
            paintPasses = 0;
            continue;
        }
        if (paintPasses < maxPaintPasses && DeliverPendingPaints()) {
            any = true;
            ++paintPasses;
            continue;
        }
        return any;
    }
}

bool TakeQuitRequest(int* code)
{
    const bool posted = QuitPosted(code);
    ClearQuit();
    return posted;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(std::max(0, timeoutMs));
    while (!done()) {
        const bool ran = DispatchWaiting() || DeliverPendingPaints();
        // Checked after each step: a queue that never runs dry must not outlast the time.
        if (juce::Time::getMillisecondCounter() >= deadline)
            return done();
        if (!ran)
            juce::Thread::sleep(1);
    }
    return true;
}

} // namespace winui
