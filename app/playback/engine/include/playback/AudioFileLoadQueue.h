// The request queue through which song tracks register and load the audio
// files of their events: requests are recorded in order for the loader that
// takes them off, and the file-use registry is kept up to date on the way.
#pragma once

#include "win32/types.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

class CAudioFileMemoryCache;
class CFileUseRegistry;

enum AudioFileRequestType : int {
    kReleaseFileName = 0,
    kAddAndLoadFile = 1,
    kAddThenLoadFile = 2,
    kClearAllWatches = 4,
    kRenameBackingFile = 5,
    kAddFileName = 6,
};

struct AudioFileLoadRequest {
    int id = 0;
    HWND window = nullptr;
    int type = 0;
    bool windowGone = false;
    std::string path;
};

class CAudioFileLoadQueue {
public:
    CAudioFileLoadQueue(CAudioFileMemoryCache* cache, CFileUseRegistry* registry);

    // 1 when queued or filtered out; type 5 gives the rename's result.
    int PostRequest(HWND window, int type, LPCSTR path);
    int PostLoad(HWND window, LPCSTR path) { return PostRequest(window, kAddAndLoadFile, path); }
    // Direct mode queues loads of files the cache does not hold yet.
    void SetDirectMode(bool on);

    // The loader's side: the oldest request, waiting up to the time for one.
    bool TakeRequest(AudioFileLoadRequest* request, int timeoutMs);
    std::size_t Pending() const;

private:
    CAudioFileMemoryCache* cache_;
    CFileUseRegistry* registry_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<AudioFileLoadRequest> requests_;
    int nextId_ = 0;
    bool direct_ = false;
};
