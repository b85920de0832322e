#include "AudioToWave.h"

#include "MediaReader.h"
#include "PcmConverter.h"
#include "WaveStream.h"

namespace {

class WaveSink final : public FrameSink {
public:
    WaveSink(PcmConverter& pcm, WaveStream& wave, double duration, ConverterProgressFunc progress, void* context)
        : pcm_(pcm), wave_(wave), duration_(duration), progress_(progress), context_(context)
    {
    }
    bool audioFrame(const AVFrame* frame) override
    {
        const auto& samples = pcm_.convert(frame);
        failed_ = !wave_.write(samples.data(), samples.size());
        return !failed_;
    }
    bool videoFrame(const AVFrame*) override { return true; }
    bool position(double seconds) override
    {
        if (progress_ == nullptr || duration_ <= 0)
            return true;
        int percent = static_cast<int>(seconds * 100 / duration_);
        percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
        if (percent <= last_)
            return true;
        last_ = percent;
        return progress_(percent, context_) != 0;
    }
    bool failed() const { return failed_; }

private:
    PcmConverter& pcm_;
    WaveStream& wave_;
    double duration_;
    ConverterProgressFunc progress_;
    void* context_;
    int last_ = -1;
    bool failed_ = false;
};

constexpr int kOpenFailed = -2;
constexpr int kWriteFailed = -3;

}  // namespace

int DecodeAudioToWave(const ConverterOptions& options, ConverterProgressFunc progress, void* progressContext,
                      ConverterWriteFunc write, void* writeContext)
{
    MediaReader reader;
    if (!reader.open(options.input.c_str()) || !reader.openDecoders(true, false))
        return kOpenFailed;
    PcmConverter pcm;
    if (!pcm.open(reader.audio(), options.channels, options.sampleRate))
        return kOpenFailed;
    WaveStream wave;
    const bool opened = write != nullptr ? wave.openCallback(write, writeContext, pcm.channels(), pcm.rate())
                                         : wave.openFile(options.output, pcm.channels(), pcm.rate());
    if (!opened)
        return write != nullptr ? 0 : kWriteFailed;
    reader.seek(options.startSeconds);
    WaveSink sink(pcm, wave, reader.durationSeconds(), progress, progressContext);
    const int run = reader.run(sink);
    if (run == 0) {
        const auto& tail = pcm.convert(nullptr);
        wave.write(tail.data(), tail.size());
    }
    if (!wave.finish() || (sink.failed() && write == nullptr))
        return kWriteFailed;
    return run < 0 ? run : 0;
}
