#include "document/DocumentWriter.h"

#include "FrameRender.h"
#include "document/FadeGain.h"
#include "document/SampleFileBuffer.h"
#include "document/SegmentCursor.h"
#include "document/WaveDocument.h"

#include "VxWaveCore/WaveFile.h"
#include "shell/DiskMargin.h"
#include "shell/WorkFileNames.h"
#include "shell/WorkFolder.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxInfoEntries = 5;
constexpr int kMaxPrivateEntries = 2;
// The dialog is served by the clock, not by a frame count: often enough for
// Cancel and painting to feel immediate, rarely enough to cost nothing. The
// clock itself is read only every so many frames.
constexpr std::chrono::milliseconds kPumpInterval{40};
constexpr std::int64_t kFramesPerClockRead = 256;
constexpr std::int64_t kProgressInterval = 2000;
// A run of stored frames spans up to this many progress steps: a few
// hundred KiB, so that it is one read and one write.
constexpr std::int64_t kStoredRunSteps = 64;

// Bytes for one run, kept for the whole save and grown without being
// cleared: every byte is written before it is read.
class RunBytes {
public:
    unsigned char* Room(std::size_t bytes)
    {
        if (bytes > size_) {
            bytes_ = std::make_unique_for_overwrite<unsigned char[]>(bytes);
            size_ = bytes;
        }
        return bytes_.get();
    }

private:
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t size_ = 0;
};

DocumentWriterHost& QuietHost()
{
    static DocumentWriterHost host;
    return host;
}

void DeletePeakFileOf(const char* path)
{
    char peak[MAX_PATH];
    if (MakePeakFilePath(peak, path))
        DeleteFileA(peak);
}

// Everything a write opens, undone on every way out.
class FlattenRun {
public:
    FlattenRun(const DocumentWriteSource& source, DocumentWriterHost& host, const char* path, bool showDialog)
        : source_(source), host_(host), path_(path), showDialog_(showDialog), left_(*source.document, 0),
          right_(*source.document, 1)
    {
    }

    int Write(std::int64_t from, std::int64_t to, double gain, double curve, bool fadeOut, int mode64, int startLevel,
              int endLevel, int showMessage);

private:
    int Abandon(int result)
    {
        left_.Close();
        right_.Close();
        if (created_)
            CloseOutputWaveFile(&writer_, nullptr, 0, nullptr, 0, nullptr);
        created_ = false;
        Finish();
        DeleteFileA(path_);
        return result;
    }
    void Finish()
    {
        host_.EndProgress();
        if (dialogShown_)
            host_.DestroyProgressDialog();
        dialogShown_ = false;
    }
    bool Cancelled() const { return source_.cancel != nullptr && source_.cancel->load() != 0; }
    // Serves the dialog when it is due; true once Cancel was pressed.
    bool PumpAndCancelled(std::int64_t frames);
    void NoteError(DWORD code) const
    {
        if (source_.writeError && code != 0)
            *source_.writeError = code;
    }
    std::int64_t SilentRun(std::int64_t remaining, std::int64_t untilProgress) const;
    void WriteZeroLevel(std::int64_t frames, int bits, int channels);
    std::int64_t StoredRun(std::int64_t remaining, std::int64_t untilProgress, int bits, int channels) const;
    void CopyStored(std::int64_t frames, int bits, int channels);

    const DocumentWriteSource& source_;
    DocumentWriterHost& host_;
    const char* path_;
    bool showDialog_;
    bool dialogShown_ = false;
    bool created_ = false;
    SegmentCursor left_;
    SegmentCursor right_;
    RunBytes leftStored_;
    RunBytes rightStored_;
    RunBytes runOut_;
    std::int64_t framesSinceClock_ = 0;
    std::chrono::steady_clock::time_point lastPump_{};
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer_;
    SampleFileBuffer out_;
};

bool FlattenRun::PumpAndCancelled(std::int64_t frames)
{
    framesSinceClock_ += frames;
    if (framesSinceClock_ >= kFramesPerClockRead) {
        framesSinceClock_ = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPump_ >= kPumpInterval) {
            lastPump_ = now;
            host_.PumpProgressDialog();
        }
    }
    // However the flag was set, the next frame sees it.
    return Cancelled();
}

// Frames from here on that are silence in every channel of the document.
std::int64_t FlattenRun::SilentRun(std::int64_t remaining, std::int64_t untilProgress) const
{
    std::int64_t run = std::min({left_.SilenceLeft(), remaining, untilProgress});
    if (source_.document->GetChannels() == 2 && right_.HasFrame())
        run = std::min(run, right_.SilenceLeft());
    return run;
}

// Frames from here on whose samples go out as their sources store them: a
// source in the document's depth (not 8 bits, whose storage is offset) in
// every channel. The output sample is then the segment's channel of the
// source frame (a mono source's only one), whatever the channel counts.
std::int64_t FlattenRun::StoredRun(std::int64_t remaining, std::int64_t untilProgress, int bits, int channels) const
{
    if (bits == 8 || left_.SourceBits() != bits)
        return 0;
    // The run ends on a progress step, as the others do.
    const std::int64_t longest = untilProgress + (kStoredRunSteps - 1) * kProgressInterval;
    std::int64_t run = std::min({left_.StoredFramesLeft(), remaining, longest});
    if (channels == 2) {
        if (!right_.HasFrame() || right_.SourceBits() != bits)
            return 0;
        run = std::min(run, right_.StoredFramesLeft());
    }
    return run;
}

namespace {

// Byte offset of the segment's channel in a source frame.
std::size_t StoredChannelOffset(const SegmentCursor& cursor)
{
    return cursor.SourceChannels() == 2 && cursor.SourceChannelIndex() != 0 ? cursor.SourceBits() / 8 : 0;
}

template <std::size_t SampleBytes>
void Interleave(unsigned char* out, const unsigned char* left, std::size_t leftStride, const unsigned char* right,
                std::size_t rightStride, std::int64_t frames)
{
    for (std::int64_t f = 0; f < frames; ++f) {
        std::memcpy(out, left, SampleBytes);
        out += SampleBytes;
        left += leftStride;
        if (right) {
            std::memcpy(out, right, SampleBytes);
            out += SampleBytes;
            right += rightStride;
        }
    }
}

// Both channels of 16-bit stereo sources: the left sample is the first half of
// a left frame and the right the second half of a right one, so each output
// frame is a blend of two 32-bit words, which the compiler runs wide instead
// of two 2-byte copies a frame.
void BlendStereo16(unsigned char* out, const unsigned char* left, const unsigned char* right, std::int64_t frames)
{
    // The mask of a word's first two bytes in memory.
    constexpr std::uint32_t first = std::endian::native == std::endian::little ? 0x0000FFFFu : 0xFFFF0000u;
    for (std::int64_t f = 0; f < frames; ++f) {
        std::uint32_t l = 0;
        std::uint32_t r = 0;
        std::memcpy(&l, left + 4 * f, 4);
        std::memcpy(&r, right + 4 * f, 4);
        const std::uint32_t frame = (l & first) | (r & ~first);
        std::memcpy(out + 4 * f, &frame, 4);
    }
}

} // namespace

void FlattenRun::CopyStored(std::int64_t frames, int bits, int channels)
{
    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    const auto count = static_cast<std::size_t>(frames);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels);
    const std::size_t leftStride = sampleBytes * static_cast<std::size_t>(left_.SourceChannels());
    const std::size_t leftOffset = StoredChannelOffset(left_);
    // Both channels from the same frames of one source: one read serves both.
    const bool shared = channels == 2 && right_.SharesSourceWith(left_);
    unsigned char* const leftBytes = leftStored_.Room(count * leftStride);
    left_.ReadStored(leftBytes, frames);
    const unsigned char* rightBytes = nullptr;
    const unsigned char* right = nullptr;
    std::size_t rightStride = 0;
    if (channels == 2) {
        rightStride = sampleBytes * static_cast<std::size_t>(right_.SourceChannels());
        const std::size_t rightOffset = StoredChannelOffset(right_);
        if (shared) {
            right_.SkipStored(frames);
            rightBytes = leftBytes;
        } else {
            unsigned char* const bytes = rightStored_.Room(count * rightStride);
            right_.ReadStored(bytes, frames);
            rightBytes = bytes;
        }
        right = rightBytes + rightOffset;
    }
    // The source's frames are the output's: a mono source of a mono
    // document, or a stereo source's own channels in order.
    if (leftOffset == 0 && leftStride == frameBytes && (channels == 1 || right == leftBytes + sampleBytes)) {
        out_.WriteThrough(&writer_, leftBytes, static_cast<std::int64_t>(count * frameBytes));
        return;
    }
    unsigned char* const out = runOut_.Room(count * frameBytes);
    const unsigned char* left = leftBytes + leftOffset;
    if (sampleBytes == 2 && right != nullptr && leftStride == 4 && rightStride == 4 && leftOffset == 0 &&
        right == rightBytes + 2) {
        BlendStereo16(out, leftBytes, rightBytes, frames);
    } else {
        switch (sampleBytes) {
        case 2:
            Interleave<2>(out, left, leftStride, right, rightStride, frames);
            break;
        case 3:
            Interleave<3>(out, left, leftStride, right, rightStride, frames);
            break;
        default:
            Interleave<4>(out, left, leftStride, right, rightStride, frames);
            break;
        }
    }
    out_.WriteThrough(&writer_, out, static_cast<std::int64_t>(count * frameBytes));
}

void FlattenRun::WriteZeroLevel(std::int64_t frames, int bits, int channels)
{
    unsigned char zeros[kSampleBlockBytes];
    std::memset(zeros, bits == 8 ? 128 : 0, sizeof zeros);
    std::int64_t bytes = frames * channels * bits / 8;
    while (bytes > 0) {
        const std::int64_t take = std::min<std::int64_t>(bytes, kSampleBlockBytes);
        out_.Write(&writer_, zeros, take);
        bytes -= take;
    }
    left_.SkipSilence(frames);
    if (channels == 2 && right_.HasFrame())
        right_.SkipSilence(frames);
}

int FlattenRun::Write(std::int64_t from, std::int64_t to, double gain, double curve, bool fadeOut, int mode64,
                      int startLevel, int endLevel, int showMessage)
{
    const WaveDocument& document = *source_.document;
    const int bits = document.GetBits();
    const int channels = document.GetChannels() == 2 ? 2 : 1;
    const std::int64_t count = to - from;

    if (source_.cancel)
        source_.cancel->store(0);
    DeletePeakFileOf(path_);

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = document.GetRate();
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;

    host_.BeginProgress(kSavingAudioFileMessageId, count / kProgressInterval);
    out_.Reset(0, TRUE);
    created_ = CreateOutputWaveFile(path_, &format, &writer_, source_.outputKind, mode64, source_.rf64 ? TRUE : FALSE,
                                    nullptr) == 1;
    if (!created_) {
        NoteError(GetLastError());
        Finish();
        return FLATTEN_FAILED;
    }
    const bool started = left_.Start(from, to) && (channels == 1 || right_.Start(from, to));
    if (!started || left_.SourceFailed() || right_.SourceFailed())
        return Abandon(FLATTEN_FAILED);

    if (showDialog_) {
        host_.ShowProgressDialog(showMessage ? kProcessingMessageId : 0);
        dialogShown_ = true;
    }
    // Without a gain the samples of a source in the document's depth go out
    // as they are stored, a run at a time.
    const bool asStored = curve == 0.0 && gain == 100.0;
    std::int64_t i = 0;
    while (i < count && left_.HasFrame()) {
        // Stretches of silence in every channel go out as whole runs of the
        // zero level, which no gain changes; a run stops at the next
        // progress step.
        const std::int64_t untilProgress = kProgressInterval - i % kProgressInterval;
        const std::int64_t run = SilentRun(count - i, untilProgress);
        const std::int64_t stored = run > 1 || !asStored ? 0 : StoredRun(count - i, untilProgress, bits, channels);
        const std::int64_t frames = run > 1 ? run : stored > 1 ? stored : 1;
        // The first frame serves the dialog at once, so it shows before the work.
        if (showDialog_ && PumpAndCancelled(i == 0 ? kFramesPerClockRead : frames))
            return Abandon(FLATTEN_CANCELLED);
        if (run > 1) {
            WriteZeroLevel(frames, bits, channels);
        } else if (stored > 1) {
            CopyStored(frames, bits, channels);
            if (left_.SourceFailed() || right_.SourceFailed())
                return Abandon(FLATTEN_FAILED);
        } else {
            const double frameGain = FadeGainPercent(i, count, curve, fadeOut, startLevel, endLevel, gain);
            WriteSample(out_, writer_, RenderSample(left_, frameGain, GainRounding::HalfAwayFromZero, bits, channels),
                        bits);
            if (channels == 2) {
                // A right list shorter than the range reads as silence.
                const int value = right_.HasFrame()
                                      ? RenderSample(right_, frameGain, GainRounding::HalfAwayFromZero, bits, channels)
                                      : (bits == 8 ? 128 : 0);
                WriteSample(out_, writer_, value, bits);
            }
            // A source that fails on the way makes the whole file unusable.
            if (left_.SourceFailed() || right_.SourceFailed())
                return Abandon(FLATTEN_FAILED);
        }
        if (i % kProgressInterval == 0)
            host_.SetProgressPos(i / kProgressInterval);
        i += frames;
    }
    // A Cancel pressed while the last run went out still cancels.
    if (Cancelled())
        return Abandon(FLATTEN_CANCELLED);
    left_.Close();
    right_.Close();
    out_.Flush(&writer_);

    QVTFILECHUNKINFO info[kMaxInfoEntries];
    QVTFILECHUNKINFO privateChunks[kMaxPrivateEntries];
    QVTFILECHUNKINFO acid{};
    int infoCount = 0;
    int privateCount = 0;
    std::vector<ChunkImage> images;
    images.reserve(kMaxInfoEntries + kMaxPrivateEntries + 1);
    // The marker chunk's version follows the layout the engine really wrote.
    const int written64 = (writer_.GetFileHandle() >> 32) & 1 ? 1 : 0;
    BuildInfoListEntries(source_, kMaxInfoEntries, info, &infoCount, kMaxPrivateEntries, privateChunks, &privateCount,
                         written64, &images);
    const bool hasAcid = BuildAcidChunkEntry(source_, &acid, &images) != 0;
    const bool closed =
        CloseOutputWaveFile(&writer_, info, infoCount, privateChunks, privateCount, hasAcid ? &acid : nullptr) != 0;
    created_ = false;
    Finish();
    if (out_.HasWriteError() || !closed) {
        NoteError(out_.HasWriteError() ? out_.WriteErrorCode() : GetLastError());
        DeleteFileA(path_);
        return FLATTEN_FAILED;
    }
    return FLATTEN_WRITTEN;
}

} // namespace

bool WorkDriveHasRoomFor(std::int64_t bytes)
{
    ULARGE_INTEGER freeToCaller{};
    if (!GetDiskFreeSpaceExA(AppWorkFolder().Path().c_str(), &freeToCaller, nullptr, nullptr))
        return false;
    return static_cast<double>(freeToCaller.QuadPart) - DiskMarginBytes() >= static_cast<double>(bytes);
}

bool DocumentWriterHost::CheckWorkSpaceForWrite(std::int64_t bytes)
{
    return WorkDriveHasRoomFor(bytes);
}

int FlattenDocumentToFile(const DocumentWriteSource& source, const char* path, std::int64_t from, std::int64_t to,
                          double gain, double curveExponent, int fadeOut, int mode64, int startLevel, int endLevel,
                          int showDialog, int showMessage)
{
    if (source.document == nullptr || path == nullptr || *path == '\0' || from < 0 || to <= from)
        return FLATTEN_FAILED;
    DocumentWriterHost& host = source.host ? *source.host : QuietHost();
    const WaveDocument& document = *source.document;
    const std::int64_t frameBytes = static_cast<std::int64_t>(document.GetChannels()) * document.GetBits() / 8;
    if (!host.CheckWorkSpaceForWrite(frameBytes * (to - from) + frameBytes * document.GetLength()))
        return FLATTEN_FAILED;
    auto run = std::make_unique<FlattenRun>(source, host, path, showDialog != 0);
    return run->Write(from, to, gain, curveExponent, fadeOut != 0, mode64, startLevel, endLevel, showMessage);
}
