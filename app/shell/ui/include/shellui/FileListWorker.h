// The file list's background reader: it opens the listed audio files one by
// one to describe them, the selected file first, then the others in listing
// order, and parks itself when all are read. The user-interface thread
// changes the records only while the worker is paused or parked; the texts
// the worker stores are read under the worker's lock. Parking and waking
// happen under one lock, so a pause that follows a wake at once still waits
// for the worker to park again, and no wake is lost while it parks.
//
// The user-interface thread never waits for a read without a bound: a read
// that does not end in time (a file that blocks its reader) is left to its
// thread, which keeps its own copy of the records, and a fresh thread takes
// the list over with that file marked as read.
#pragma once

#include "shellui/FileListModel.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class FileListWorker {
public:
    // The texts of one file; false when the file was not read.
    using Reader = std::function<bool(const std::string& path, std::string* format, std::string* info)>;

    // How long a pause or a stop waits for a read in progress.
    static constexpr std::chrono::milliseconds kReadBound{1000};

    explicit FileListWorker(Reader reader);
    ~FileListWorker();
    FileListWorker(const FileListWorker&) = delete;
    FileListWorker& operator=(const FileListWorker&) = delete;

    // Starts the thread asleep; false when it cannot be started.
    bool Start();
    // Stops the thread and waits for it within the bound.
    void Stop();
    // Waits until the worker has parked, or its read is left behind.
    void Pause();
    // Wakes the worker to go on reading.
    void Resume();
    bool IsBusy() const;

    // Only while paused or parked (not busy), or before Start.
    std::vector<FileListItem>& Records();
    void SetEntryCount(int count);
    void SetSelectedSequence(int sequence);
    // Reading begins at the selected record, then goes through all of them.
    void BeginReading();
    // While busy: the selected record is read next.
    void ReadSelectionFirst(int sequence);

    // The records whose texts changed since the last call, texts copied and
    // their updated flags cleared, under the lock.
    struct Update {
        int sequence;
        std::string format;
        std::string info;
    };
    std::vector<Update> TakeUpdates();

private:
    struct Run;

    // A fresh run in place of one whose read did not end: the same records,
    // settings and state, with the record in reading marked as read.
    void LeaveBehind();
    // parkSelf: the thread parks as idle at once, else as paused.
    bool StartThread(bool parkSelf);

    Reader reader_;
    std::shared_ptr<Run> run_;
    std::thread thread_;
};
