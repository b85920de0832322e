// The events of a Standard MIDI File, read and checked before any of them
// reaches a song.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SmfEvent {
    uint64_t tick; // in the file's own division
    int track;
    uint8_t status; // channel status with channel, 0xF0 SysEx, 0xF7 escape, 0xFF meta
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint8_t metaType = 0;
    std::vector<uint8_t> bytes; // meta and SysEx payloads
};

struct SmfFile {
    int format = 0;
    int division = 480;
    std::vector<SmfEvent> events; // in file order, track by track
    std::vector<uint64_t> trackEnds;
    int trackCount = 0;
};

// false with a reason when the bytes are not a file this reader takes.
bool ReadSmf(const uint8_t* data, size_t size, SmfFile* file, std::string* error, bool* notMidi);
