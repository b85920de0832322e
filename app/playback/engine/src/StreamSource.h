// A source file that only decodes forwards: A-law, mu-law and ADPCM waves
// through the ACM, G.721 and G.726 waves, and AAC in ADTS, MP4 and 3GP files
// (the audio of MP4 movies too) through the media decoder's stream. Seeking
// reopens the decoder and decodes up to the frame.
#pragma once

#include "win32/mmreg.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AcmWaveReader;
class G72xWaveReader;

class StreamSource {
public:
    StreamSource();
    ~StreamSource();
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    // movie: the file is a movie, whose audio only the AAC stream may give.
    // False when no decoder takes the file; format is the PCM it decodes to.
    bool Open(const char* path, bool movie, WAVEFORMATEX* format);
    void Close();
    // The next reads start at frame; false when the file ends before it.
    bool SeekTo(std::int64_t frame);
    // Up to bytes (whole frames) into destination; fewer only at the end.
    int Read(char* destination, int bytes);

private:
    enum class Decoder { None, Acm, G72x, Aac };
    bool Reopen();
    bool Refill();
    void SkipWaveHeader();

    std::string path_;
    bool movie_ = false;
    Decoder decoder_ = Decoder::None;
    std::unique_ptr<AcmWaveReader> acm_;
    std::unique_ptr<G72xWaveReader> g72x_;
    void* aac_ = nullptr;
    WAVEFORMATEX format_{};
    std::vector<char> decoded_;
    int fill_ = 0;
    int read_ = 0;
    bool headerPending_ = false;
    std::int64_t position_ = 0;
};
