#include "document/PeakBuildThread.h"

#include "document/PeakCache.h"
#include "win32/errors.h"
#include "win32/threads.h"
#include "winui/WinUser.h"

#include <cstring>
#include <new>
#include <string>

struct PeakBuildThread::PeakRequest {
    PeakRequest* next = nullptr;
    int id = 0;
    HWND window = nullptr;
    int posted = 0;
    std::string path;
};

namespace {

// Polls this often while a finished request could not be posted yet.
constexpr DWORD kRepostMs = 100;

class Hold {
public:
    explicit Hold(CRITICAL_SECTION* section) : section_(section) { EnterCriticalSection(section_); }
    ~Hold() { LeaveCriticalSection(section_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    CRITICAL_SECTION* section_;
};

} // namespace

PeakBuildThread::PeakBuildThread()
{
    InitializeCriticalSection(&lock_);
    wake_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

PeakBuildThread::~PeakBuildThread()
{
    Shutdown();
}

LONG PeakBuildThread::Start(PeakCache* cache, int priority)
{
    cache_ = cache;
    thread_ = CreateThread(nullptr, 0, &PeakBuildThread::ThreadProc, this, 0, nullptr);
    if (!thread_) {
        const DWORD error = GetLastError();
        return error ? static_cast<LONG>(0x80070000u | (error & 0xFFFFu)) : static_cast<LONG>(0x80004005u);
    }
    SetThreadPriority(thread_, priority);
    return 0;
}

DWORD PeakBuildThread::ThreadProc(LPVOID self)
{
    return static_cast<PeakBuildThread*>(self)->Run();
}

int PeakBuildThread::Enqueue(HWND window, LPCSTR path, int* id)
{
    if (closed_ || !path)
        return 0;
    auto* request = new (std::nothrow) PeakRequest;
    if (!request)
        return 0;
    request->path = path;
    request->window = window;
    // A request whose window is already gone is built but never posted.
    request->posted = ::IsWindow(window) ? 0 : 1;
    Hold hold(&lock_);
    request->id = nextId_++;
    if (pendingTail_)
        pendingTail_->next = request;
    else
        pendingHead_ = request;
    pendingTail_ = request;
    SetEvent(wake_);
    if (id)
        *id = request->id;
    return 1;
}

PeakBuildThread::PeakRequest* PeakBuildThread::PopPending(bool free)
{
    Hold hold(&lock_);
    PeakRequest* request = pendingHead_;
    if (!request)
        return nullptr;
    pendingHead_ = request->next;
    if (!pendingHead_)
        pendingTail_ = nullptr;
    request->next = nullptr;
    if (free) {
        delete request;
        return nullptr;
    }
    return request;
}

int PeakBuildThread::RemoveRequest(int id)
{
    Hold hold(&lock_);
    for (PeakRequest** link = &finishedHead_; *link; link = &(*link)->next) {
        if ((*link)->id == id) {
            PeakRequest* found = *link;
            *link = found->next;
            delete found;
            return 1;
        }
    }
    return 0;
}

int PeakBuildThread::GetFinishedPath(int id, LPSTR buffer, DWORD size)
{
    Hold hold(&lock_);
    for (PeakRequest* r = finishedHead_; r; r = r->next) {
        if (r->id == id) {
            if (size == 0 || r->path.size() >= size)
                return 0;
            std::memcpy(buffer, r->path.c_str(), r->path.size() + 1);
            return 1;
        }
    }
    return 0;
}

void PeakBuildThread::ClearFinished()
{
    Hold hold(&lock_);
    while (PeakRequest* r = finishedHead_) {
        finishedHead_ = r->next;
        delete r;
    }
}

int PeakBuildThread::AllPosted()
{
    Hold hold(&lock_);
    for (PeakRequest* r = finishedHead_; r; r = r->next)
        if (!r->posted)
            return 0;
    return 1;
}

bool PeakBuildThread::HasPending()
{
    Hold hold(&lock_);
    return pendingHead_ != nullptr;
}

void PeakBuildThread::Build(LPCSTR path)
{
    if (cache_)
        cache_->BuildPeakFileFromDisk(path, nullptr, TRUE);
}

DWORD PeakBuildThread::Run()
{
    for (;;) {
        WaitForSingleObject(wake_, AllPosted() ? INFINITE : kRepostMs);
        {
            Hold hold(&lock_);
            if (quit_)
                break;
        }
        PeakRequest* head = nullptr;
        {
            Hold hold(&lock_);
            head = pendingHead_;
        }
        if (head) {
            // Only this thread takes requests off the pending list.
            Build(head->path.c_str());
            PeakRequest* done = PopPending(false);
            Hold hold(&lock_);
            if (done->posted) {
                delete done;
            } else {
                PeakRequest** end = &finishedHead_;
                while (*end)
                    end = &(*end)->next;
                *end = done;
            }
        } else {
            Hold hold(&lock_);
            if (!pendingHead_)
                ResetEvent(wake_);
        }
        bool idle = false;
        {
            Hold hold(&lock_);
            for (PeakRequest* r = finishedHead_; r; r = r->next) {
                if (r->posted)
                    continue;
                if (::IsWindow(r->window))
                    r->posted = ::PostMessage(r->window, WM_QA_PEAK_BUILT, static_cast<WPARAM>(r->id), 0) ? 1 : 0;
                else
                    r->posted = 1;
            }
            idle = pendingHead_ == nullptr;
        }
        if (idle && cache_ && cache_->Owner())
            ::PostMessage(cache_->Owner(), WM_QA_PEAKS_PROGRESS, 1, 0);
    }
    while (HasPending())
        PopPending(true);
    return 0;
}

void PeakBuildThread::Shutdown()
{
    if (closed_)
        return;
    if (thread_) {
        {
            Hold hold(&lock_);
            quit_ = 1;
            SetEvent(wake_);
        }
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    while (HasPending())
        PopPending(true);
    ClearFinished();
    if (wake_)
        CloseHandle(wake_);
    wake_ = nullptr;
    DeleteCriticalSection(&lock_);
    closed_ = true;
}
