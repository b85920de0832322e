// The one background builder of peak files: requests (a window and a source
// path) are built in order on a worker thread, and each window is told by a
// posted message carrying the request's id that its file is done.
#pragma once

#include "win32/sync.h"
#include "win32/types.h"
#include "winui/WinTypes.h"

class PeakCache;

// Posted to a request's window when its build ended: wParam the request id.
// The receiver reads the request with GetFinishedPath and frees it with
// RemoveRequest, both by id, so a request freed meanwhile is never touched.
inline constexpr UINT WM_QA_PEAK_BUILT = 2114;

class PeakBuildThread {
public:
    PeakBuildThread();
    virtual ~PeakBuildThread();
    PeakBuildThread(const PeakBuildThread&) = delete;
    PeakBuildThread& operator=(const PeakBuildThread&) = delete;

    // 0 on success, else the thread-creation error as an HRESULT.
    LONG Start(PeakCache* cache, int priority);
    // 1 when queued (its id, counted from 0, into id when given); 0 when
    // the request cannot be allocated.
    int Enqueue(HWND window, LPCSTR path, int* id = nullptr);
    // 1 when a finished request with the id was freed, else 0.
    int RemoveRequest(int id);
    // Copies the source path of a finished request; 1 when found.
    int GetFinishedPath(int id, LPSTR buffer, DWORD size);
    // Stops and joins the thread; pending requests are dropped unbuilt.
    void Shutdown();

    int AllPosted();
    void ClearFinished();
    bool HasPending();

    DWORD Run();

protected:
    // One build; the worker's way to the cache.
    virtual void Build(LPCSTR path);

private:
    struct PeakRequest;
    PeakRequest* PopPending(bool free);
    static DWORD ThreadProc(LPVOID self);

    CRITICAL_SECTION lock_;
    PeakRequest* pendingHead_ = nullptr;
    PeakRequest* pendingTail_ = nullptr;
    HANDLE thread_ = nullptr;
    HANDLE wake_ = nullptr;
    DWORD quit_ = 0;
    PeakCache* cache_ = nullptr;
    PeakRequest* finishedHead_ = nullptr;
    int nextId_ = 0;
    bool closed_ = false;
};
