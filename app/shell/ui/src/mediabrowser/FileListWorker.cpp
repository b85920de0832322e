#include "shellui/FileListWorker.h"

#include <system_error>

FileListWorker::FileListWorker(Reader reader) : reader_(std::move(reader)) {}

FileListWorker::~FileListWorker()
{
    Stop();
}

bool FileListWorker::Start()
{
    try {
        thread_ = std::thread([this] { Main(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void FileListWorker::Stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(stateLock_);
        stop_ = 1;
    }
    stateChanged_.notify_all();
    thread_.join();
    busy_ = 0;
}

void FileListWorker::Pause()
{
    if (!thread_.joinable())
        return;
    std::unique_lock<std::mutex> hold(stateLock_);
    pauseRequest_ = 1;
    stateChanged_.wait(hold, [this] { return parked_; });
}

// Woken, the worker runs until it parks again: a pause waits for that.
void FileListWorker::Wake()
{
    {
        std::lock_guard<std::mutex> hold(stateLock_);
        pauseRequest_ = 0;
        woken_ = true;
        parked_ = false;
    }
    stateChanged_.notify_all();
}

void FileListWorker::Resume()
{
    busy_ = 1;
    Wake();
}

void FileListWorker::BeginReading()
{
    if (entryCount_ == 0 || records_.empty()) {
        busy_ = 0;
        return;
    }
    busy_ = 1;
    phase_ = 0;
    Wake();
}

void FileListWorker::ReadSelectionFirst(int sequence)
{
    if (!busy_) {
        selected_ = sequence;
        return;
    }
    Pause();
    selected_ = sequence;
    phase_ = 0;
    Resume();
}

std::vector<FileListWorker::Update> FileListWorker::TakeUpdates()
{
    std::vector<Update> updates;
    std::lock_guard<std::mutex> hold(textLock_);
    for (FileListItem& record : records_) {
        if (!record.updated)
            continue;
        record.updated = false;
        updates.push_back({record.sequence, record.format, record.info});
    }
    return updates;
}

bool FileListWorker::ParkUntilWoken(bool parkSelf)
{
    std::unique_lock<std::mutex> hold(stateLock_);
    if ((parkSelf || pauseRequest_) && !woken_ && !stop_) {
        if (parkSelf)
            busy_ = 0;
        parked_ = true;
        stateChanged_.notify_all();
        stateChanged_.wait(hold, [this] { return woken_ || stop_; });
    }
    woken_ = false;
    return !stop_;
}

void FileListWorker::Main()
{
    bool parkSelf = true; // the thread starts asleep
    while (ParkUntilWoken(parkSelf)) {
        parkSelf = false;
        if (entryCount_ == 0) {
            phase_ = 2;
            parkSelf = true;
            continue;
        }
        int first = 0;
        int last = entryCount_ - 1;
        if (phase_ == 0) {
            if (selected_ >= 0)
                first = last = selected_;
            else
                phase_ = 1;
        }
        ReadPending(first, last);
        if (stop_)
            break;
        if (pauseRequest_)
            continue; // parks at the top of the loop
        if (++phase_ >= 2)
            parkSelf = true;
    }
    std::lock_guard<std::mutex> hold(stateLock_);
    parked_ = true;
    stateChanged_.notify_all();
}

void FileListWorker::ReadPending(int first, int last)
{
    for (int position = 0; position < static_cast<int>(records_.size()); ++position) {
        if (position > last || stop_ || pauseRequest_)
            return;
        FileListItem& record = records_[static_cast<std::size_t>(position)];
        if (position < first || !record.pending)
            continue;
        std::string format, info;
        const bool read = reader_(record.fullPath, &format, &info);
        std::lock_guard<std::mutex> hold(textLock_);
        if (read && !stop_) {
            record.format = std::move(format);
            record.info = std::move(info);
            record.updated = true;
        }
        record.pending = false;
    }
}
