#include "WaveOutOverflowWriter.h"

#include "playbackdevices/WaveOutDevice.h"

#include "win32/files.h"
#include "win32/threads.h"

namespace {
constexpr DWORD kRetryMilliseconds = 300;
constexpr DWORD kExitCode = 801;
}

CWaveOutOverflowWriter::CWaveOutOverflowWriter(CWaveOutDevice* device)
    : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), device_(device)
{
}

CWaveOutOverflowWriter::~CWaveOutOverflowWriter()
{
    Stop();
    if (event_)
        CloseHandle(event_);
}

bool CWaveOutOverflowWriter::Enqueue(const void* data, int bytes, int priority)
{
    std::lock_guard<std::mutex> hold(lock_);
    const auto* first = static_cast<const char*>(data);
    pending_.emplace_back(first, first + bytes);
    if (!thread_) {
        stop_ = false;
        thread_ = CreateThread(nullptr, 0, &ThreadMain, this, 0, nullptr);
        if (thread_)
            SetThreadPriority(thread_, priority);
    }
    return thread_ != nullptr;
}

bool CWaveOutOverflowWriter::IsEmpty()
{
    std::lock_guard<std::mutex> hold(lock_);
    return pending_.empty();
}

void CWaveOutOverflowWriter::Signal()
{
    SetEvent(event_);
}

void CWaveOutOverflowWriter::Unsignal()
{
    ResetEvent(event_);
}

void CWaveOutOverflowWriter::Stop()
{
    HANDLE thread = nullptr;
    {
        std::lock_guard<std::mutex> hold(lock_);
        thread = thread_;
        stop_ = true;
        SetEvent(event_);
    }
    if (!thread)
        return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    std::lock_guard<std::mutex> hold(lock_);
    thread_ = nullptr;
}

DWORD CWaveOutOverflowWriter::ThreadMain(LPVOID self)
{
    return static_cast<CWaveOutOverflowWriter*>(self)->Run();
}

DWORD CWaveOutOverflowWriter::Run()
{
    if (device_->CountBlocks(FALSE, FALSE))
        Unsignal();
    else
        Signal();
    for (;;) {
        WaitForSingleObject(event_, kRetryMilliseconds);
        std::vector<char> block;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stop_)
                break;
            if (pending_.empty())
                continue;
            block.swap(pending_.front());
            pending_.pop_front();
        }
        // A full ring leaves the block at the head until a slot comes back.
        if (device_->CountBlocks(FALSE, FALSE) ||
            !device_->Write(block.data(), static_cast<int>(block.size()), -1, TRUE)) {
            std::lock_guard<std::mutex> hold(lock_);
            pending_.push_front(std::move(block));
            ResetEvent(event_);
        }
    }
    std::lock_guard<std::mutex> hold(lock_);
    pending_.clear();
    return kExitCode;
}
