#include "PlayQueue.h"

namespace mme {

void PlayQueue::Push(WAVEHDR* header)
{
    const DWORD flags = header->dwFlags;
    entries_.push_back({header, header->lpData, header->dwBufferLength / blockAlign_,
                        (flags & WHDR_BEGINLOOP) != 0, (flags & WHDR_ENDLOOP) != 0, header->dwLoops});
}

DWORD PlayQueue::FramesLeftInCurrent() const
{
    return Empty() ? 0 : entries_[current_].frames - offset_;
}

const char* PlayQueue::CurrentData() const
{
    return Empty() ? nullptr : entries_[current_].data + static_cast<std::size_t>(offset_) * blockAlign_;
}

void PlayQueue::Advance(DWORD frames, std::vector<WAVEHDR*>& finished)
{
    SkipEmpty(finished);
    if (Empty())
        return;
    offset_ += frames;
    framesThisPass_ += frames;
    SkipEmpty(finished);
}

void PlayQueue::SkipEmpty(std::vector<WAVEHDR*>& finished)
{
    while (!Empty()) {
        const Entry& entry = entries_[current_];
        if (offset_ == 0 && !inLoop_ && entry.beginLoop) {
            inLoop_ = true;
            loopsLeft_ = entry.loops == 0 ? 1 : entry.loops;
            breakLoop_ = false;
            framesThisPass_ = 0;
        }
        if (offset_ < entry.frames)
            return;
        FinishCurrent(finished);
    }
}

void PlayQueue::FinishCurrent(std::vector<WAVEHDR*>& finished)
{
    const bool endsLoop = inLoop_ && entries_[current_].endLoop;
    offset_ = 0;
    ++serial_;
    if (!inLoop_) {
        finished.push_back(entries_.front().header);
        entries_.pop_front();
        return;
    }
    if (!endsLoop) {
        ++current_;
        // A loop whose end never comes plays once, like plain buffers.
        if (current_ < entries_.size())
            return;
    } else {
        --loopsLeft_;
        // A pass of no frames would loop without end.
        if (loopsLeft_ > 0 && !breakLoop_ && framesThisPass_ > 0) {
            current_ = 0;
            framesThisPass_ = 0;
            return;
        }
    }
    const std::size_t through = endsLoop ? current_ + 1 : current_;
    for (std::size_t i = 0; i < through; ++i) {
        finished.push_back(entries_.front().header);
        entries_.pop_front();
    }
    current_ = 0;
    inLoop_ = false;
    breakLoop_ = false;
}

std::vector<WAVEHDR*> PlayQueue::TakeAll()
{
    std::vector<WAVEHDR*> all;
    all.reserve(entries_.size());
    for (const Entry& entry : entries_)
        all.push_back(entry.header);
    entries_.clear();
    ++serial_;
    current_ = 0;
    offset_ = 0;
    inLoop_ = false;
    breakLoop_ = false;
    return all;
}

} // namespace mme
