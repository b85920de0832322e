#include "VxWaveCore/MovieImport.h"

#include "ImportOutput.h"
#include "VxWaveCore/FormatNegotiator.h"
#include "VxWaveCore/RecordingBuffer.h"
#include "media/MultiMediaStream.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kUpdateBytes = 32768;
constexpr int kConversionSlack = 1024;

// One movie's audio through the converter to a sink of target-format blocks.
class MovieConversion {
public:
    using Sink = std::function<bool(char* block, int bytes)>;

    bool Open(char* path, const WAVEFORMATEX* target)
    {
        if (!path || FAILED(stream_.OpenFile(path)) || FAILED(stream_.GetFormat(&source_)))
            return false;
        stream_.GetDuration(&duration_);
        target_ = target ? *target : source_;
        const int frames = kUpdateBytes / source_.nBlockAlign;
        sample_.resize(static_cast<std::size_t>(frames) * source_.nBlockAlign);
        if (std::memcmp(&target_, &source_, sizeof(WAVEFORMATEX)) != 0) {
            const auto bytes = static_cast<std::int64_t>(sample_.size()) * target_.nAvgBytesPerSec /
                               source_.nAvgBytesPerSec;
            converted_.resize(static_cast<std::size_t>(bytes) + kConversionSlack);
            converting_ = true;
            negotiator_.Start(&source_, &target_, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0);
        }
        return true;
    }

    // Runs to the end, a cancel or a refused block; false when the sink refused one.
    bool Run(const Sink& sink, int* status, AUDIOSNIPETPROGRESSFUNC progress, bool streamTime)
    {
        progress_.llTotalTime = duration_;
        int cancel = 0;
        bool sinkOk = true;
        for (;;) {
            int valid = 0;
            const HRESULT hr = stream_.Update(sample_.data(), static_cast<int>(sample_.size()), &valid);
            if (FAILED(hr))
                break;
            int bytes = valid;
            char* block = reinterpret_cast<char*>(sample_.data());
            if (converting_)
                block = negotiator_.Block(block, valid, converted_.data(), static_cast<int>(converted_.size()),
                                          &bytes, nullptr);
            if (block && bytes > 0 && !sink(block, bytes)) {
                sinkOk = false;
                break;
            }
            progress_.llBytesDone += valid;
            if (hr == MS_S_ENDOFSTREAM)
                break;
            if (streamTime)
                stream_.GetCurrentTime(&progress_.llTimeDone);
            else
                progress_.llTimeDone = progress_.llBytesDone / source_.nAvgBytesPerSec * 10'000'000;
            if (progress)
                progress(&progress_, cancel);
            if (cancel) {
                if (status)
                    *status = cancel;
                cancelled_ = true;
                break;
            }
        }
        if (converting_) {
            int bytes = 0;
            char* tail = negotiator_.BlockEnd(converted_.data(), static_cast<int>(converted_.size()), &bytes, nullptr);
            if (sinkOk && tail && bytes > 0)
                sinkOk = sink(tail, bytes);
            negotiator_.Stop();
        }
        return sinkOk;
    }

    const WAVEFORMATEX& Target() const { return target_; }
    bool Cancelled() const { return cancelled_; }
    AUDIOSNIPETPROGRESSSTRUCT& Progress() { return progress_; }

private:
    mediaplatform::MultiMediaStream stream_;
    WAVEFORMATEX source_{};
    WAVEFORMATEX target_{};
    std::int64_t duration_ = 0;
    std::vector<std::uint8_t> sample_;
    std::vector<char> converted_;
    bool converting_ = false;
    bool cancelled_ = false;
    CQVTWaveFormatNegotiator negotiator_;
    AUDIOSNIPETPROGRESSSTRUCT progress_{};
};

}  // namespace

int CreateWaveFileFromMovieFile(const char* outputPath, const WAVEFORMATEX* target, char* moviePath, int* status,
                                AUDIOSNIPETPROGRESSFUNC progress)
{
    MovieConversion conversion;
    if (!outputPath || !conversion.Open(moviePath, target))
        return 0;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT file;
    const int created = CreateImportOutput(file, outputPath, conversion.Target());
    bool written = false;
    if (created) {
        written = conversion.Run(
            [&file](char* block, int bytes) { return wvWriteMultiFile(&file, block, bytes) == bytes; }, status,
            progress, false);
    }
    const int closed = wvCloseMultiFile(&file, nullptr, 0, nullptr, 0, nullptr);
    if (progress && !conversion.Cancelled()) {
        AUDIOSNIPETPROGRESSSTRUCT& last = conversion.Progress();
        last.llTimeDone = last.llTotalTime;
        int cancel = 0;
        progress(&last, cancel);
    }
    // A file left short of its audio is a failure, not a result.
    return created && written && closed ? 1 : 0;
}

int PutAudioMemBufFromMovieFile(CQVTAudioMemoryBufferManager* buffer, const WAVEFORMATEX* target, char* moviePath,
                                int* status, AUDIOSNIPETPROGRESSFUNC progress)
{
    MovieConversion conversion;
    if (!buffer || !conversion.Open(moviePath, target))
        return 0;
    const int align = conversion.Target().nBlockAlign;
    const bool put = conversion.Run(
        [buffer, align](char* block, int bytes) { return buffer->PutSampleData(block, bytes / align, 0) != 0; },
        status, progress, true);
    buffer->AdjustPutSample();
    return put ? 1 : 0;
}
