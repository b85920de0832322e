// The primary audio track of a media file decoded to interleaved PCM in a
// format the caller chooses (any rate, 1 to 8 channels, 8/16/24/32-bit
// integer or 32-bit float), one decoded piece at a time.
#pragma once

#include "media/MediaInput.h"
#include "win32/mmreg.h"

#include <cstdint>
#include <vector>

struct SwrContext;

namespace mediaplatform {

class AudioTrackReader {
public:
    AudioTrackReader() = default;
    AudioTrackReader(const AudioTrackReader&) = delete;
    AudioTrackReader& operator=(const AudioTrackReader&) = delete;
    ~AudioTrackReader();

    bool Open(const char* path);
    bool Open(ByteSource* source);

    // The track as 16-bit PCM at its own rate and channel count: the output
    // until SetOutputFormat chooses another.
    const WAVEFORMATEX& SourceFormat() const { return source_; }
    const WAVEFORMATEX& OutputFormat() const { return output_; }
    // False for a format that is not plain PCM or float of the sizes above.
    bool SetOutputFormat(const WAVEFORMATEX& format);
    bool HasVideo() const { return input_.HasVideo(); }
    // The track's stored format as a wave format record (its codec's tag,
    // channels, rate, byte rate and block alignment).
    WAVEFORMATEX StreamFormat() const;

    // 100-ns units; 0 when the container does not tell.
    std::int64_t DurationHns() const;
    // Output from this time on (100-ns units from the start).
    bool Seek(std::int64_t hns);
    // Time of the audio handed out so far, 100-ns units from the start.
    std::int64_t PositionHns() const;

    // The next decoded piece in the output format: 1 with its bytes (maybe
    // none), 0 at the end of the track, -1 when reading the file failed.
    int NextSample(std::vector<std::uint8_t>& out);

private:
    bool Prepare();
    bool MakeConverter();
    int ConvertFrame(const AVFrame* frame, std::vector<std::uint8_t>& out);
    int Receive(std::vector<std::uint8_t>& out);

    MediaInput input_;
    SwrContext* swr_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    WAVEFORMATEX source_{};
    WAVEFORMATEX output_{};
    std::vector<std::uint8_t> wide_;
    // Output frames still to drop after a seek, and handed out.
    std::int64_t skipFrames_ = 0;
    std::int64_t startFrames_ = 0;
    std::int64_t deliveredFrames_ = 0;
    bool draining_ = false;
    bool ended_ = false;
};

}  // namespace mediaplatform
