// The buffers added to an input device, filled in order; the owner's lock
// guards it.
#pragma once

#include "win32/mmeapi.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace mme {

class RecordQueue {
public:
    explicit RecordQueue(WORD blockAlign) : blockAlign_(blockAlign) {}

    void Push(WAVEHDR* header);
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

    // Returns buffers without room for one frame; call it before FramesFree.
    void SkipEmpty(std::vector<WAVEHDR*>& finished);
    // Room in the buffer being filled, in whole frames, and where it starts.
    DWORD FramesFree() const;
    char* FreeData() const;
    // Counts `frames` (at most FramesFree) as written into the buffer being
    // filled; a full buffer gets its dwBytesRecorded and goes to `finished`.
    void Fill(DWORD frames, std::vector<WAVEHDR*>& finished);
    // Returns the buffer being filled when it holds data (stop).
    void FinishPartial(std::vector<WAVEHDR*>& finished);
    // Changes whenever another buffer comes to the front.
    std::uint64_t Serial() const { return serial_; }
    // Every queued buffer, the partly filled one with its bytes (reset).
    std::vector<WAVEHDR*> TakeAll();

private:
    struct Entry {
        WAVEHDR* header;
        char* data;
        DWORD frames;
    };
    void Finish(std::vector<WAVEHDR*>& finished);

    const WORD blockAlign_;
    std::deque<Entry> entries_;
    DWORD filled_ = 0;  // frames in the front buffer
    std::uint64_t serial_ = 0;
};

} // namespace mme
