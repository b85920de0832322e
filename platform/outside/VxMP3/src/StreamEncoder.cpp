#include "VxMP3/VxMP3.h"

#include <lame/lame.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int kDefaultKbps = 128;
constexpr int kMinKbps = 8;
constexpr int kMaxKbps = 320;
// Frames handed to the encoder per call, to bound its output scratch.
constexpr int kChunkFrames = 8192;

struct Stream {
    lame_t lame = nullptr;
    int channels = 0;
    int bytesPerSample = 0;
    // A trailing partial frame waiting for the rest of its bytes.
    std::array<unsigned char, 4> partial{};
    DWORD partialBytes = 0;
    bool flushed = false;
    // Encoded bytes not yet handed out, from readPos on.
    std::vector<unsigned char> queue;
    size_t readPos = 0;
    std::vector<short> pcm16;
    std::vector<unsigned char> scratch;
};

std::mutex streamLock;
Stream stream;
// The info frame of the stream that ended last, for its writer to put over
// the placeholder at the start of its output.
std::vector<unsigned char> lastInfoFrame;

bool IsLameRate(DWORD rate)
{
    static constexpr DWORD rates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    return std::find(std::begin(rates), std::end(rates), rate) != std::end(rates);
}

void CloseStream()
{
    if (stream.lame)
        lame_close(stream.lame);
    stream = Stream{};
}

int HandOut(void* output, DWORD outputSize)
{
    const size_t available = stream.queue.size() - stream.readPos;
    const size_t count = std::min<size_t>({available, outputSize, static_cast<size_t>(INT_MAX)});
    if (count > 0)
        std::memcpy(output, stream.queue.data() + stream.readPos, count);
    stream.readPos += count;
    if (stream.readPos == stream.queue.size()) {
        stream.queue.clear();
        stream.readPos = 0;
    }
    return static_cast<int>(count);
}

// Appends the encoder's result for whole frames of interleaved samples.
bool EncodeFrames(const unsigned char* bytes, size_t frames)
{
    const size_t blockAlign = static_cast<size_t>(stream.channels * stream.bytesPerSample);
    while (frames > 0) {
        const int n = static_cast<int>(std::min<size_t>(frames, kChunkFrames));
        const size_t samples = static_cast<size_t>(n) * stream.channels;
        stream.pcm16.resize(samples);
        for (size_t i = 0; i < samples; ++i) {
            if (stream.bytesPerSample == 1)
                stream.pcm16[i] = static_cast<short>((bytes[i] - 128) * 256);
            else
                stream.pcm16[i] = static_cast<short>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
        stream.scratch.resize(static_cast<size_t>(n) * 5 / 4 + 7200);
        const int scratchSize = static_cast<int>(stream.scratch.size());
        const int produced = stream.channels == 2
                                 ? lame_encode_buffer_interleaved(stream.lame, stream.pcm16.data(), n,
                                                                  stream.scratch.data(), scratchSize)
                                 : lame_encode_buffer(stream.lame, stream.pcm16.data(), stream.pcm16.data(), n,
                                                      stream.scratch.data(), scratchSize);
        if (produced < 0)
            return false;
        stream.queue.insert(stream.queue.end(), stream.scratch.begin(), stream.scratch.begin() + produced);
        bytes += static_cast<size_t>(n) * blockAlign;
        frames -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int MP3StreamEncode_Start(const WAVEFORMATEX* format, int option, const MP3ID3V2TAG* tag)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (stream.lame || !format || tag)
        return 0;
    if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels < 1 || format->nChannels > 2 ||
        (format->wBitsPerSample != 8 && format->wBitsPerSample != 16) || !IsLameRate(format->nSamplesPerSec))
        return 0;
    if (option != MP3ENCODE_OPTION_DEFAULT && (option < kMinKbps || option > kMaxKbps))
        return 0;

    lame_t lame = lame_init();
    if (!lame)
        return 0;
    const int rate = static_cast<int>(format->nSamplesPerSec);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, format->nChannels);
    lame_set_mode(lame, format->nChannels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, option == MP3ENCODE_OPTION_DEFAULT ? kDefaultKbps : option);
    // The first frame of the output is a placeholder for the info frame
    // (frame count, encoder delay and padding) that the end of the stream
    // gives, so decoders give back exactly the samples encoded.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return 0;
    }
    stream.lame = lame;
    lastInfoFrame.clear();
    stream.channels = format->nChannels;
    stream.bytesPerSample = format->wBitsPerSample / 8;
    return 1;
}

int MP3StreamEncode(const void* pcm, DWORD byteCount, void* output, DWORD outputSize)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (!stream.lame || stream.flushed || (byteCount > 0 && !pcm) || (outputSize > 0 && !output))
        return -1;
    if (byteCount == 0)
        return HandOut(output, outputSize);
    const auto* bytes = static_cast<const unsigned char*>(pcm);
    const DWORD blockAlign = static_cast<DWORD>(stream.channels * stream.bytesPerSample);
    if (stream.partialBytes > 0) {
        const DWORD take = std::min(blockAlign - stream.partialBytes, byteCount);
        std::memcpy(stream.partial.data() + stream.partialBytes, bytes, take);
        stream.partialBytes += take;
        bytes += take;
        byteCount -= take;
        if (stream.partialBytes < blockAlign)
            return HandOut(output, outputSize);
        stream.partialBytes = 0;
        if (!EncodeFrames(stream.partial.data(), 1))
            return -1;
    }
    const DWORD frames = byteCount / blockAlign;
    if (!EncodeFrames(bytes, frames))
        return -1;
    stream.partialBytes = byteCount - frames * blockAlign;
    std::memcpy(stream.partial.data(), bytes + frames * blockAlign, stream.partialBytes);
    return HandOut(output, outputSize);
}

int MP3StreamEncode_End(void* output, DWORD outputSize)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (!stream.lame)
        return 0;
    if (outputSize == 0 || !output)
        return -1;
    if (!stream.flushed) {
        // A partial frame holds no whole sample to encode; it is dropped.
        stream.flushed = true;
        stream.scratch.resize(7200);
        const int produced = lame_encode_flush(stream.lame, stream.scratch.data(), 7200);
        if (produced < 0) {
            CloseStream();
            return -1;
        }
        stream.queue.insert(stream.queue.end(), stream.scratch.begin(), stream.scratch.begin() + produced);
        lastInfoFrame.resize(lame_get_lametag_frame(stream.lame, nullptr, 0));
        if (!lastInfoFrame.empty() &&
            lame_get_lametag_frame(stream.lame, lastInfoFrame.data(), lastInfoFrame.size()) != lastInfoFrame.size())
            lastInfoFrame.clear();
    }
    const int placed = HandOut(output, outputSize);
    if (placed == 0)
        CloseStream();
    return placed;
}

int MP3StreamEncode_GetInfoFrame(void* output, DWORD outputSize)
{
    std::lock_guard<std::mutex> hold(streamLock);
    if (lastInfoFrame.empty() || !output || outputSize < lastInfoFrame.size())
        return 0;
    std::memcpy(output, lastInfoFrame.data(), lastInfoFrame.size());
    return static_cast<int>(lastInfoFrame.size());
}
