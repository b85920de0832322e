#include "document/PeakCache.h"

#include "resource_peaks.h"

#include "playback/AudioFileMemoryCache.h"
#include "shell/WorkFileNames.h"
#include "VxWaveCore/RecordingBuffer.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "winui/WinUser.h"

#include <algorithm>
#include <cstring>

namespace {

// Peak files below this stay in memory after a build.
constexpr std::int64_t kKeepInMemoryBelow = 0x100000;
constexpr std::int64_t kLoadPiece = 8192;
constexpr std::int64_t kSamplePieceFrames = 4096;

bool GetLastWriteTime(LPCSTR path, FILETIME* time)
{
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return false;
    const bool ok = GetFileTime(file, nullptr, nullptr, time) != FALSE;
    CloseHandle(file);
    return ok;
}

std::uint32_t U32At(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool SameTime(const std::uint8_t* stored, const FILETIME& time)
{
    return U32At(stored) == time.dwLowDateTime && U32At(stored + 4) == time.dwHighDateTime;
}

// Drives the progress display and tells the owner when a build starts.
class BuildProgress final : public PeakBuildProgress {
public:
    BuildProgress(HWND owner, PeakProgressDisplay* display) : owner_(owner), display_(display) {}
    void Begin(std::int64_t total) override
    {
        if (display_)
            display_->Begin(owner_, IDS_PEAK_BUILDING_TEXT, total);
    }
    void Step(std::int64_t done) override
    {
        if (done == 1 && owner_)
            ::PostMessage(owner_, WM_QA_PEAKS_PROGRESS, 0, 0);
        if (display_)
            display_->SetPos(done);
    }
    void End() override
    {
        if (display_)
            display_->End();
    }

private:
    HWND owner_;
    PeakProgressDisplay* display_;
};

void Combine(int* max, int* min, int valueMax, int valueMin)
{
    *max = std::max(*max, valueMax);
    *min = std::min(*min, valueMin);
}

// The application's memory cache (user-interface thread only).
bool LookupAppMemoryCache(const char* path, AudioMemoryImage* image)
{
    const CAudioFileMemoryCache* cache = AppAudioFileMemoryCache();
    const void* data = nullptr;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    if (!cache || !cache->Lookup(path, nullptr, &data, &format, &frames) || !data)
        return false;
    image->data = static_cast<const std::uint8_t*>(data);
    image->format = format;
    image->frames = frames;
    image->size = frames * format.nBlockAlign;
    return true;
}

} // namespace

// Holds the one build of a peak file that may run at a time.
class PeakCache::BuildLock {
public:
    BuildLock(PeakCache& cache, const std::string& peakPath)
        : cache_(cache), peakPath_(peakPath), mutex_(cache.PathMutex(peakPath))
    {
        mutex_->lock();
    }
    ~BuildLock()
    {
        mutex_->unlock();
        cache_.ReleasePathMutex(peakPath_, mutex_);
    }
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;

private:
    PeakCache& cache_;
    std::string peakPath_;
    std::shared_ptr<std::mutex> mutex_;
};

PeakCache*& AppPeakCache()
{
    static PeakCache* cache = nullptr;
    return cache;
}

PeakCache::PeakCache(HWND owner) : owner_(owner), lookup_(&LookupAppMemoryCache) {}

PeakCache::~PeakCache()
{
    CloseReader();
}

std::shared_ptr<std::mutex> PeakCache::PathMutex(const std::string& peakPath)
{
    std::lock_guard<std::mutex> hold(buildLocksLock_);
    std::shared_ptr<std::mutex>& slot = buildLocks_[peakPath];
    if (!slot)
        slot = std::make_shared<std::mutex>();
    return slot;
}

void PeakCache::ReleasePathMutex(const std::string& peakPath, std::shared_ptr<std::mutex>& mutex)
{
    std::lock_guard<std::mutex> hold(buildLocksLock_);
    mutex.reset();
    auto it = buildLocks_.find(peakPath);
    if (it != buildLocks_.end() && it->second.use_count() == 1)
        buildLocks_.erase(it);
}

std::shared_ptr<const PeakImage> PeakCache::FindLoaded(LPCSTR peakPath)
{
    std::lock_guard<std::mutex> hold(listLock_);
    for (const Loaded& node : loaded_)
        if (node.peakPath == peakPath)
            return node.image;
    return nullptr;
}

void PeakCache::ReplaceLoaded(const std::string& peakPath, std::shared_ptr<const PeakImage> image)
{
    std::lock_guard<std::mutex> hold(listLock_);
    loaded_.remove_if([&](const Loaded& node) { return node.peakPath == peakPath; });
    loaded_.push_back({peakPath, std::move(image)});
}

void PeakCache::RemoveLoaded(const std::string& peakPath)
{
    std::lock_guard<std::mutex> hold(listLock_);
    loaded_.remove_if([&](const Loaded& node) { return node.peakPath == peakPath; });
}

void PeakCache::FreeLoadedPeakFiles()
{
    std::lock_guard<std::mutex> hold(listLock_);
    loaded_.clear();
}

bool PeakCache::LoadPeakFileImage(const std::string& peakPath, std::shared_ptr<const PeakImage>* image)
{
    HANDLE file = CreateFileA(peakPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || !file)
        return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0;
    auto bytes = std::make_shared<PeakImage>();
    if (ok) {
        try {
            bytes->resize(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    const bool show = ok && progress_ && owner_ && size.QuadPart > kLoadPiece;
    if (show)
        progress_->Begin(owner_, IDS_PEAK_LOADING_TEXT, (size.QuadPart + kLoadPiece - 1) / kLoadPiece);
    std::int64_t done = 0;
    for (std::int64_t piece = 0; ok && done < size.QuadPart; ++piece) {
        const DWORD want = static_cast<DWORD>(std::min(kLoadPiece, size.QuadPart - done));
        DWORD got = 0;
        ok = ReadFile(file, bytes->data() + done, want, &got, nullptr) && got == want;
        done += got;
        if (show)
            progress_->SetPos(piece + 1);
    }
    if (show)
        progress_->End();
    CloseHandle(file);
    if (ok)
        *image = std::move(bytes);
    return ok;
}

int PeakCache::ValidatePeakFile(LPCSTR source, BOOL registerFile)
{
    if (!source || !*source)
        return 1;
    FILETIME time{};
    if (!GetLastWriteTime(source, &time))
        return 0;
    char peakPath[MAX_PATH];
    if (!MakePeakFilePath(peakPath, source))
        return 0;
    BuildLock building(*this, peakPath);

    std::uint8_t head[kPeakLevelCountOffset];
    {
        PeakDiskSource file;
        if (!file.Open(peakPath) || !file.ReadAt(0, head, sizeof(head)) ||
            std::memcmp(head, kPeakFileMagic, kPeakMagicSize) != 0)
            return 0; // a foreign or short file stays until a build replaces it
    }
    if (!SameTime(head + kPeakTimeLowOffset, time)) {
        DeleteFileA(peakPath);
        RemoveLoaded(peakPath);
        return 0;
    }
    if (!registerFile)
        return 1;
    if (auto held = FindLoaded(peakPath); held && held->size() >= sizeof(head) &&
                                          SameTime(held->data() + kPeakTimeLowOffset, time))
        return 1;
    RemoveLoaded(peakPath);
    std::shared_ptr<const PeakImage> image;
    if (!LoadPeakFileImage(peakPath, &image))
        return 0;
    ReplaceLoaded(peakPath, std::move(image));
    return 1;
}

int PeakCache::BuildPeakFile(LPCSTR source, PeakBuildClient* frame, BOOL showProgress)
{
    return Build(source, frame, showProgress, false);
}

int PeakCache::BuildPeakFileFromDisk(LPCSTR source, PeakBuildClient* frame, BOOL showProgress)
{
    return Build(source, frame, showProgress, true);
}

int PeakCache::Build(LPCSTR source, PeakBuildClient* frame, BOOL showProgress, bool fromDisk)
{
    if (!source || !*source) {
        if (frame)
            frame->PeaksNotBuilt();
        return 0;
    }
    PeakSourceInfo info;
    char peakPath[MAX_PATH];
    if (!GetLastWriteTime(source, &info.lastWrite) || !MakePeakFilePath(peakPath, source))
        return 0;

    AudioMemoryImage image;
    if (!fromDisk && lookup_ && lookup_(source, &image) && image.data) {
        info.frames = image.frames;
        info.channels = image.format.nChannels;
        info.bits = image.format.wBitsPerSample;
        std::int64_t position = 0;
        const PeakSampleRead read = [&](void* buffer, std::int64_t bytes) {
            const std::int64_t n = std::max<std::int64_t>(0, std::min(bytes, image.size - position));
            std::memcpy(buffer, image.data + position, static_cast<std::size_t>(n));
            position += n;
            return n;
        };
        return BuildFrom(peakPath, info, read, showProgress);
    }

    WAVEFORMATEX format{};
    std::int64_t dataPosition = 0;
    DWORD sampleCode = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(source, 0, &format, &info.frames, &dataPosition, 0, nullptr, nullptr,
                                             &sampleCode, nullptr);
    if (!file)
        return 0;
    mmioSeek_D(file, dataPosition, 0);
    info.channels = format.nChannels;
    info.bits = format.wBitsPerSample;
    const PeakSampleRead read = [&](void* buffer, std::int64_t bytes) {
        int widened = 0;
        return _wvRead_D(file, sampleCode, nullptr, buffer, &widened, bytes);
    };
    const int result = BuildFrom(peakPath, info, read, showProgress);
    mmioClose_D(file, 0);
    return result;
}

int PeakCache::BuildFrom(const std::string& peakPath, const PeakSourceInfo& info, const PeakSampleRead& read,
                         BOOL showProgress)
{
    BuildLock building(*this, peakPath);
    BuildProgress progress(owner_, showProgress && owner_ ? progress_ : nullptr);
    if (!WritePeakFile(peakPath.c_str(), info, read, &progress)) {
        RemoveLoaded(peakPath);
        return 0;
    }
    // The old image no longer matches the file on disk.
    RemoveLoaded(peakPath);
    std::shared_ptr<const PeakImage> image;
    if (PeakFileSize(info.frames, info.channels) < kKeepInMemoryBelow && LoadPeakFileImage(peakPath, &image))
        ReplaceLoaded(peakPath, std::move(image));
    return 1;
}

int PeakCache::OpenReader(LPCSTR source, std::int64_t framesPerColumn, std::int64_t firstFrame)
{
    CloseReader();
    char peakPath[MAX_PATH];
    if (source && *source && MakePeakFilePath(peakPath, source)) {
        std::unique_ptr<PeakByteSource> bytes;
        if (auto image = FindLoaded(peakPath)) {
            bytes = std::make_unique<PeakMemorySource>(std::move(image));
        } else {
            auto disk = std::make_unique<PeakDiskSource>();
            if (disk->Open(peakPath))
                bytes = std::move(disk);
        }
        PeakFileHeader header;
        if (bytes && ReadPeakFileHeader(*bytes, &header) && framesPerColumn >= header.smallestBlock) {
            peakSource_ = std::move(bytes);
            columns_.Begin(peakSource_.get(), header, framesPerColumn, firstFrame);
            onPeaks_ = true;
            return 2;
        }
    }
    return OpenSampleReader(source, framesPerColumn, firstFrame);
}

void PeakCache::ReadNextPeak(int* maxLeft, int* minLeft, int* maxRight, int* minRight)
{
    if (onPeaks_) {
        columns_.Next(maxLeft, minLeft, maxRight, minRight);
        return;
    }
    if (sampleReady_) {
        ReadSamplePeak(maxLeft, minLeft, maxRight, minRight, FALSE);
        return;
    }
    *maxLeft = *minLeft = *maxRight = *minRight = 0;
}

void PeakCache::CloseReader()
{
    peakSource_.reset();
    onPeaks_ = false;
    CloseSampleReader();
}

int PeakCache::OpenSampleReader(LPCSTR source, std::int64_t framesPerCall, std::int64_t firstFrame)
{
    CloseSampleReader();
    if (!source || !*source)
        return 0;
    const std::int64_t first = std::max<std::int64_t>(0, firstFrame);
    WAVEFORMATEX format{};
    if (lookup_ && lookup_(source, &sampleImage_) && sampleImage_.data) {
        fromImage_ = true;
        format = sampleImage_.format;
        sampleFrames_ = sampleImage_.frames;
    } else {
        sampleImage_ = {};
        std::int64_t dataPosition = 0;
        sampleFile_ = wvOpenFileAndSeek_D(source, 0, &format, &sampleFrames_, &dataPosition, 0, nullptr, nullptr,
                                          &sampleCode_, nullptr);
        if (!sampleFile_)
            return 0;
    }
    sampleChannels_ = format.nChannels;
    sampleBits_ = format.wBitsPerSample;
    bytesPerFrame_ = std::int64_t{sampleChannels_} * ((sampleBits_ + 7) / 8);
    if (bytesPerFrame_ <= 0) {
        CloseSampleReader();
        return 0;
    }
    if (!fromImage_ && first > 0 && first < sampleFrames_)
        mmioSeek_D(sampleFile_, first * bytesPerFrame_, 1);
    framesPerCall_ = framesPerCall;
    samplePosition_ = std::min(first, sampleFrames_);
    sampleBuffer_.resize(static_cast<std::size_t>(kSamplePieceFrames * bytesPerFrame_));
    bufferedFrames_ = bufferedUsed_ = 0;
    sampleReady_ = true;
    return 2;
}

// The frames at the reading position, at most n: straight from the memory
// image, else from the block read ahead from the file, refilled when used
// up (one read for many columns at the fine zooms).
const std::uint8_t* PeakCache::NextSampleFrames(std::int64_t n, std::int64_t* got)
{
    *got = 0;
    n = std::min(n, sampleFrames_ - samplePosition_);
    if (n <= 0)
        return nullptr;
    if (fromImage_) {
        const std::int64_t at = samplePosition_ * bytesPerFrame_;
        *got = std::max<std::int64_t>(0, std::min(n, (sampleImage_.size - at) / bytesPerFrame_));
        return sampleImage_.data + at;
    }
    if (bufferedUsed_ == bufferedFrames_) {
        const std::int64_t want = std::min(kSamplePieceFrames, sampleFrames_ - samplePosition_);
        int widened = 0;
        bufferedFrames_ = std::max<std::int64_t>(
            0, _wvRead_D(sampleFile_, sampleCode_, nullptr, sampleBuffer_.data(), &widened, want * bytesPerFrame_) /
                   bytesPerFrame_);
        bufferedUsed_ = 0;
    }
    *got = std::min(n, bufferedFrames_ - bufferedUsed_);
    const std::uint8_t* frames = sampleBuffer_.data() + bufferedUsed_ * bytesPerFrame_;
    bufferedUsed_ += *got;
    return frames;
}

void PeakCache::ReadSamplePeak(int* maxLeft, int* minLeft, int* maxRight, int* minRight, BOOL progress)
{
    *maxLeft = *minLeft = *maxRight = *minRight = 0;
    if (!sampleReady_)
        return;
    const bool show = progress && progress_;
    if (show)
        progress_->SetTotal(framesPerCall_ * bytesPerFrame_);
    PeakPair left = kEmptyPeakPair;
    PeakPair right = kEmptyPeakPair;
    bool any = false;
    for (std::int64_t remaining = framesPerCall_; remaining > 0;) {
        std::int64_t got = 0;
        const std::uint8_t* piece = NextSampleFrames(std::min(remaining, kSamplePieceFrames), &got);
        if (got <= 0)
            break;
        ScanSampleMinMax(piece, got, sampleChannels_, sampleBits_, &left, &right);
        any = true;
        samplePosition_ += got;
        remaining -= got;
        if (show)
            progress_->SetPos(samplePosition_ * bytesPerFrame_);
    }
    if (!any)
        return;
    if (sampleChannels_ != 2)
        right = left;
    *maxLeft = left.max;
    *minLeft = left.min;
    *maxRight = right.max;
    *minRight = right.min;
}

void PeakCache::CloseSampleReader()
{
    if (sampleFile_ && !fromImage_)
        mmioClose_D(sampleFile_, 0);
    sampleFile_ = 0;
    fromImage_ = false;
    sampleImage_ = {};
    sampleReady_ = false;
}

void PeakCache::AddRecordedBlock(CQVTAudioMemoryBufferManager* buffer, int frames)
{
    if (!buffer || frames <= 0)
        return;
    std::int64_t from = 0;
    int channels = 0;
    int bits = 0;
    {
        std::lock_guard<std::mutex> hold(recordLock_);
        if (framesTaken_ == 0) {
            const WAVEFORMATEX& format = buffer->m_bDSD ? buffer->m_wfxPreview : *buffer->GetWaveFormatPtr();
            recordChannels_ = format.nChannels;
            recordBits_ = format.wBitsPerSample;
            recorded_.clear();
            recording_ = buffer;
        }
        from = framesTaken_;
        channels = recordChannels_;
        bits = recordBits_;
    }
    const std::int64_t bytesPerFrame = std::int64_t{channels} * ((bits + 7) / 8);
    if (bytesPerFrame <= 0)
        return;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(frames * bytesPerFrame));
    buffer->GetSampleData_Begin(from);
    const int got = std::max(0, buffer->GetSampleData(samples.data(), frames));
    buffer->GetSampleData_End();

    std::vector<RecordedPeak> peaks;
    for (int at = 0; at < got; at += kPeakSmallestBlock) {
        PeakPair left = kEmptyPeakPair;
        PeakPair right = kEmptyPeakPair;
        ScanSampleMinMax(samples.data() + at * bytesPerFrame, std::min(kPeakSmallestBlock, got - at), channels, bits,
                         &left, &right);
        if (channels != 2)
            right = left;
        peaks.push_back({left.max, left.min, right.max, right.min});
    }
    std::lock_guard<std::mutex> hold(recordLock_);
    recorded_.insert(recorded_.end(), peaks.begin(), peaks.end());
    framesTaken_ += frames;
}

std::vector<RecordedPeak> PeakCache::RecordedPeaks()
{
    std::lock_guard<std::mutex> hold(recordLock_);
    return recorded_;
}

int PeakCache::GetPeakRange(std::int64_t firstFrame, int frameCount, int* maxLeft, int* minLeft, int* maxRight,
                            int* minRight)
{
    *maxLeft = *minLeft = *maxRight = *minRight = 0;
    if (firstFrame < 0 || frameCount <= 0)
        return 0;
    // The range starts from its first value, so a range of positive samples
    // keeps its true minimum (and one of negative samples its maximum).
    int lhi = -32768, llo = 32767, rhi = -32768, rlo = 32767;
    CQVTAudioMemoryBufferManager* buffer = nullptr;
    int channels = 0, bits = 0;
    {
        std::lock_guard<std::mutex> hold(recordLock_);
        buffer = recording_;
        channels = recordChannels_;
        bits = recordBits_;
        if (frameCount >= kPeakSmallestBlock || !buffer) {
            const std::size_t index = static_cast<std::size_t>(firstFrame / kPeakSmallestBlock);
            if (index >= recorded_.size())
                return 0;
            const std::size_t last =
                std::min(recorded_.size(), index + std::max<std::size_t>(1, frameCount / kPeakSmallestBlock));
            for (std::size_t i = index; i < last; ++i) {
                Combine(&lhi, &llo, recorded_[i].maxLeft, recorded_[i].minLeft);
                Combine(&rhi, &rlo, recorded_[i].maxRight, recorded_[i].minRight);
            }
            *maxLeft = lhi;
            *minLeft = llo;
            *maxRight = rhi;
            *minRight = rlo;
            return 1;
        }
    }
    if (buffer->m_bDSD)
        return 0;
    const std::int64_t bytesPerFrame = std::int64_t{channels} * ((bits + 7) / 8);
    if (bytesPerFrame <= 0)
        return 0;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(frameCount * bytesPerFrame));
    buffer->GetSampleData_Begin(firstFrame);
    const int got = buffer->GetSampleData(samples.data(), frameCount);
    buffer->GetSampleData_End();
    if (got <= 0)
        return 0;
    PeakPair left = kEmptyPeakPair;
    PeakPair right = kEmptyPeakPair;
    ScanSampleMinMax(samples.data(), got, channels, bits, &left, &right);
    if (channels != 2)
        right = left;
    *maxLeft = left.max;
    *minLeft = left.min;
    *maxRight = right.max;
    *minRight = right.min;
    return 1;
}

std::int64_t PeakCache::GetCoveredFrames()
{
    std::lock_guard<std::mutex> hold(recordLock_);
    return static_cast<std::int64_t>(recorded_.size()) * kPeakSmallestBlock;
}

void PeakCache::ResetRecordedPeaks()
{
    std::lock_guard<std::mutex> hold(recordLock_);
    recorded_.clear();
    recording_ = nullptr;
    framesTaken_ = 0;
}
