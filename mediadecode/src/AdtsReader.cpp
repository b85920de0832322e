#include "AdtsReader.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kSampleRates[16] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050,
                                            16000, 12000, 11025, 8000,  7350,  0,     0,     0};

bool StartsWith(const AdtsReadBuffer& buffer, const char* tag, int minimumValid)
{
    return buffer.bytesInBuffer > minimumValid && std::memcmp(buffer.buffer, tag, std::strlen(tag)) == 0;
}

}  // namespace

std::uint32_t AdtsSampleRate(unsigned index)
{
    return kSampleRates[index & 15];
}

void StartAdtsBuffer(AdtsReadBuffer& buffer, std::FILE* file)
{
    buffer.file = file;
    buffer.bytesConsumed = 0;
    buffer.bytesInBuffer = static_cast<int>(std::fread(buffer.buffer, 1, kAdtsBufferSize, file));
    buffer.atEof = buffer.bytesInBuffer < kAdtsBufferSize ? 1 : 0;
}

void FillAdtsBuffer(AdtsReadBuffer& buffer)
{
    if (buffer.bytesConsumed <= 0)
        return;
    std::memmove(buffer.buffer, buffer.buffer + buffer.bytesConsumed, static_cast<std::size_t>(buffer.bytesInBuffer));
    if (!buffer.atEof) {
        const std::size_t wanted = static_cast<std::size_t>(buffer.bytesConsumed);
        const std::size_t got = std::fread(buffer.buffer + buffer.bytesInBuffer, 1, wanted, buffer.file);
        if (got < wanted)
            buffer.atEof = 1;
        buffer.bytesInBuffer += static_cast<int>(got);
    }
    buffer.bytesConsumed = 0;
    // An ID3v1, Lyrics3 or APE tag ends the audio.
    if (StartsWith(buffer, "TAG", 3) || StartsWith(buffer, "LYRICSBEGIN", 11) || StartsWith(buffer, "APETAGEX", 8))
        buffer.bytesInBuffer = 0;
}

void AdvanceAdtsBuffer(AdtsReadBuffer& buffer, int n)
{
    // A decoder may report more than the window holds; never step past it.
    if (n > buffer.bytesInBuffer)
        n = buffer.bytesInBuffer;
    if (n < 0)
        n = 0;
    buffer.fileOffset += n;
    buffer.bytesConsumed = n;
    buffer.bytesInBuffer -= n;
}

void ScanAdtsFrames(AdtsReadBuffer& buffer, int* kbps, double* seconds)
{
    std::uint32_t sampleRate = 0;
    std::int64_t totalBytes = 0;
    std::int64_t frames = 0;
    for (;;) {
        FillAdtsBuffer(buffer);
        if (buffer.bytesInBuffer <= 7 || !PassesAdtsSync(buffer.buffer))
            break;
        const unsigned char* h = buffer.buffer;
        if (frames == 0)
            sampleRate = AdtsSampleRate((h[2] >> 2) & 15);
        const int length = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
        totalBytes += length;
        if (length > buffer.bytesInBuffer)
            break;
        // A zero-length header would never move; treat it as the end.
        if (length == 0)
            break;
        AdvanceAdtsBuffer(buffer, length);
        ++frames;
    }
    const double framesPerSecond = sampleRate / 1024.0;
    const double bytesPerFrame = frames > 0 ? static_cast<double>(totalBytes) / (frames * 1000.0) : 0.0;
    *kbps = static_cast<int>(8.0 * bytesPerFrame * framesPerSecond + 0.5);
    *seconds = sampleRate == 0 ? 1.0 : frames / framesPerSecond;
}
