// Watches one folder's entries (names coming, going or changing, not those
// of its subfolders) on a thread of its own and posts a message to a window
// once the changes settle: a burst of changes gives one message, and a folder
// that never stops changing gives at most one a second.
#pragma once

#include "winui/afxwin.h"

#include <string>
#include <thread>

class FolderWatcher {
public:
    FolderWatcher() = default;
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Replaces the watch before; false when the folder cannot be watched.
    // The message carries tag as its wParam.
    bool Watch(const std::string& folder, HWND window, UINT message, WPARAM tag = 0);
    // Ends the watch and waits for the thread.
    void Stop();

private:
    void Run(int inotify, int wake, HWND window, UINT message, WPARAM tag);

    int inotify_ = -1;
    int wake_ = -1;
    std::thread thread_;
};
