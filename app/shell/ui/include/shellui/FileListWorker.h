// The file list's background reader: it opens the listed audio files one by
// one to describe them, the selected file first, then the others in listing
// order, and parks itself when all are read. The user-interface thread
// changes the records only while the worker is paused or parked; the texts
// the worker stores are read under the worker's lock. Parking and waking
// happen under one lock, so a pause that follows a wake at once still waits
// for the worker to park again, and no wake is lost while it parks.
#pragma once

#include "shellui/FileListModel.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FileListWorker {
public:
    // The texts of one file; false when the file was not read.
    using Reader = std::function<bool(const std::string& path, std::string* format, std::string* info)>;

    explicit FileListWorker(Reader reader);
    ~FileListWorker();
    FileListWorker(const FileListWorker&) = delete;
    FileListWorker& operator=(const FileListWorker&) = delete;

    // Starts the thread asleep; false when it cannot be started.
    bool Start();
    // Stops the thread and waits for it, however long its read takes.
    void Stop();
    // Waits until the worker has parked.
    void Pause();
    // Wakes the worker to go on reading.
    void Resume();
    bool IsBusy() const { return busy_.load() != 0; }

    // Only while paused or parked (not busy), or before Start.
    std::vector<FileListItem>& Records() { return records_; }
    void SetEntryCount(int count) { entryCount_ = count; }
    void SetSelectedSequence(int sequence) { selected_ = sequence; }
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
    void Main();
    // Parks (when asked or when parkSelf) until woken; false to stop.
    bool ParkUntilWoken(bool parkSelf);
    void Wake();
    void ReadPending(int first, int last);

    Reader reader_;
    std::vector<FileListItem> records_;
    std::mutex textLock_;
    std::mutex stateLock_;
    std::condition_variable stateChanged_;
    bool woken_ = false;
    bool parked_ = false;
    std::atomic<int> busy_{0};
    std::atomic<int> phase_{2};
    std::atomic<int> stop_{0};
    std::atomic<int> pauseRequest_{0};
    std::atomic<int> entryCount_{0};
    std::atomic<int> selected_{-1};
    std::thread thread_;
};
