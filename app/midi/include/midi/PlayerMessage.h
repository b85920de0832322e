// One message of the sequencer player for the instrument host.
#pragma once

#include <cstdint>

// Pseudo track codes of messages that belong to no track.
enum PlayerCode : uint16_t {
    kCodeSongEnd = 8193,
    kCodeMeasure = 8208,
    kCodeTempo = 8210,
    kCodeChord = 8212,
};

struct PlayerMessage {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint16_t value16 = 0; // pool item, table index, measure number
    uint32_t value32 = 0; // tempo
    uint16_t trackCode = 0;
    uint8_t extra = 0;
    int32_t tick = 0;
    double milliseconds = 0; // song time at which the player sent it
};
