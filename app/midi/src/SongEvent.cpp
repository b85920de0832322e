#include "midi/SongEvent.h"

namespace {
SongEventRecord Blank(uint16_t step, uint8_t kind)
{
    SongEventRecord record{};
    record.setStep(step);
    record.bytes[2] = kind;
    return record;
}
} // namespace

SongEventRecord MakeSongEventEnd()
{
    return Blank(0, kEventEnd);
}

SongEventRecord MakeSongEventRest(uint16_t step)
{
    return Blank(step, kEventRest);
}

SongEventRecord MakeSongEventNote(uint16_t step, uint8_t note, uint16_t gate, uint8_t velocity, int8_t offset, int a6,
                                  int a7, int a8, int a9, int a10, int a11, int a12, int a13, int a14)
{
    SongEventRecord record = Blank(step, note & 0x7F);
    record.SetU16(4, gate);
    record.bytes[6] = velocity;
    record.bytes[3] = static_cast<uint8_t>(offset);
    record.bytes[10] = static_cast<uint8_t>(a7 & 7);
    record.bytes[11] = static_cast<uint8_t>((a8 & 1) << 7);
    record.bytes[7] = static_cast<uint8_t>((a9 & 0x1F) | (a12 << 5));
    record.SetU16(8, static_cast<uint16_t>((a10 & 0x1F) | (a11 & 7) << 5 | (a6 & 0x0F) << 8 | (a13 & 3) << 12 | a14 << 14));
    return record;
}

SongEventRecord MakeSongEventTempo(uint16_t step, uint16_t tempo)
{
    SongEventRecord record = Blank(step, kEventTempo);
    record.SetU16(4, tempo);
    return record;
}

SongEventRecord MakeSongEventMeasure(uint16_t step, uint8_t b4, uint8_t signature, uint8_t b6, int flag)
{
    SongEventRecord record = Blank(step, kEventMeasure);
    record.bytes[4] = b4;
    record.bytes[5] = signature;
    record.bytes[6] = static_cast<uint8_t>((b6 & 0x7F) | (flag & 1) << 7);
    return record;
}

SongEventRecord MakeSongEventF1(uint16_t step, int8_t offset, uint16_t item)
{
    SongEventRecord record = Blank(step, kEventAudio);
    record.bytes[3] = static_cast<uint8_t>(offset);
    record.SetU16(4, item);
    record.bytes[6] = 204;
    return record;
}

SongEventRecord MakeSongEventShort(uint16_t step, uint8_t kind, uint8_t data1, uint8_t data2)
{
    SongEventRecord record = Blank(step, kind);
    record.bytes[4] = data1;
    record.bytes[5] = data2;
    return record;
}

SongEventRecord MakeSongEventItem(uint16_t step, uint8_t kind, uint16_t item)
{
    SongEventRecord record = Blank(step, kind);
    record.SetU16(4, item);
    return record;
}
