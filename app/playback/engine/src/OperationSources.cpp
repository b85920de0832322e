// Reading one block of source bytes: document slots with overlays, a plain
// wave file, or a playlist of files with gaps.
#include "playback/WaveOperation.h"

#include "DocumentSource.h"
#include "playback/DsdBlockReader.h"
#include "SongSource.h"
#include "StreamSource.h"
#include "PlayRangeLock.h"

#include "document/WaveDocument.h"

#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/SampleMixCopy.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <new>
#include <cstring>

namespace {

int BytesPerSample(const WAVEFORMATEX& format)
{
    return format.wBitsPerSample / 8;
}

void FillSilenceBytes(char* destination, int bytes, int bits)
{
    std::memset(destination, bits == 8 ? 0x80 : 0, static_cast<std::size_t>(std::max(bytes, 0)));
}

} // namespace

std::int64_t CQVTNewImmWaveOperation::GetRangeEnd() const
{
    return rangeEnd_ == kOpenEnd ? sourceLength_ : std::min(rangeEnd_, sourceLength_);
}

void CQVTNewImmWaveOperation::SeekSourceToRangeStart()
{
    if (stream_) {
        stream_->SeekTo(rangeStart_);
        readPosition_ = rangeStart_;
        return;
    }
    if (!sourceFile_)
        return;
    const std::int64_t start = playlistItem_ ? std::min(playlistItemStart_, sourceLength_) : rangeStart_;
    const WAVEFORMATEX& format = playlistItem_ ? itemFormat_ : sourceFormat_;
    mmioSeek_D(sourceFile_, sourceDataOffset_ + start * format.nBlockAlign, SEEK_SET);
    readPosition_ = start;
}

void CQVTNewImmWaveOperation::CloseSourceFile()
{
    if (sourceFile_)
        mmioClose_D(sourceFile_, 0);
    sourceFile_ = 0;
    stream_.reset();
}

bool CQVTNewImmWaveOperation::OpenSourceFile(const char* path, bool playlistItem)
{
    CloseSourceFile();
    sourcePath_ = path ? path : "";
    if (sourcePath_.empty())
        return false;
    WAVEFORMATEX format{};
    std::int64_t length = 0;
    int status = 0;
    const std::int64_t start = playlistItem ? 0 : std::max<std::int64_t>(rangeStart_, 0);
    if (!movie_)
        sourceFile_ = wvOpenFileAndSeek_D(path, start, &format, &length, &sourceDataOffset_, 0, nullptr, nullptr,
                                          &sourceSampleCode_, &status);
    if (!sourceFile_ && !playlistItem)
        return OpenStreamSource(path, start);
    if (!sourceFile_ || format.nChannels == 0 || format.nBlockAlign == 0) {
        CloseSourceFile();
        return false;
    }
    sourceLength_ = length;
    if (playlistItem) {
        itemFormat_ = format;
        readPosition_ = 0;
    } else {
        sourceFormat_ = format;
        readPosition_ = start;
    }
    return true;
}

bool CQVTNewImmWaveOperation::OpenStreamSource(const char* path, std::int64_t start)
{
    auto stream = std::make_unique<StreamSource>();
    WAVEFORMATEX format{};
    if (!stream->Open(path, movie_, &format) || format.nChannels == 0) {
        CloseSourceFile();
        return false;
    }
    // Its length is known only once it has been decoded to its end.
    sourceFormat_ = format;
    sourceLength_ = 0x7FFFFFFF;
    sourceDataOffset_ = 0;
    sourceSampleCode_ = 0;
    stream->SeekTo(start);
    readPosition_ = start;
    stream_ = std::move(stream);
    return true;
}

bool CQVTNewImmWaveOperation::OpenSources()
{
    if (!document_)
        return true;
    const WaveDocument& document = *document_;
    const bool overlaid = overlay_ && (overlay_->lists[0] || overlay_->lists[1]);
    bool ok = slots_[0]->Open(document, document.GetList(0), 0, blockFrames_);
    const bool stereo = document.GetChannels() == 2;
    if (stereo) {
        ok = slots_[1]->Open(document, document.GetList(1), 0, blockFrames_) && ok;
        sharedReadHolder_ = std::make_unique<SharedSourceRead>();
        slots_[0]->ShareReads(sharedReadHolder_.get());
        slots_[1]->ShareReads(sharedReadHolder_.get());
    }
    if (overlaid) {
        // An empty overlay list reads the other one.
        const WaveSegment* first = overlay_->lists[0] ? overlay_->lists[0] : overlay_->lists[1];
        const WaveSegment* second = overlay_->lists[1] ? overlay_->lists[1] : overlay_->lists[0];
        ok = slots_[2]->Open(document, first, overlayOffset_, blockFrames_) && ok;
        if (stereo)
            ok = slots_[3]->Open(document, second, overlayOffset_, blockFrames_) && ok;
    }
    for (auto& slot : slots_) {
        if (!slot->IsActive())
            continue;
        slot->SetLoopCount(loopCount_);
        slot->SetContinuePastEnd(continuePastEnd_);
        slot->SetReverse(reverse_);
    }
    return ok;
}

bool CQVTNewImmWaveOperation::EnlargeSourceBlock(int frames)
{
    try {
        sourceBuffer_.assign(static_cast<std::size_t>(frames) * sourceFormat_.nBlockAlign + 32, 0);
        for (auto& buffer : channelBuffers_)
            buffer.assign(static_cast<std::size_t>(frames) * 4 + 32, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (auto& slot : slots_)
        if (slot->IsActive() && !slot->ReserveBlock(frames))
            return false;
    blockFrames_ = frames;
    sourceBlockBytes_ = frames * sourceFormat_.nBlockAlign;
    return true;
}

void CQVTNewImmWaveOperation::CloseSources()
{
    for (auto& slot : slots_)
        if (slot)
            slot->Close();
    if (song_)
        song_->Close();
}

int CQVTNewImmWaveOperation::MergeOverlay(char* buffer, int slotIndex, int gainChannel, int frames, int framesHeld)
{
    DocumentSourceSlot& slot = *slots_[slotIndex];
    if (!slot.IsActive())
        return framesHeld;
    std::vector<char>& own = channelBuffers_[slotIndex];
    const int got = slot.Read(own.data(), frames);
    if (got <= 0)
        return 0;
    const int bits = sourceFormat_.wBitsPerSample;
    const int bytesPerSample = bits / 8;
    const int held = std::max(got, framesHeld);
    if (framesHeld < held)
        FillSilenceBytes(buffer + framesHeld * bytesPerSample, (held - framesHeld) * bytesPerSample, bits);
    const int gain = static_cast<int>(overlayGains_[gainChannel] * 268435456.0f);
    FaderAndMergeMemory(bits, got, buffer, own.data(), gain, 1);
    return held;
}

int CQVTNewImmWaveOperation::ReadDocumentBlock(char* destination, int bytesWanted)
{
    const int bits = sourceFormat_.wBitsPerSample;
    const int bytesPerSample = BytesPerSample(sourceFormat_);
    int frames = bytesWanted / sourceFormat_.nBlockAlign;
    const bool overlaid = slots_[2]->IsActive() || slots_[3]->IsActive();
    CQVTAutoLock hold(&PlayRangeLock());
    if (sourceFormat_.nChannels == 1) {
        int got = slots_[0]->Read(destination, frames);
        if (overlaid) {
            const int preferred = overlayMixMode_ == 0 ? (slots_[2]->IsActive() ? 2 : 3)
                                                       : (slots_[3]->IsActive() ? 3 : 2);
            got = MergeOverlay(destination, preferred, preferred & 1, frames, got);
        }
        for (int i = 0; i < 4; ++i)
            sourceFailed_ = sourceFailed_ || slots_[i]->SourceFailed();
        return got * bytesPerSample;
    }
    // Runs that both channels take from one place of one stereo file come
    // as the file holds them; the rest channel by channel.
    int paired = 0;
    if (!overlaid) {
        for (int n; paired < frames && (n = slots_[0]->PairedFrames(*slots_[1], frames - paired)) > 0; paired += n)
            slots_[0]->ReadPaired(*slots_[1], reinterpret_cast<unsigned char*>(destination) +
                                                  static_cast<std::size_t>(paired) * sourceFormat_.nBlockAlign, n);
        if (paired == frames) {
            sourceFailed_ = sourceFailed_ || slots_[0]->SourceFailed() || slots_[1]->SourceFailed();
            return paired * sourceFormat_.nBlockAlign;
        }
    }
    destination += static_cast<std::size_t>(paired) * sourceFormat_.nBlockAlign;
    frames -= paired;
    char* left = channelBuffers_[0].data();
    char* right = channelBuffers_[1].data();
    int gotLeft = slots_[0]->Read(left, frames);
    int gotRight = slots_[1]->Read(right, frames);
    if (overlaid) {
        const bool both = slots_[2]->IsActive() && slots_[3]->IsActive();
        if (overlayMixMode_ == 0) {
            gotLeft = MergeOverlay(left, slots_[2]->IsActive() ? 2 : 3, 0, frames, gotLeft);
        } else if (overlayMixMode_ == 1) {
            gotRight = MergeOverlay(right, slots_[3]->IsActive() ? 3 : 2, 1, frames, gotRight);
        } else if (both) {
            gotLeft = MergeOverlay(left, 2, 0, frames, gotLeft);
            gotRight = MergeOverlay(right, 3, 1, frames, gotRight);
        } else {
            const int single = slots_[2]->IsActive() ? 2 : 3;
            // One overlay channel feeds both outputs: read it once.
            std::vector<char>& own = channelBuffers_[single];
            const int got = slots_[single]->Read(own.data(), frames);
            if (got <= 0) {
                gotLeft = gotRight = 0;
            } else {
                for (int c = 0; c < 2; ++c) {
                    char* target = c == 0 ? left : right;
                    int& held = c == 0 ? gotLeft : gotRight;
                    const int total = std::max(got, held);
                    if (held < total)
                        FillSilenceBytes(target + held * bytesPerSample, (total - held) * bytesPerSample, bits);
                    FaderAndMergeMemory(bits, got, target, own.data(),
                                        static_cast<int>(overlayGains_[c] * 268435456.0f), 1);
                    held = total;
                }
            }
        }
    }
    const int got = std::max(gotLeft, gotRight);
    if (gotLeft < got)
        FillSilenceBytes(left + gotLeft * bytesPerSample, (got - gotLeft) * bytesPerSample, bits);
    if (gotRight < got)
        FillSilenceBytes(right + gotRight * bytesPerSample, (got - gotRight) * bytesPerSample, bits);
    LDataRDataAndCopyMemory(bits, destination, left, right, got);
    for (int i = 0; i < 4; ++i)
        sourceFailed_ = sourceFailed_ || slots_[i]->SourceFailed();
    return (paired + got) * sourceFormat_.nBlockAlign;
}

int CQVTNewImmWaveOperation::ReadFileBlock(char* destination, int bytesWanted)
{
    const int align = sourceFormat_.nBlockAlign;
    CQVTAutoLock hold(&PlayRangeLock());
    if (sourceSeekPending_) {
        sourceSeekPending_ = false;
        SeekSourceToRangeStart();
    }
    int done = 0;
    while (done < bytesWanted) {
        const std::int64_t end = GetRangeEnd();
        if (readPosition_ < rangeStart_ || readPosition_ > end)
            SeekSourceToRangeStart();
        const int n = static_cast<int>(std::min<std::int64_t>((end - readPosition_) * align, bytesWanted - done));
        int got = 0;
        if (n > 0) {
            const std::int64_t read = stream_ ? stream_->Read(destination + done, n)
                                              : _wvRead_D(sourceFile_, sourceSampleCode_, nullptr, destination + done,
                                                          nullptr, n);
            got = static_cast<int>(std::max<std::int64_t>(read, 0)) / align * align;
        }
        done += got;
        readPosition_ += got / align;
        totalRead_ += got / align;
        if (got < n || done >= bytesWanted)
            break;
        // The range end: another pass unless the loop count is reached.
        ++loopsDone_;
        if ((loopCount_ != 0 && loopsDone_ >= loopCount_) || end <= rangeStart_)
            break;
        SeekSourceToRangeStart();
    }
    return done;
}

bool CQVTNewImmWaveOperation::AdvancePlaylist()
{
    if (inGap_) {
        inGap_ = false;
        if (playlistItem_ && OpenSourceFile(playlistItem_->path, true))
            return true;
        playlistItem_ = nullptr;
        return false;
    }
    playlistItem_ = playlistItem_ ? playlistItem_->next : nullptr;
    playlistItemStart_ = 0;
    if (!playlistItem_ && playlistRepeat_ && *playlistRepeat_)
        playlistItem_ = playlistHead_;
    if (notifyWindow_ && IsWindow(notifyWindow_))
        PostMessage(notifyWindow_, kWaveOperationEndMessage, kPlaylistTrackChange, static_cast<LPARAM>(serial_));
    CloseSourceFile();
    inGap_ = playlistItem_ != nullptr;
    readPosition_ = 0;
    return playlistItem_ != nullptr;
}

void CQVTNewImmWaveOperation::NoteTrackStart(std::int64_t frame)
{
    const int size = static_cast<int>(trackStarts_.size());
    trackWrite_ = (trackWrite_ + 1) % size;
    // The end mark first: a reader must never see an old entry after the new one.
    std::atomic_ref<std::int64_t>(trackStarts_[static_cast<std::size_t>((trackWrite_ + 1) % size)])
        .store(kOpenEnd, std::memory_order_release);
    std::atomic_ref<std::int64_t>(trackStarts_[static_cast<std::size_t>(trackWrite_)])
        .store(frame, std::memory_order_release);
}

int CQVTNewImmWaveOperation::ReadPlaylistBlock(char* destination, int bytesWanted)
{
    const int align = sourceFormat_.nBlockAlign;
    int done = 0;
    while (playlistItem_ && done < bytesWanted) {
        int step = 0;
        bool atEnd = false;
        if (inGap_) {
            const std::int64_t gapFrames =
                static_cast<std::int64_t>(playlistItem_->gapMs) * sourceFormat_.nSamplesPerSec / 1000;
            const int n = static_cast<int>(std::min<std::int64_t>((gapFrames - readPosition_) * align, bytesWanted - done));
            FillSilenceBytes(destination + done, n, sourceFormat_.wBitsPerSample);
            readPosition_ += n / align;
            step = n;
            atEnd = readPosition_ >= gapFrames;
        } else {
            const int itemAlign = itemFormat_.nBlockAlign;
            const std::int64_t framesLeft = sourceLength_ - readPosition_;
            const int frames = static_cast<int>(std::min<std::int64_t>(framesLeft, (bytesWanted - done) / align));
            int got = 0;
            if (frames > 0) {
                const bool same = itemFormat_.nChannels == sourceFormat_.nChannels &&
                                  itemFormat_.wBitsPerSample == sourceFormat_.wBitsPerSample;
                char* raw = same ? destination + done : itemBuffer_.data();
                if (!same && static_cast<int>(itemBuffer_.size()) < frames * itemAlign)
                    itemBuffer_.resize(static_cast<std::size_t>(frames) * itemAlign);
                raw = same ? destination + done : itemBuffer_.data();
                const std::int64_t read =
                    _wvRead_D(sourceFile_, sourceSampleCode_, nullptr, raw, nullptr, static_cast<std::int64_t>(frames) * itemAlign);
                got = static_cast<int>(std::max<std::int64_t>(read, 0) / itemAlign);
                if (!same)
                    ChangeBitSizeAndChannels(reinterpret_cast<unsigned char*>(destination + done), sourceFormat_.nChannels,
                                             sourceFormat_.wBitsPerSample, 0, reinterpret_cast<unsigned char*>(raw),
                                             itemFormat_.nChannels, itemFormat_.wBitsPerSample, 0, got);
            }
            readPosition_ += got;
            step = got * align;
            atEnd = got < frames || readPosition_ >= sourceLength_;
        }
        done += step;
        totalRead_ += step / align;
        if (atEnd) {
            AdvancePlaylist();
            NoteTrackStart(totalRead_);
        } else if (step == 0) {
            break;
        }
    }
    if (!playlistItem_ && done < bytesWanted && done == 0)
        FillSilenceBytes(destination, bytesWanted, sourceFormat_.wBitsPerSample);
    return done;
}

int CQVTNewImmWaveOperation::ReadSourceBlock(char* destination, int bytesWanted, bool* sourceOk)
{
    *sourceOk = true;
    if (song_) {
        const int got = song_->Read(destination, bytesWanted);
        *sourceOk = song_->LastRenderGaveData();
        return got;
    }
    if (document_)
        return ReadDocumentBlock(destination, bytesWanted);
    if (playlistHead_)
        return ReadPlaylistBlock(destination, bytesWanted);
    if (sourceFile_ || stream_)
        return ReadFileBlock(destination, bytesWanted);
    return 0;
}

int CQVTNewImmWaveOperation::ReadDsdBlock(unsigned char* left, unsigned char* right, int bytesPerChannel)
{
    if (!dsdBlocks_ || !left || !right || bytesPerChannel <= 0)
        return 0;
    CQVTAutoLock hold(&PlayRangeLock());
    return dsdBlocks_->Read(left, right, bytesPerChannel);
}
