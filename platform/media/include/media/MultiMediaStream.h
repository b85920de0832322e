// A movie file's primary audio stream for reading, as the multimedia
// streaming interfaces offer it: the stream's own format (16-bit PCM at the
// track's rate and channels), its duration, seeking, and updates that fill
// a caller's buffer with the next decoded bytes.
#pragma once

#include "media/AudioTrackReader.h"
#include "media/MediaResults.h"

#include <cstdint>
#include <vector>

namespace mediaplatform {

class MultiMediaStream {
public:
    // E_FAIL when the file holds no audio track that decodes.
    HRESULT OpenFile(const char* path);
    HRESULT GetFormat(WAVEFORMATEX* format) const;
    // 100-ns units.
    HRESULT GetDuration(std::int64_t* duration) const;
    HRESULT GetCurrentTime(std::int64_t* time) const;
    HRESULT Seek(std::int64_t time);

    // Fills the buffer with whole frames: S_OK when it is full, MS_S_ENDOFSTREAM
    // when the stream ended (the rest of the audio, maybe none, is in it),
    // E_FAIL when reading failed. The bytes are counted in *valid.
    HRESULT Update(std::uint8_t* buffer, int capacity, int* valid);

private:
    AudioTrackReader reader_;
    std::vector<std::uint8_t> piece_;
    std::size_t pieceAt_ = 0;
    bool open_ = false;
    bool ended_ = false;
};

}  // namespace mediaplatform
