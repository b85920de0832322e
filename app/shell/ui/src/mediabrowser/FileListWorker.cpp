#include "shellui/FileListWorker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>

// What one thread works on. A thread holds its run for as long as it lives,
// so a run left behind stays whole until its last read has ended.
struct FileListWorker::Run {
    explicit Run(Reader readFile) : reader(std::move(readFile)) {}

    void Main(bool parkSelf);
    // Parks (when asked or when parkSelf) until woken; false to stop.
    bool ParkUntilWoken(bool parkSelf);
    void Wake();
    void ReadPending(int first, int last);

    const Reader reader;
    std::vector<FileListItem> records;
    std::mutex textLock;
    std::mutex stateLock;
    std::condition_variable stateChanged;
    bool woken = false;
    bool parked = false;
    bool finished = false;
    std::atomic<int> busy{0};
    std::atomic<int> phase{2};
    std::atomic<int> stop{0};
    std::atomic<int> pauseRequest{0};
    std::atomic<int> entryCount{0};
    std::atomic<int> selected{-1};
    std::atomic<int> reading{-1}; // the record inside the reader, or -1
};

FileListWorker::FileListWorker(Reader reader) : reader_(std::move(reader)), run_(std::make_shared<Run>(reader_)) {}

FileListWorker::~FileListWorker()
{
    Stop();
}

bool FileListWorker::StartThread(bool parkSelf)
{
    try {
        thread_ = std::thread([run = run_, parkSelf] { run->Main(parkSelf); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool FileListWorker::Start()
{
    return StartThread(true); // the thread starts asleep
}

void FileListWorker::Stop()
{
    if (!thread_.joinable())
        return;
    bool finished = false;
    {
        std::unique_lock<std::mutex> hold(run_->stateLock);
        run_->stop = 1;
        run_->stateChanged.notify_all();
        finished = run_->stateChanged.wait_for(hold, kReadBound, [this] { return run_->finished; });
    }
    if (finished)
        thread_.join();
    else
        thread_.detach(); // its read ends on its own, on records of its own
    run_->busy = 0;
}

void FileListWorker::Pause()
{
    if (!thread_.joinable())
        return;
    {
        std::unique_lock<std::mutex> hold(run_->stateLock);
        run_->pauseRequest = 1;
        if (run_->stateChanged.wait_for(hold, kReadBound, [this] { return run_->parked; }))
            return;
    }
    LeaveBehind();
}

void FileListWorker::LeaveBehind()
{
    const std::shared_ptr<Run> old = run_;
    auto fresh = std::make_shared<Run>(reader_);
    {
        std::lock_guard<std::mutex> hold(old->textLock);
        fresh->records = old->records;
    }
    const int stuck = old->reading;
    if (stuck >= 0 && stuck < static_cast<int>(fresh->records.size()))
        fresh->records[static_cast<std::size_t>(stuck)].pending = false;
    fresh->busy = old->busy.load();
    fresh->phase = old->phase.load();
    fresh->entryCount = old->entryCount.load();
    fresh->selected = old->selected.load();
    // Paused from the start: the caller goes on as after any pause.
    fresh->pauseRequest = 1;
    fresh->parked = true;
    {
        std::lock_guard<std::mutex> hold(old->stateLock);
        old->stop = 1;
    }
    old->stateChanged.notify_all();
    thread_.detach();
    run_ = std::move(fresh);
    StartThread(false);
}

// Woken, the worker runs until it parks again: a pause waits for that.
void FileListWorker::Run::Wake()
{
    {
        std::lock_guard<std::mutex> hold(stateLock);
        pauseRequest = 0;
        woken = true;
        parked = false;
    }
    stateChanged.notify_all();
}

void FileListWorker::Resume()
{
    run_->busy = 1;
    run_->Wake();
}

bool FileListWorker::IsBusy() const
{
    return run_->busy.load() != 0;
}

std::vector<FileListItem>& FileListWorker::Records()
{
    return run_->records;
}

void FileListWorker::SetEntryCount(int count)
{
    run_->entryCount = count;
}

void FileListWorker::SetSelectedSequence(int sequence)
{
    run_->selected = sequence;
}

void FileListWorker::BeginReading()
{
    if (run_->entryCount == 0 || run_->records.empty()) {
        run_->busy = 0;
        return;
    }
    run_->busy = 1;
    run_->phase = 0;
    run_->Wake();
}

void FileListWorker::ReadSelectionFirst(int sequence)
{
    if (!run_->busy) {
        run_->selected = sequence;
        return;
    }
    Pause();
    run_->selected = sequence;
    run_->phase = 0;
    Resume();
}

std::vector<FileListWorker::Update> FileListWorker::TakeUpdates()
{
    std::vector<Update> updates;
    std::lock_guard<std::mutex> hold(run_->textLock);
    for (FileListItem& record : run_->records) {
        if (!record.updated)
            continue;
        record.updated = false;
        updates.push_back({record.sequence, record.format, record.info});
    }
    return updates;
}

bool FileListWorker::Run::ParkUntilWoken(bool parkSelf)
{
    std::unique_lock<std::mutex> hold(stateLock);
    if ((parkSelf || pauseRequest) && !woken && !stop) {
        if (parkSelf)
            busy = 0;
        parked = true;
        stateChanged.notify_all();
        stateChanged.wait(hold, [this] { return woken || stop; });
    }
    woken = false;
    return !stop;
}

void FileListWorker::Run::Main(bool parkSelf)
{
    while (ParkUntilWoken(parkSelf)) {
        parkSelf = false;
        if (entryCount == 0) {
            phase = 2;
            parkSelf = true;
            continue;
        }
        int first = 0;
        int last = entryCount - 1;
        if (phase == 0) {
            if (selected >= 0)
                first = last = selected;
            else
                phase = 1;
        }
        ReadPending(first, last);
        if (stop)
            break;
        if (pauseRequest)
            continue; // parks at the top of the loop
        if (++phase >= 2)
            parkSelf = true;
    }
    std::lock_guard<std::mutex> hold(stateLock);
    parked = true;
    finished = true;
    stateChanged.notify_all();
}

void FileListWorker::Run::ReadPending(int first, int last)
{
    for (int position = 0; position < static_cast<int>(records.size()); ++position) {
        if (position > last || stop || pauseRequest)
            return;
        FileListItem& record = records[static_cast<std::size_t>(position)];
        if (position < first || !record.pending)
            continue;
        std::string format, info;
        reading = position;
        const bool read = reader(record.fullPath, &format, &info);
        reading = -1;
        std::lock_guard<std::mutex> hold(textLock);
        if (read && !stop) {
            record.format = std::move(format);
            record.info = std::move(info);
            record.updated = true;
        }
        record.pending = false;
    }
}
