// PCM into a Windows Media audio file: one of the two WMA encoders into the
// ASF container, with the encoder's rate, channels and bit rate; the PCM
// handed in is converted to them.
#pragma once

#include "media/MediaResults.h"
#include "win32/mmreg.h"

#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVAudioFifo;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace mediaplatform {

struct WmaEncoding {
    // 1 or 2.
    int encoder;
    int channels;
    int rate;
    int bitRate;
};

class WmaFileWriter {
public:
    WmaFileWriter() = default;
    WmaFileWriter(const WmaFileWriter&) = delete;
    WmaFileWriter& operator=(const WmaFileWriter&) = delete;
    ~WmaFileWriter();

    // input: 8/16/32-bit PCM or 32-bit float. E_INVALIDARG for another
    // input or encoding, E_FAIL when the file or encoder cannot be made.
    HRESULT Open(const char* path, const WAVEFORMATEX& input, const WmaEncoding& encoding);
    // Whole frames of the input format.
    HRESULT Write(const std::uint8_t* pcm, int bytes);
    // Encodes what is held back and completes the file.
    HRESULT Finish();
    bool IsOpen() const { return format_ != nullptr; }

private:
    HRESULT EncodeFrames(bool last);
    HRESULT Send(AVFrame* frame);
    void Release();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int inputBlockAlign_ = 0;
    std::int64_t pts_ = 0;
    bool headerWritten_ = false;
};

}  // namespace mediaplatform
