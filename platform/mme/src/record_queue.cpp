#include "RecordQueue.h"

#include <atomic>

namespace mme {

void RecordQueue::Push(WAVEHDR* header)
{
    entries_.push_back({header, header->lpData, header->dwBufferLength / blockAlign_});
}

DWORD RecordQueue::FramesFree() const
{
    return entries_.empty() ? 0 : entries_.front().frames - filled_;
}

char* RecordQueue::FreeData() const
{
    return entries_.empty() ? nullptr : entries_.front().data + static_cast<std::size_t>(filled_) * blockAlign_;
}

void RecordQueue::SkipEmpty(std::vector<WAVEHDR*>& finished)
{
    while (!entries_.empty() && entries_.front().frames == 0)
        Finish(finished);
}

void RecordQueue::Fill(DWORD frames, std::vector<WAVEHDR*>& finished)
{
    SkipEmpty(finished);
    if (entries_.empty())
        return;
    filled_ += frames;
    if (filled_ >= entries_.front().frames)
        Finish(finished);
    SkipEmpty(finished);
}

void RecordQueue::FinishPartial(std::vector<WAVEHDR*>& finished)
{
    if (filled_ > 0)
        Finish(finished);
}

void RecordQueue::Finish(std::vector<WAVEHDR*>& finished)
{
    WAVEHDR* header = entries_.front().header;
    std::atomic_ref(header->dwBytesRecorded).store(filled_ * blockAlign_);
    finished.push_back(header);
    entries_.pop_front();
    filled_ = 0;
    ++serial_;
}

std::vector<WAVEHDR*> RecordQueue::TakeAll()
{
    std::vector<WAVEHDR*> all;
    while (!entries_.empty())
        Finish(all);
    return all;
}

} // namespace mme
