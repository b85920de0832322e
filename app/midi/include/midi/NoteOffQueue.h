// The notes that sound: 126 slots linked in order of their note-off ticks,
// found by (track, note). Track indices keep their full range, so notes of
// every MIDI track (up to 263) have their own row.
#pragma once

#include <array>
#include <cstdint>

struct PlayerMessage;

class NoteOffQueue {
public:
    static constexpr int kSlots = 127;
    static constexpr int kTracks = 276;
    static constexpr uint8_t kNone = 128;

    NoteOffQueue() { Reset(); }
    void Reset();
    // The sounding note a slot already held for (track, note), -1 when none, -2 when no slot is free.
    int Add(int32_t tick, int track, int note, int noteAsWritten, int velocity);
    bool Empty() const { return slots_[0].next == 0; }
    int32_t Earliest() const { return slots_[slots_[0].next].tick; }
    int32_t Latest() const;
    // The earliest note as a note-on of velocity 0 on its track.
    void Pop(PlayerMessage* message);
    void Shift(int32_t ticks);
    int Size() const;

private:
    struct Slot {
        int32_t tick = 0;
        uint16_t track = 0;
        uint8_t note = 0;
        uint8_t written = 0;
        uint8_t velocity = 0;
        uint8_t next = 0;
    };
    void Unlink(int slot);

    std::array<Slot, kSlots> slots_{};
    std::array<std::array<uint8_t, 128>, kTracks> map_{};
    uint8_t freeHead_ = 0;
};
