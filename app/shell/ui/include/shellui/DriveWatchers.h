// Watches the folders of each drive that a folder tree shows for folders
// coming, going or being renamed, one thread per drive, and posts a message
// with the drive's index to a window after each batch of such changes. The
// system watches single folders, so the tree adds each folder it lists.
// A drive has at most one message on its way: a burst of changes comes as
// one, and the next is posted only after the window took it (Taken).
#pragma once

#include "winui/afxwin.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DriveWatchers {
public:
    DriveWatchers() = default;
    ~DriveWatchers();
    DriveWatchers(const DriveWatchers&) = delete;
    DriveWatchers& operator=(const DriveWatchers&) = delete;

    // Starts the thread of the drive, watching its root; false when the
    // system refuses (the drive then goes unwatched).
    bool Start(int drive, const std::string& root, HWND window, UINT message);
    // Adds a folder of a started drive to its watch.
    void Watch(int drive, const std::string& folder);
    // The window handled the drive's message: the next change posts again.
    void Taken(int drive);
    // Ends every thread and waits for them.
    void StopAll();

private:
    struct Watcher {
        int drive = 0;
        int inotify = -1;
        std::atomic<bool> posted{false};
        std::thread thread;
    };
    static void Run(Watcher* watcher, int stop, HWND window, UINT message);

    int stop_ = -1;
    std::vector<std::unique_ptr<Watcher>> watchers_;
};
