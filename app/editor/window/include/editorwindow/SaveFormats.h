// The file kinds that Save As offers, in the order of the type list of the
// dialog's filter (string IDS_EDITOR_SAVE_FILTER): each is one set of the
// document writer's output options.
#pragma once

#include <cstdint>

struct SaveFormat {
    const char* extension;   // without the dot
    int outputKind;          // QVTAMFIO_*
    int mode64;              // the own 64-bit layout
    bool rf64;
    std::uint32_t fileKind; // what the written file opens as
};

int SaveFormatCount();
// index from 0; out of range gives the first (plain wave).
const SaveFormat& SaveFormatAt(int index);
// The sampling rates an MP3 file holds (MPEG 1, 2 and 2.5).
bool IsMp3SamplingRate(int rate);
// The one that writes a file of this kind again; -1 when none does.
int SaveFormatForFileKind(std::uint32_t fileKind);
// As above, with a wave file's container (RIFF, RF64 or the own 64-bit
// layout) read from its first bytes, since all three open as wave.
int SaveFormatForFile(const char* path, std::uint32_t fileKind);
