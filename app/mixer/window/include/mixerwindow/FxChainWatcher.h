// Watches the chain folder (inotify, file names created, deleted, moved) on
// its own thread and posts a message to a window for every change.
#pragma once

#include "winui/afxwin.h"

#include <string>
#include <thread>

class FxChainWatcher {
public:
    FxChainWatcher() = default;
    ~FxChainWatcher() { Stop(); }
    FxChainWatcher(const FxChainWatcher&) = delete;
    FxChainWatcher& operator=(const FxChainWatcher&) = delete;

    // FALSE when the folder cannot be watched.
    BOOL Start(const std::string& folder, HWND window, UINT message);
    // Wakes the thread and waits for it.
    void Stop();

private:
    void Run(HWND window, UINT message);

    int notify_ = -1;
    int wake_ = -1;
    std::thread thread_;
};
