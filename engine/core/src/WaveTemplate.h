// A template wave file whose chunks before and after its fmt chunk are
// copied whole into a wave file being created.
#pragma once

#include <cstdint>
#include <functional>

#include "VxWaveCore/ChunkFile.h"

class WaveTemplate {
public:
    // Takes bytes for the new file; false when they could not all be written.
    using Writer = std::function<bool(const void* data, std::int64_t count)>;

    WaveTemplate() = default;
    ~WaveTemplate();
    WaveTemplate(const WaveTemplate&) = delete;
    WaveTemplate& operator=(const WaveTemplate&) = delete;

    // True for a RIFF or QRIF file of form WAVE.
    bool Open(const char* path);

    // Copies the next chunks (id, size, all data, list type included) with
    // headers of the new file's form, up to the chunk `stop`, which is passed
    // over. The data chunk, the end of the template or a chunk that cannot be
    // read in full ends all copying without failing. False when a write
    // failed or a size does not fit a classic header.
    bool CopyUntil(FOURCC stop, bool qrifHeaders, const Writer& write);

    void Close();

private:
    bool CopyChunk(const MMCKINFO_D& chunk, bool qrifHeaders, const Writer& write);

    HFILE_D file_ = 0;
    MMCKINFO_D container_;
    std::int64_t length_ = 0;
    bool ended_ = false;
};
