// Mixing files: one source into an existing file, or two sources into a new
// one. Sources are read as 32-bit integer frames at the output's rate; the
// destination adds them sample by sample with saturation.
#include <algorithm>
#include <cstring>
#include <vector>

#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/WaveDestination.h"
#include "VxWaveCore/WaveFile.h"
#include "VxWaveCore/WaveSource.h"

namespace {

constexpr WORD kWorkBits = 32;

// The blocks of a source, taken in parts of any size.
class SourceQueue {
public:
    explicit SourceQueue(CQVTWaveSource& source, int frameBytes) : source_(source), frameBytes_(frameBytes) {}

    // Reads the next block once the current one is used up; false when the read fails.
    bool Fill()
    {
        if (ended_ || offset_ < bytes_)
            return true;
        char* block = nullptr;
        int bytes = 0;
        if (!source_.ReadAndConvert(&block, &bytes, nullptr))
            return false;
        block_ = block;
        bytes_ = block ? bytes / frameBytes_ * frameBytes_ : 0;
        offset_ = 0;
        ended_ = bytes_ == 0;
        return true;
    }

    bool Ended() const { return ended_; }
    int Frames() const { return (bytes_ - offset_) / frameBytes_; }
    const char* Data() const { return block_ + offset_; }
    void Consume(int frames) { offset_ += frames * frameBytes_; }

private:
    CQVTWaveSource& source_;
    const int frameBytes_;
    char* block_ = nullptr;
    int bytes_ = 0;
    int offset_ = 0;
    bool ended_ = false;
};

class MergeIntoFile {
public:
    MergeIntoFile(CQVTWaveDestination& output, int frameBytes, int fileFrameBytes, int blockFrames)
        : output_(output), frameBytes_(frameBytes), fileFrameBytes_(fileFrameBytes), blockFrames_(blockFrames),
          existing_(static_cast<std::size_t>(blockFrames) * frameBytes)
    {
    }

    // Mixes frames into what the file holds at the position and writes the
    // rest where its data has ended.
    bool Put(const char* block, int frames)
    {
        while (frames > 0) {
            const int wanted = std::min(frames, blockFrames_);
            int got = 0;
            if (!ended_) {
                char* read = nullptr;
                int bytes = 0;
                if (!output_.ReadAndConvert(&read, wanted, &bytes))
                    return false;
                got = bytes / frameBytes_;
                ended_ = got == 0;
                if (got > 0) {
                    std::memcpy(existing_.data(), read, static_cast<std::size_t>(got) * frameBytes_);
                    const std::int64_t back = -static_cast<std::int64_t>(got) * fileFrameBytes_;
                    if (mmioSeek_D(output_.GetMmioHandle(), back, SEEK_CUR_MMIO) < 0)
                        return false;
                }
            }
            const int bytes = (ended_ ? frames : got) * frameBytes_;
            const bool written = ended_ ? output_.ConvertAndWrite(block, bytes)
                                        : output_.MergeConvertAndWrite(block, existing_.data(), bytes);
            if (!written)
                return false;
            block += bytes;
            frames -= bytes / frameBytes_;
        }
        return true;
    }

private:
    CQVTWaveDestination& output_;
    const int frameBytes_;
    const int fileFrameBytes_;
    const int blockFrames_;
    std::vector<char> existing_;
    bool ended_ = false;
};

void Report(WVMERGEPROGRESS progress, std::int64_t frames)
{
    if (progress)
        progress(frames);
}

// Both objects are closed whatever happened; the result says whether all went well.
int Finish(bool done, CQVTWaveSource* sources, int sourceCount, CQVTWaveDestination& output,
           std::int64_t* framesOut)
{
    if (done && framesOut)
        *framesOut = output.GetMaxSample();
    for (int i = 0; i < sourceCount; ++i)
        sources[i].Close();
    const bool closed = output.Close() != 0;
    return done && closed ? 1 : 0;
}

} // namespace

int wvMerge(const char* outputPath, std::int64_t* framesOut, const char* sourcePath, std::int64_t sourceStart,
            std::int64_t sourceEnd, std::int64_t outputStart)
{
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    if (GetWaveAttr_D(outputPath, &rate, &channels, &bits, nullptr, nullptr, nullptr, nullptr) != WAVEEDOPEN_OK ||
        rate == 0)
        return 0;
    CQVTWaveSource source;
    CQVTWaveDestination output;
    if (!source.Open(sourcePath, rate, channels, kWorkBits, sourceStart, sourceEnd))
        return 0;
    if (!output.Open(outputPath, nullptr, rate, channels, kWorkBits, 0, outputStart)) {
        source.Close();
        return 0;
    }
    const int frameBytes = kWorkBits / 8 * channels;
    SourceQueue queue(source, frameBytes);
    MergeIntoFile merge(output, frameBytes, bits / 8 * channels, static_cast<int>(rate));
    bool done = true;
    while (done && (done = queue.Fill()) && !queue.Ended()) {
        done = merge.Put(queue.Data(), queue.Frames());
        queue.Consume(queue.Frames());
    }
    return Finish(done, &source, 1, output, framesOut);
}

int wvMerge(const char* outputPath, const WAVEFORMATEX* format, std::int64_t* framesOut, const char* firstPath,
            std::int64_t firstStart, std::int64_t firstEnd, const char* secondPath, std::int64_t secondStart,
            std::int64_t secondEnd, std::int64_t mixStart, WVMERGEPROGRESS progress)
{
    if (!format || format->nSamplesPerSec == 0)
        return 0;
    constexpr WORD kChannels = 2;
    constexpr int kFrameBytes = kWorkBits / 8 * kChannels;
    const DWORD rate = format->nSamplesPerSec;
    CQVTWaveSource sources[2];
    CQVTWaveDestination output;
    if (!sources[0].Open(firstPath, rate, kChannels, kWorkBits, firstStart, firstEnd) ||
        !sources[1].Open(secondPath, rate, kChannels, kWorkBits, secondStart, secondEnd) ||
        !output.Open(outputPath, format, rate, kChannels, kWorkBits, 1, 0)) {
        sources[0].Close();
        sources[1].Close();
        return 0;
    }
    SourceQueue first(sources[0], kFrameBytes);
    SourceQueue second(sources[1], kFrameBytes);
    std::int64_t written = 0;
    bool done = true;

    // The first source alone up to the mix start, silence where it is shorter.
    const std::vector<char> silence(static_cast<std::size_t>(rate) * kFrameBytes, 0);
    while (done && written < mixStart) {
        done = first.Fill();
        const bool alone = done && !first.Ended();
        const std::int64_t room = std::min<std::int64_t>(mixStart - written, alone ? first.Frames() : rate);
        const int frames = static_cast<int>(room);
        done = done && output.ConvertAndWrite(alone ? first.Data() : silence.data(), frames * kFrameBytes);
        if (alone)
            first.Consume(frames);
        written += frames;
        Report(progress, written);
    }

    // Both where they overlap, then whichever runs longer.
    while (done && (done = first.Fill() && second.Fill()) && !(first.Ended() && second.Ended())) {
        int frames = 0;
        if (!first.Ended() && !second.Ended()) {
            frames = std::min(first.Frames(), second.Frames());
            done = output.MergeConvertAndWrite(first.Data(), second.Data(), frames * kFrameBytes);
            first.Consume(frames);
            second.Consume(frames);
        } else {
            SourceQueue& rest = first.Ended() ? second : first;
            frames = rest.Frames();
            done = output.ConvertAndWrite(rest.Data(), frames * kFrameBytes);
            rest.Consume(frames);
        }
        written += frames;
        Report(progress, written);
    }
    return Finish(done, sources, 2, output, framesOut);
}
