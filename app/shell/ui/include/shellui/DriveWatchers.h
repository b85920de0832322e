// Watches the folders of each drive that a folder tree shows for folders
// coming, going or being renamed, one thread per drive, and posts a message
// with the drive's index to a window after each batch of such changes. The
// system watches single folders, so the tree adds each folder it lists.
#pragma once

#include "winui/afxwin.h"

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
    // Ends every thread and waits for them.
    void StopAll();

private:
    struct Watcher {
        int drive = 0;
        int inotify = -1;
        std::thread thread;
    };
    static void Run(int inotify, int stop, HWND window, UINT message, int drive);

    int stop_ = -1;
    std::vector<std::unique_ptr<Watcher>> watchers_;
};
