#include "midi/NoteOffQueue.h"

#include "midi/PlayerMessage.h"

void NoteOffQueue::Reset()
{
    for (auto& row : map_)
        row.fill(kNone);
    slots_[0] = Slot{};
    // Slots 1..126 on the free chain.
    for (int i = 1; i < kSlots; ++i) {
        slots_[i] = Slot{};
        slots_[i].next = static_cast<uint8_t>(i + 1 < kSlots ? i + 1 : 0);
    }
    freeHead_ = 1;
}

void NoteOffQueue::Unlink(int slot)
{
    int previous = 0;
    while (slots_[previous].next != slot && slots_[previous].next != 0)
        previous = slots_[previous].next;
    if (slots_[previous].next == slot)
        slots_[previous].next = slots_[slot].next;
    map_[slots_[slot].track][slots_[slot].written] = kNone;
    slots_[slot].next = freeHead_;
    freeHead_ = static_cast<uint8_t>(slot);
}

int NoteOffQueue::Add(int32_t tick, int track, int note, int noteAsWritten, int velocity)
{
    if (track < 0 || track >= kTracks)
        return -2;
    noteAsWritten &= 0x7F;
    int removed = -1;
    const uint8_t existing = map_[track][noteAsWritten];
    if (existing != kNone) {
        removed = slots_[existing].note;
        Unlink(existing);
    }
    if (freeHead_ == 0)
        return -2;
    const int slot = freeHead_;
    freeHead_ = slots_[slot].next;
    slots_[slot] = Slot{tick, static_cast<uint16_t>(track), static_cast<uint8_t>(note), static_cast<uint8_t>(noteAsWritten),
                        static_cast<uint8_t>(velocity), 0};
    int previous = 0;
    while (slots_[previous].next != 0 && slots_[slots_[previous].next].tick <= tick)
        previous = slots_[previous].next;
    slots_[slot].next = slots_[previous].next;
    slots_[previous].next = static_cast<uint8_t>(slot);
    map_[track][noteAsWritten] = static_cast<uint8_t>(slot);
    return removed;
}

int32_t NoteOffQueue::Latest() const
{
    int slot = slots_[0].next;
    while (slot != 0 && slots_[slot].next != 0)
        slot = slots_[slot].next;
    return slots_[slot].tick;
}

void NoteOffQueue::Pop(PlayerMessage* message)
{
    const int slot = slots_[0].next;
    if (slot == 0)
        return;
    *message = PlayerMessage{};
    message->status = 0x90;
    message->data1 = slots_[slot].note;
    message->data2 = 0;
    message->trackCode = slots_[slot].track;
    message->tick = slots_[slot].tick;
    Unlink(slot);
}

void NoteOffQueue::Shift(int32_t ticks)
{
    for (int slot = slots_[0].next; slot != 0; slot = slots_[slot].next)
        slots_[slot].tick += ticks;
}

int NoteOffQueue::Size() const
{
    int n = 0;
    for (int slot = slots_[0].next; slot != 0; slot = slots_[slot].next)
        ++n;
    return n;
}
