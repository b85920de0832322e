// The 12-byte song event record, its kinds and the builders that make one.
#pragma once

#include <cstdint>
#include <cstring>

enum SongEventKind : uint8_t {
    kEventPolyPressure = 0xA0,
    kEventControl = 0xB0,
    kEventProgram = 0xC0,
    kEventChannelPressure = 0xD0,
    kEventPitchBend = 0xE0,
    kEventTextItem = 0xEA,
    kEventLongItem = 0xEB,
    kEventSubKindItem = 0xEC,
    kEventUserExclusive = 0xF0,
    kEventAudio = 0xF1,
    kEventChord = 0xF2,
    kEventShortText = 0xF5,
    kEventTempo = 0xF6,
    kEventRest = 0xF8,
    kEventMeasure = 0xFB,
    kEventEnd = 0xFC,
    kEventExclusiveData = 0xFE,
};

// Rests written by track operations never span more than one 4/4 measure.
inline constexpr int kLongestRest = 1920;
inline constexpr int kTicksPerQuarter = 480;

struct SongEventRecord {
    uint8_t bytes[12];

    uint16_t step() const { return U16(0); }
    void setStep(uint16_t step) { SetU16(0, step); }
    uint8_t kind() const { return bytes[2]; }
    int8_t offset() const { return static_cast<int8_t>(bytes[3]); }
    bool isNote() const { return bytes[2] < 0x80; }
    uint16_t U16(int at) const { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }
    void SetU16(int at, uint16_t value)
    {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
    // A note's gate, in ticks.
    uint16_t gate() const { return U16(4); }
    bool selected() const { return (bytes[11] & 0x80) != 0; }
};
static_assert(sizeof(SongEventRecord) == 12);

SongEventRecord MakeSongEventEnd();
SongEventRecord MakeSongEventRest(uint16_t step);
SongEventRecord MakeSongEventNote(uint16_t step, uint8_t note, uint16_t gate, uint8_t velocity, int8_t offset, int a6,
                                  int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14);
SongEventRecord MakeSongEventTempo(uint16_t step, uint16_t tempo);
SongEventRecord MakeSongEventMeasure(uint16_t step, uint8_t b4, uint8_t signature, uint8_t b6, int flag);
SongEventRecord MakeSongEventF1(uint16_t step, int8_t offset, uint16_t item);
// A two-data-byte status event (0xA0-0xE0) or an event whose u16 at byte 4 names an item.
SongEventRecord MakeSongEventShort(uint16_t step, uint8_t kind, uint8_t data1, uint8_t data2);
SongEventRecord MakeSongEventItem(uint16_t step, uint8_t kind, uint16_t item);
