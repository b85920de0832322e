// The buffers written to an output device, in order, with the loops their
// flags mark. It hands out the bytes to play next and tells which buffers
// have been played through; the owner's lock guards it.
#pragma once

#include "win32/mmeapi.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace mme {

class PlayQueue {
public:
    explicit PlayQueue(WORD blockAlign) : blockAlign_(blockAlign) {}

    // Takes what it needs from the header now: the caller must not change a
    // queued header, but its flags and sizes are read only once.
    void Push(WAVEHDR* header);
    // Nothing left to play (buffers already played through are not here).
    bool Empty() const { return current_ >= entries_.size(); }
    std::size_t Size() const { return entries_.size(); }

    // Whole frames left in the buffer being played, and where they start.
    DWORD FramesLeftInCurrent() const;
    const char* CurrentData() const;

    // Plays `frames` (at most FramesLeftInCurrent) and appends to `finished`
    // the buffers that are now played through, loops included. A buffer of
    // no whole frame is played through as soon as it is current.
    void Advance(DWORD frames, std::vector<WAVEHDR*>& finished);
    // Moves on past buffers of no frames; call it before asking what is left.
    void SkipEmpty(std::vector<WAVEHDR*>& finished);
    void BreakLoop() { breakLoop_ = inLoop_; }
    // Changes whenever another buffer (or another pass of a loop) becomes current.
    std::uint64_t Serial() const { return serial_; }
    // Every queued buffer, in order; the queue is empty afterwards.
    std::vector<WAVEHDR*> TakeAll();

private:
    struct Entry {
        WAVEHDR* header;
        const char* data;
        DWORD frames;
        bool beginLoop;
        bool endLoop;
        DWORD loops;
    };
    void FinishCurrent(std::vector<WAVEHDR*>& finished);

    const WORD blockAlign_;
    std::deque<Entry> entries_;
    std::size_t current_ = 0;   // index of the buffer being played
    DWORD offset_ = 0;          // frames of it already played
    bool inLoop_ = false;       // a loop starts at the front entry
    DWORD loopsLeft_ = 0;
    bool breakLoop_ = false;
    std::uint64_t framesThisPass_ = 0;
    std::uint64_t serial_ = 0;
};

} // namespace mme
