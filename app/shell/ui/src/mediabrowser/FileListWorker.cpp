#include "shellui/FileListWorker.h"

#include <system_error>

void WorkerEvent::Set()
{
    std::lock_guard<std::mutex> hold(lock_);
    set_ = true;
    changed_.notify_all();
}

void WorkerEvent::Reset()
{
    std::lock_guard<std::mutex> hold(lock_);
    set_ = false;
}

void WorkerEvent::Wait()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return set_; });
}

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
    stop_ = 1;
    work_.Set();
    thread_.join();
    busy_ = 0;
}

void FileListWorker::Pause()
{
    if (!thread_.joinable())
        return;
    pauseRequest_ = 1;
    idle_.Wait();
}

void FileListWorker::Resume()
{
    work_.Set();
}

void FileListWorker::BeginReading()
{
    if (entryCount_ == 0 || records_.empty()) {
        busy_ = 0;
        return;
    }
    busy_ = 1;
    phase_ = 0;
    work_.Set();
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

void FileListWorker::Main()
{
    bool paused = false;
    for (;;) {
        if (pauseRequest_) {
            // Reset before telling the pauser: its Resume may come at once.
            work_.Reset();
            idle_.Set();
            paused = true;
        }
        work_.Wait();
        if (paused) {
            idle_.Reset();
            pauseRequest_ = 0;
            paused = false;
        }
        if (stop_)
            break;
        if (entryCount_ == 0) {
            phase_ = 2;
            pauseRequest_ = 1;
            busy_ = 0;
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
        if (++phase_ >= 2) {
            pauseRequest_ = 1;
            busy_ = 0;
        }
    }
    idle_.Set();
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
