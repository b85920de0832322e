#include "AacFileDecoder.h"

#include "AacDecoderHandle.h"
#include "AdtsReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::int64_t FileSize(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return size > 0 ? size : 0;
}

}  // namespace

int DecodeAacFile(const char* source, const char* target, const WavStreamSink* sink, MediaProgressFunc progress,
                  void* context)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(source, "rb"));
    if (!file)
        return 1;
    const std::int64_t fileSize = FileSize(file.get());
    auto buffer = std::make_unique<AdtsReadBuffer>();
    StartAdtsBuffer(*buffer, file.get());

    AacDecoderHandle decoder;
    FillAdtsBuffer(*buffer);
    unsigned long rate = 0;
    unsigned char channels = 0;
    const long used = decoder.init(buffer->buffer, buffer->bytesInBuffer, &rate, &channels);
    if (used < 0)
        return 1;
    AdvanceAdtsBuffer(*buffer, static_cast<int>(used));
    FillAdtsBuffer(*buffer);

    WavOutput* output = nullptr;
    int lastPercent = -1;
    void* samples = buffer.get();  // anything but null until the first decode
    while (samples != nullptr && buffer->bytesInBuffer > 0) {
        NeAACDecFrameInfo frame{};
        samples = decoder.decode(&frame, buffer->buffer, buffer->bytesInBuffer);
        AdvanceAdtsBuffer(*buffer, static_cast<int>(frame.bytesconsumed));
        if (output == nullptr && frame.error == 0) {
            const std::uint32_t mask = frame.channels == 6 && frame.num_lfe_channels > 0 ? kMask51 : 0;
            output = OpenWavOutput(target, sink, static_cast<std::uint32_t>(frame.samplerate), frame.channels, mask);
            if (output == nullptr)
                return 1;
        }
        const int percent = fileSize > 0 ? static_cast<int>(std::min<std::int64_t>(
                                               buffer->fileOffset * 100 / fileSize, 100))
                                         : 100;
        if (percent > lastPercent) {
            lastPercent = percent;
            if (progress != nullptr && progress(percent, context) != 1)
                break;
        }
        if (frame.error == 0 && frame.samples > 0 && samples != nullptr &&
            WriteWavSamples(output, static_cast<const std::int16_t*>(samples),
                            static_cast<std::uint32_t>(frame.samples)) == 0)
            break;
        // A frame that neither fails nor moves would loop for ever.
        if (frame.error == 0 && frame.bytesconsumed == 0)
            break;
        FillAdtsBuffer(*buffer);
    }
    if (output != nullptr)
        CloseWavOutput(output);
    return 0;
}
