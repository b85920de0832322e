// init_3gpp, decode_3gpp and exit_3gp.
#include "AacFileDecoder.h"
#include "ArgumentVector.h"
#include "ConverterLibrary.h"
#include "FileProbe.h"
#include "PcmPipe.h"

#include "MediaDecode/MediaDecode.h"
#include "MobileConv/ConverterEntry.h"

#include <cstring>

namespace {

constexpr DWORD kFirstOutputWaitMs = 5000;
constexpr DWORD kChunkWaitMs = 60000;
constexpr DWORD kStopWaitMs = 30000;
constexpr std::size_t kMaxPath = 260;

void AdtsWorker(std::shared_ptr<PcmPipe> pipe)
{
    const WavStreamSink sink{&WritePcmPipe, pipe.get()};
    DecodeAacFile(pipe->sourcePath.c_str(), nullptr, &sink, nullptr, nullptr);
    pipe->markEnd();
}

// The converter writes its WAV stream through the pipe; it is given the
// name "nul.wav" but writes no file with a write callback, so nothing is
// created or removed in the current folder.
void ConverterWorker(std::shared_ptr<PcmPipe> pipe)
{
    {
        ArgumentVector args{"MediaDecode", "-y", "-i", pipe->sourcePath, "-bitexact", "nul.wav"};
        ConverterLibrary library(kMobileStreamFile, kMobileConvEntry);
        if (auto entry = library.entry<MobileConvMainFunc>())
            entry(args.count(), args.argv(), nullptr, nullptr, nullptr, &WritePcmPipe, pipe.get(), nullptr, nullptr);
    }
    pipe->markEnd();
}

// Stops the worker and lets go of the handle's share of the pipe.
void StopStream(PcmStream* stream)
{
    StopWorker(*stream->pipe, stream->worker, kStopWaitMs);
    delete stream;
}

}  // namespace

int WritePcmPipe(const void* data, int length, void* context)
{
    auto* pipe = static_cast<PcmPipe*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t left = length > 0 ? static_cast<std::size_t>(length) : 0;
    do {
        const std::size_t piece = left < kPcmChunkSize ? left : kPcmChunkSize;
        if (!pipe->channel.put(pipe->stopEvent, bytes, piece))
            return -1;
        bytes += piece;
        left -= piece;
    } while (left > 0);
    return 0;
}

void* init_3gpp(const char* path, WAVEFORMATEX* format, int* chunkSize)
{
    FileProbe probe;
    if (!ProbeFile(path, probe) || std::strlen(path) >= kMaxPath) {
        SetPcmWaveFormat(*format, 2, 44100);
        *chunkSize = kPcmChunkSize;
        return nullptr;
    }
    auto* stream = new PcmStream;
    stream->pipe = std::make_shared<PcmPipe>();
    stream->pipe->sourcePath = path;
    stream->worker = probe.adts ? std::thread(AdtsWorker, stream->pipe) : std::thread(ConverterWorker, stream->pipe);

    PcmPipe& pipe = *stream->pipe;
    const ChunkWait first = WaitForChunk(pipe.stopEvent, pipe.channel, kFirstOutputWaitMs);
    // A worker may end right after its first chunk: what counts is the chunk.
    if (first == ChunkWait::Timeout || (first == ChunkWait::Stop && !pipe.channel.waiting())) {
        SetPcmWaveFormat(*format, 2, 44100);
        *chunkSize = kPcmChunkSize;
        StopStream(stream);
        return nullptr;
    }
    if (first == ChunkWait::Data)
        SetEvent(pipe.channel.dataEvent());  // the first decode_3gpp must find it
    // The stream's own header has the last word: a 3GP sample entry may
    // claim two channels for mono audio, which the converter decodes as mono.
    const auto& head = pipe.channel.piece();
    const bool riff = pipe.channel.length() >= 44 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
                      std::memcmp(head.data() + 8, "WAVEfmt ", 8) == 0;
    const int channels = riff ? head[22] | head[23] << 8 : probe.channels;
    const int rate = riff ? static_cast<int>(head[24] | head[25] << 8 | head[26] << 16 | head[27] << 24)
                          : probe.sampleRate;
    SetPcmWaveFormat(*format, channels, rate);
    *chunkSize = kPcmChunkSize;
    return stream;
}

int decode_3gpp(void* handle, void* buffer)
{
    PcmPipe& pipe = *static_cast<PcmStream*>(handle)->pipe;
    if (pipe.finished && !pipe.channel.waiting())
        return 0;
    switch (WaitForChunk(pipe.stopEvent, pipe.channel, kChunkWaitMs)) {
    case ChunkWait::Data:
        return static_cast<int>(pipe.channel.take(buffer));
    case ChunkWait::Stop:
        return pipe.finished && pipe.channel.waiting() ? static_cast<int>(pipe.channel.take(buffer)) : 0;
    case ChunkWait::Timeout:
        pipe.channel.freeSpace();
        return 0;
    }
    return 0;
}

int exit_3gp(void* handle)
{
    StopStream(static_cast<PcmStream*>(handle));
    return 0;
}
