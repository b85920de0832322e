// The process's one peak cache: validates, builds and reads the peak files
// of the sources the views draw, keeps small ones in memory, reads samples
// directly when zoomed in below one peak entry, and collects the peaks of
// the recording in progress.
#pragma once

#include "document/PeakFileBuilder.h"
#include "document/PeakFileReader.h"
#include "VxWaveCore/ChunkFile.h"
#include "win32/mmreg.h"
#include "winui/WinTypes.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CQVTAudioMemoryBufferManager;

// Posted to the owner window: wParam 0 when a build takes its first step,
// 1 when the peak worker has nothing left to build.
inline constexpr UINT WM_QA_PEAKS_PROGRESS = 1986;

// The shared progress display, driven from the builds and image loads; the
// captions are string-table ids. The peak worker's builds call it from the
// worker thread.
class PeakProgressDisplay {
public:
    virtual ~PeakProgressDisplay() = default;
    virtual void Begin(HWND owner, UINT captionId, std::int64_t total) = 0;
    virtual void SetTotal(std::int64_t total) = 0;
    virtual void SetPos(std::int64_t position) = 0;
    virtual void End() = 0;
};

// The editor frame whose views wait for a build.
class PeakBuildClient {
public:
    virtual ~PeakBuildClient() = default;
    // The build was given no source: the frame stops waiting and repaints.
    virtual void PeaksNotBuilt() = 0;
};

// A source held in memory by the application's audio file cache.
struct AudioMemoryImage {
    const std::uint8_t* data = nullptr; // first sample byte; null when not held
    std::int64_t size = 0;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
};
using AudioImageLookup = std::function<bool(const char* path, AudioMemoryImage* image)>;

struct RecordedPeak {
    std::int16_t maxLeft;
    std::int16_t minLeft;
    std::int16_t maxRight;
    std::int16_t minRight;
};

class PeakCache {
public:
    explicit PeakCache(HWND owner = nullptr);
    ~PeakCache();
    PeakCache(const PeakCache&) = delete;
    PeakCache& operator=(const PeakCache&) = delete;

    HWND Owner() const { return owner_; }
    void SetProgressDisplay(PeakProgressDisplay* display) { progress_ = display; }
    // Where sources held in memory are found; the application's memory
    // cache unless replaced.
    void SetImageLookup(AudioImageLookup lookup) { lookup_ = std::move(lookup); }

    // 1 when the source's peak file exists and carries the source's
    // last-write time (an empty path counts as valid); a stale file is
    // deleted. With registerFile the file is then held in memory.
    int ValidatePeakFile(LPCSTR source, BOOL registerFile);

    // 1 when the peak file was built; 0 for no source, a source shorter than
    // 256 frames or a file error. One build per peak file runs at a time.
    int BuildPeakFile(LPCSTR source, PeakBuildClient* frame, BOOL showProgress);
    int BuildPeakFileFromDisk(LPCSTR source, PeakBuildClient* frame, BOOL showProgress);

    // One pass over the columns of a view; 2 when ready, 0 when the source
    // cannot be read either. The file's own channel count sets the entry
    // size, so a mono view of a stereo file still reads whole entries.
    int OpenReader(LPCSTR source, std::int64_t framesPerColumn, std::int64_t firstFrame);
    void ReadNextPeak(int* maxLeft, int* minLeft, int* maxRight, int* minRight);
    void CloseReader();
    bool ReaderUsesPeakData() const { return onPeaks_; }
    const PeakColumnReader& ColumnReader() const { return columns_; }

    int OpenSampleReader(LPCSTR source, std::int64_t framesPerCall, std::int64_t firstFrame);
    void ReadSamplePeak(int* maxLeft, int* minLeft, int* maxRight, int* minRight, BOOL progress);
    void CloseSampleReader();

    // Peaks of the recording in progress.
    void AddRecordedBlock(CQVTAudioMemoryBufferManager* buffer, int frames);
    int GetPeakRange(std::int64_t firstFrame, int frameCount, int* maxLeft, int* minLeft, int* maxRight,
                     int* minRight);
    std::int64_t GetCoveredFrames();
    // A copy of the recorded entries, one per 256 frames.
    std::vector<RecordedPeak> RecordedPeaks();
    void ResetRecordedPeaks();

    void FreeLoadedPeakFiles();
    // The held image of a peak file, null when none (shared: stays valid
    // for its holder after the cache replaces or frees it).
    std::shared_ptr<const PeakImage> FindLoaded(LPCSTR peakPath);

private:
    struct Loaded {
        std::string peakPath;
        std::shared_ptr<const PeakImage> image;
    };
    class BuildLock;

    int Build(LPCSTR source, PeakBuildClient* frame, BOOL showProgress, bool fromDisk);
    int BuildFrom(const std::string& peakPath, const PeakSourceInfo& info, const PeakSampleRead& read,
                  BOOL showProgress);
    bool LoadPeakFileImage(const std::string& peakPath, std::shared_ptr<const PeakImage>* image);
    void ReplaceLoaded(const std::string& peakPath, std::shared_ptr<const PeakImage> image);
    void RemoveLoaded(const std::string& peakPath);
    std::shared_ptr<std::mutex> PathMutex(const std::string& peakPath);
    void ReleasePathMutex(const std::string& peakPath, std::shared_ptr<std::mutex>& mutex);
    const std::uint8_t* NextSampleFrames(std::int64_t n, std::int64_t* got);

    HWND owner_;
    PeakProgressDisplay* progress_ = nullptr;
    AudioImageLookup lookup_;

    std::mutex listLock_;
    std::list<Loaded> loaded_;

    std::mutex buildLocksLock_;
    std::map<std::string, std::shared_ptr<std::mutex>> buildLocks_;

    // Recording peaks, under the record lock.
    std::mutex recordLock_;
    std::vector<RecordedPeak> recorded_;
    CQVTAudioMemoryBufferManager* recording_ = nullptr;
    std::int64_t framesTaken_ = 0;
    int recordChannels_ = 0;
    int recordBits_ = 0;

    // Reader pass (user-interface thread only).
    std::unique_ptr<PeakByteSource> peakSource_;
    PeakColumnReader columns_;
    bool onPeaks_ = false;

    // Direct sample reading.
    HFILE_D sampleFile_ = 0;
    DWORD sampleCode_ = 0;
    int sampleChannels_ = 0;
    int sampleBits_ = 0;
    std::int64_t sampleFrames_ = 0;
    std::int64_t bytesPerFrame_ = 0;
    std::int64_t framesPerCall_ = 0;
    std::int64_t samplePosition_ = 0; // frames from the data start
    AudioMemoryImage sampleImage_;
    bool fromImage_ = false;
    bool sampleReady_ = false;
    std::vector<std::uint8_t> sampleBuffer_; // frames read ahead from the file
    std::int64_t bufferedFrames_ = 0;
    std::int64_t bufferedUsed_ = 0;
};

// The cache the process uses (created by the main frame), null when none.
PeakCache*& AppPeakCache();
