#include "SmfReader.h"

namespace {
constexpr uint64_t kLongestFile = uint64_t(1) << 40;

struct Bytes {
    const uint8_t* p;
    size_t left;
    bool Take(size_t n, const uint8_t** out)
    {
        if (n > left)
            return false;
        *out = p;
        p += n;
        left -= n;
        return true;
    }
    bool Byte(uint8_t* out)
    {
        const uint8_t* b;
        if (!Take(1, &b))
            return false;
        *out = *b;
        return true;
    }
    // A variable-length quantity of at most four bytes.
    bool Vlq(uint32_t* out)
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(&b))
                return false;
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) {
                *out = value;
                return true;
            }
        }
        return false;
    }
};

uint32_t Be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool ReadTrack(Bytes track, int index, SmfFile* file, std::string* error)
{
    uint64_t tick = 0;
    uint8_t running = 0;
    while (track.left > 0) {
        uint32_t delta;
        if (!track.Vlq(&delta)) {
            *error = "a delta time is cut off or too long";
            return false;
        }
        tick += delta;
        if (tick > kLongestFile) {
            *error = "the song is too long";
            return false;
        }
        uint8_t status;
        if (!track.Byte(&status)) {
            *error = "an event is cut off";
            return false;
        }
        SmfEvent event;
        event.tick = tick;
        event.track = index;
        event.status = status;
        if (status < 0x80) {
            if (running == 0) {
                *error = "a data byte comes before any status";
                return false;
            }
            event.status = running;
            event.data1 = status;
        } else if (status < 0xF0) {
            running = status;
            if (!track.Byte(&event.data1)) {
                *error = "an event is cut off";
                return false;
            }
        }
        if (event.status < 0xF0) {
            const int kind = event.status & 0xF0;
            if (kind != 0xC0 && kind != 0xD0 && !track.Byte(&event.data2)) {
                *error = "an event is cut off";
                return false;
            }
            if ((event.data1 | event.data2) & 0x80) {
                *error = "a channel event has a data byte above 127";
                return false;
            }
            file->events.push_back(std::move(event));
            continue;
        }
        running = 0;
        if (status == 0xFF && !track.Byte(&event.metaType)) {
            *error = "a meta event is cut off";
            return false;
        }
        if (status != 0xFF && status != 0xF0 && status != 0xF7) {
            *error = "an unknown status byte in a track";
            return false;
        }
        uint32_t length;
        const uint8_t* payload;
        if (!track.Vlq(&length) || !track.Take(length, &payload)) {
            *error = "an event's data runs past its track";
            return false;
        }
        event.bytes.assign(payload, payload + length);
        const bool end = status == 0xFF && event.metaType == 0x2F;
        file->events.push_back(std::move(event));
        if (end)
            break;
    }
    file->trackEnds.push_back(tick);
    return true;
}
} // namespace

bool ReadSmf(const uint8_t* data, size_t size, SmfFile* file, std::string* error, bool* notMidi)
{
    *notMidi = false;
    Bytes all{data, size};
    const uint8_t* header;
    if (size < 14 || !all.Take(8, &header) || Be32(header) != 0x4D546864) {
        *notMidi = true;
        *error = "the file is not a Standard MIDI File";
        return false;
    }
    const uint32_t headerLength = Be32(header + 4);
    const uint8_t* fields;
    if (headerLength < 6 || !all.Take(headerLength, &fields)) {
        *error = "the file header is cut off";
        return false;
    }
    file->format = fields[0] << 8 | fields[1];
    const int tracks = fields[2] << 8 | fields[3];
    file->division = fields[4] << 8 | fields[5];
    if (file->format > 1) {
        *error = "MIDI files of format " + std::to_string(file->format) + " are not supported";
        return false;
    }
    if (file->division == 0 || (file->division & 0x8000 && (file->division & 0xFF) == 0)) {
        *error = "the file's time division is 0";
        return false;
    }
    while (all.left >= 8 && file->trackCount < tracks) {
        const uint8_t* chunk = nullptr;
        all.Take(8, &chunk);
        const uint32_t length = Be32(chunk + 4);
        // A last chunk longer than the file is read as far as it goes.
        const size_t available = length < all.left ? length : all.left;
        const uint8_t* body = nullptr;
        all.Take(available, &body);
        if (Be32(chunk) != 0x4D54726B)
            continue;
        if (!ReadTrack(Bytes{body, available}, file->trackCount, file, error))
            return false;
        ++file->trackCount;
    }
    if (file->trackCount == 0) {
        *error = "the file holds no track";
        return false;
    }
    return true;
}
