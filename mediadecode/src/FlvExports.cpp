// get_flv, the streamed FLV decode and the global FLV calls.
#include "ArgumentVector.h"
#include "ConverterLibrary.h"
#include "ConverterPool.h"
#include "FlvInfoParser.h"
#include "FlvPipe.h"
#include "ModuleState.h"
#include "Mp4InfoReader.h"
#include "NumberCasts.h"

#include "MediaDecode/MediaDecode.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr DWORD kFirstOutputWaitMs = 5000;
constexpr DWORD kChunkWaitMs = 60000;
constexpr DWORD kStopWaitMs = 10000;
constexpr float kHighestFrameRate = 120.0f;
constexpr std::size_t kMaxPixels = kFlvFrameChunk / 3;

// A converter's frame rate above 120 is taken from the time-to-sample tables.
float PlausibleFrameRate(const char* path, float rate)
{
    if (rate <= kHighestFrameRate)
        return rate;
    Mp4InfoReader info;
    if (ReadMp4Info(path, info) && info.maxSampleRate > 0)
        return ClampedCast<float>(info.maxSampleRate);
    return rate;
}

// Runs the converter of a slot; -1 when it cannot be loaded or it throws.
int RunMp4Conv(ArgumentVector& args, ConverterInfo& info, ConverterWriteFunc audio, ConverterWriteFunc pictures,
               void* context)
{
    int slot;
    std::string name;
    {
        std::lock_guard lock(LibraryLock());
        slot = AcquireConverterCopy(name);
    }
    if (slot < 0)
        return -1;
    int result = -1;
    {
        ConverterLibrary library(name.substr(ModuleFolder().size()), kMp4ConvEntry);
        if (auto entry = library.entry<Mp4ConvMainFunc>()) {
            try {
                result = entry(args.count(), args.argv(), nullptr, nullptr, nullptr, nullptr, &info, audio, context,
                               pictures, context);
            } catch (...) {
                result = -1;
            }
        }
    }
    std::lock_guard lock(LibraryLock());
    ReleaseConverterCopy(slot);
    return result;
}

int AudioWrite(const void* data, int length, void* context)
{
    auto* pipe = static_cast<FlvPipe*>(context);
    if (!pipe->audioMode)
        return 0;
    return pipe->audio.put(pipe->stopEvent, data, length > 0 ? static_cast<std::size_t>(length) : 0) ? 0 : -1;
}

int PictureWrite(const void* data, int length, void* context)
{
    auto* pipe = static_cast<FlvPipe*>(context);
    if (pipe->audioMode)
        return length;
    if (!pipe->frames.put(pipe->stopEvent, data, length > 0 ? static_cast<std::size_t>(length) : 0))
        return -1;
    return pipe->skipFrames ? 0 : length;
}

bool EndsWithMpg(const std::string& path)
{
    return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".mpg") == 0;
}

// The work-file name is passed as the converter's target; with its write
// callbacks it creates no file there, so nothing is removed afterwards.
void FlvWorker(std::shared_ptr<FlvPipe> pipe)
{
    char start[32];
    std::snprintf(start, sizeof start, "%.1f", pipe->startSeconds);
    ArgumentVector args{"MediaDecode", "-y"};
    const bool seekAfter = pipe->audioMode || EndsWithMpg(pipe->sourcePath);
    if (!seekAfter) {
        args.add("-ss");
        args.add(start);
    }
    args.add("-i");
    args.add(pipe->sourcePath);
    if (seekAfter) {
        args.add("-ss");
        args.add(start);
    }
    for (const char* item : {"-f", "avi"})
        args.add(item);
    if (pipe->audioMode) {
        for (const char* item : {"-vn", "-acodec", "pcm_s16le"})
            args.add(item);
    } else {
        args.add("-vcodec");
        args.add("rawvideo");
        if (pipe->wantedWidth != 0 && pipe->wantedHeight != 0) {
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", pipe->wantedWidth, pipe->wantedHeight);
            args.add("-s");
            args.add(size);
        }
        for (const char* item : {"-pix_fmt", "bgr24", "-an"})
            args.add(item);
    }
    {
        std::lock_guard lock(LibraryLock());
        args.add(NextFlvWorkName());
    }
    RunMp4Conv(args, pipe->converterInfo, &AudioWrite, &PictureWrite, pipe.get());
    pipe->markEnd();
}

void StopFlv(FlvStream* stream)
{
    StopWorker(*stream->pipe, stream->worker, kStopWaitMs);
    delete stream;
}

}  // namespace

int get_flv(const char* path, int* width, int* height, float* frameRate, int* channels, int* sampleRate,
            double* seconds)
{
    if (std::FILE* file = std::fopen(path, "rb")) {
        FileByteSource source(file);
        FlvInfo info;
        const int parsed = ParseFlvInfo(source, info);
        std::fclose(file);
        if (parsed == 0) {
            *width = info.width;
            *height = info.height;
            *frameRate = info.frameRate;
            *channels = info.channels;
            *sampleRate = info.sampleRate;
            *seconds = info.seconds;
            return 0;
        }
    }
    ArgumentVector args{"MediaDecode", "-y", "-i", path};
    ConverterInfo info{};
    RunMp4Conv(args, info, nullptr, nullptr, nullptr);
    if (info.seconds == 0)
        return -1;
    *width = info.width;
    *height = info.height;
    *channels = info.channels;
    *sampleRate = info.sampleRate;
    *seconds = info.seconds;
    *frameRate = PlausibleFrameRate(path, info.frameRate);
    return 0;
}

void* init_flv(const char* path, double startSeconds, FLV_INFO* info, int* chunkSize)
{
    auto* stream = new FlvStream;
    stream->pipe = std::make_shared<FlvPipe>();
    FlvPipe& pipe = *stream->pipe;
    pipe.audioMode = info != nullptr && chunkSize != nullptr;
    if (info != nullptr) {
        pipe.wantedWidth = info->width;
        pipe.wantedHeight = info->height;
    }
    pipe.sourcePath = path;
    pipe.startSeconds = static_cast<float>(startSeconds);
    stream->worker = std::thread(FlvWorker, stream->pipe);

    const HANDLE events[3] = {pipe.stopEvent, pipe.audio.dataEvent(), pipe.frames.dataEvent()};
    const DWORD first = WaitForMultipleObjects(3, events, FALSE, kFirstOutputWaitMs);
    if (first == WAIT_OBJECT_0 + 1 || first == WAIT_OBJECT_0 + 2) {
        SetEvent(events[first - WAIT_OBJECT_0]);
    } else if (!(first == WAIT_OBJECT_0 && (pipe.audio.waiting() || pipe.frames.waiting()))) {
        if (info != nullptr) {
            SetPcmWaveFormat(info->format, 2, 44100);
            info->duration = 0;
            info->width = info->height = 0;
            info->frameRate = 0;
        }
        if (chunkSize != nullptr)
            *chunkSize = static_cast<int>(kFlvAudioChunk);
        StopFlv(stream);
        return nullptr;
    }
    if (info != nullptr) {
        const ConverterInfo& c = pipe.converterInfo;
        SetPcmWaveFormat(info->format, c.channels, c.sampleRate);
        info->duration = c.seconds;
        info->width = c.width;
        info->height = c.height;
        info->frameRate = PlausibleFrameRate(path, c.frameRate);
    }
    if (chunkSize != nullptr)
        *chunkSize = static_cast<int>(kFlvAudioChunk);
    return stream;
}

int decode_flvaudio(void* handle, void* buffer)
{
    FlvPipe& pipe = *static_cast<FlvStream*>(handle)->pipe;
    if (!pipe.audioMode || (pipe.finished && !pipe.audio.waiting()))
        return 0;
    switch (WaitForChunk(pipe.stopEvent, pipe.audio, kChunkWaitMs)) {
    case ChunkWait::Data:
        return static_cast<int>(pipe.audio.take(buffer));
    case ChunkWait::Stop:
        return pipe.finished && pipe.audio.waiting() ? static_cast<int>(pipe.audio.take(buffer)) : 0;
    case ChunkWait::Timeout:
        pipe.audio.freeSpace();
        return 0;
    }
    return 0;
}

int decode_flvvideo(void* handle, void* buffer)
{
    FlvPipe& pipe = *static_cast<FlvStream*>(handle)->pipe;
    pipe.skipFrames = buffer == nullptr ? 1 : 0;
    if (pipe.audioMode)
        return 0;
    const ChunkWait wait = WaitForChunk(pipe.stopEvent, pipe.frames, pipe.finished ? 0 : kChunkWaitMs);
    if (wait == ChunkWait::Stop && !(pipe.finished && pipe.frames.waiting()))
        return 0;
    // On a time-out the last picture is offered again.
    const std::size_t pixels = std::min(pipe.frames.length() / 3, kMaxPixels);
    if (buffer != nullptr) {
        const unsigned char* bgr = pipe.frames.piece().data();
        auto* out = static_cast<std::uint32_t*>(buffer);
        for (std::size_t i = 0; i < pixels; ++i)
            out[i] = bgr[3 * i] | std::uint32_t{bgr[3 * i + 1]} << 8 | std::uint32_t{bgr[3 * i + 2]} << 16;
    }
    pipe.frames.take(nullptr);
    return static_cast<int>(pixels * 4);
}

int exit_flv(void* handle)
{
    StopFlv(static_cast<FlvStream*>(handle));
    return 0;
}

// With one shared converter instance there is nothing to prepare or remove;
// both stay for the callers that announce their jobs.
void global_init_flv(int)
{
}

void global_exit_flv()
{
}
