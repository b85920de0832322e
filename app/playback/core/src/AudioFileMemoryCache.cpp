#include "playback/AudioFileMemoryCache.h"

#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/WaveFile.h"
#include "shell/SettingsStore.h"
#include "win32/files.h"
#include "win32/heap.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

struct CAudioFileMemoryCache::Entry {
    int references = 0;
    WAVEFORMATEX format{};
    const void* image = nullptr; // start of the sample data; null for a placeholder
    void* allocation = nullptr;  // heap block to free with the image
    std::uint64_t imageBytes = 0; // what the image counts against the budget
    mutable std::uint64_t lastUse = 0;
    std::int64_t frames = 0;
    std::int64_t size = 0; // bytes at the cache's rate, for the usage report
    std::int64_t lastWrite = 0;
    std::string path;
};

namespace {

CAudioFileMemoryCache* g_appCache = nullptr;
AudioFileCacheProgressSink g_progressSink;

// The file's last-write time in nanoseconds; false when it does not exist.
bool LastWriteTime(LPCSTR path, std::int64_t* time)
{
    struct stat info {};
    if (!path || ::stat(path, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    *time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// A quarter of the machine's memory: enough for the files of a session,
// while the rest stays with the system and the other programs.
std::uint64_t DefaultImageBudget()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::uint64_t{1} << 30;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4;
}

// The bytes the file's image would take at rate (0: its own), 0 when unknown.
std::uint64_t EstimatedImageBytes(LPCSTR path, DWORD rate)
{
    DWORD fileRate = 0;
    WORD channels = 0;
    WORD bits = 0;
    std::int64_t frames = 0;
    if (!GetWaveAttr_D(path, &fileRate, &channels, &bits, &frames, nullptr, nullptr, nullptr) || fileRate == 0 ||
        frames <= 0)
        return 0;
    const unsigned __int128 bytes = static_cast<unsigned __int128>(frames) * (rate ? rate : fileRate) / fileRate *
                                    channels * (bits / 8);
    return bytes > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(bytes);
}

bool ConversionIntoMemoryAllowed()
{
    return ReadIntSetting("Settings", "WaveOnMemory", 1, kSettingsFileName, TRUE) != 0;
}

void MemoryCacheProgressCallback(int code, std::int64_t, std::int64_t)
{
    std::int64_t done = 0;
    std::int64_t total = 0;
    wvGetConvertingFileNameAndProgressSample(nullptr, &done, &total);
    switch (code) {
    case 0:
        if (g_progressSink.begin)
            g_progressSink.begin(total, kMemoryCacheProgressCaptionId);
        break;
    case 1:
        if (g_progressSink.position)
            g_progressSink.position(done);
        break;
    case 2:
        if (g_progressSink.end)
            g_progressSink.end();
        break;
    default:
        break;
    }
}

} // namespace

void SetAudioFileCacheProgressSink(const AudioFileCacheProgressSink& sink)
{
    g_progressSink = sink;
}

CAudioFileMemoryCache* AppAudioFileMemoryCache()
{
    return g_appCache;
}

void SetAppAudioFileMemoryCache(CAudioFileMemoryCache* cache)
{
    g_appCache = cache;
}

CAudioFileMemoryCache::CAudioFileMemoryCache() : budget_(DefaultImageBudget()) {}

CAudioFileMemoryCache::~CAudioFileMemoryCache()
{
    RemoveAll();
    doomed_.clear();
    if (heap_)
        HeapDestroy(heap_);
    if (!backingPath_.empty())
        DeleteFileA(backingPath_.c_str());
}

BOOL CAudioFileMemoryCache::SetFormat(LPCSTR backingPath, const WAVEFORMATEX& format)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    defaultFormat_ = format;
    backingLength_ = 0;
    RemoveAll();
    // A pinned image lives in the heap until its reader lets go of it.
    if (heap_ && pins_.empty()) {
        HeapDestroy(heap_);
        heap_ = nullptr;
        // The heap took its blocks with it.
        doomed_.clear();
    }
    if (backingPath && *backingPath) {
        backingPath_ = backingPath;
        MMCKINFO_D container{};
        MMCKINFO_D chunk{};
        if (wvMakeEmptyWaveFile_D(&container, &chunk, backingPath, &format, MMIO_CREATE | MMIO_WRITE, 0, 0,
                                  nullptr, nullptr) == 0)
            return FALSE;
    } else {
        backingPath_.clear();
    }
    if (!heap_)
        heap_ = HeapCreate(0, 0, 0);
    // Entries removed while a pin kept the heap are freed here, under the
    // lock: the format is set at start-up, before anything plays.
    for (void* allocation : doomed_)
        HeapFree(heap_, 0, allocation);
    doomed_.clear();
    return heap_ != nullptr;
}

std::size_t CAudioFileMemoryCache::Search(LPCSTR path, bool* found) const
{
    const auto it = std::lower_bound(index_.begin(), index_.end(), path, [](const Entry* e, LPCSTR p) {
        return ::strcasecmp(e->path.c_str(), p) < 0;
    });
    *found = it != index_.end() && ::strcasecmp((*it)->path.c_str(), path) == 0;
    return static_cast<std::size_t>(it - index_.begin());
}

void CAudioFileMemoryCache::FreeImage(Entry& entry)
{
    if (entry.allocation && pins_.count(entry.allocation))
        freeOnUnpin_[entry.allocation] = true;
    else if (entry.allocation)
        doomed_.push_back(entry.allocation);
    imageBytes_ -= std::min(imageBytes_, entry.imageBytes);
    entry.imageBytes = 0;
    entry.allocation = nullptr;
    entry.image = nullptr;
}

void CAudioFileMemoryCache::FreeDoomed()
{
    std::vector<void*> doomed;
    HANDLE heap = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        doomed.swap(doomed_);
        heap = heap_;
    }
    if (!heap)
        return;
    for (void* allocation : doomed)
        HeapFree(heap, 0, allocation);
}

void CAudioFileMemoryCache::Touch(const Entry& entry) const
{
    entry.lastUse = ++useClock_;
}

bool CAudioFileMemoryCache::MakeRoom(std::uint64_t bytes, const Entry* keep)
{
    if (bytes > budget_)
        return false;
    while (imageBytes_ > budget_ - bytes) {
        Entry* oldest = nullptr;
        for (const auto& entry : entries_) {
            if (entry->image && entry.get() != keep && (!oldest || entry->lastUse < oldest->lastUse))
                oldest = entry.get();
        }
        if (!oldest)
            return false;
        // Its holders keep their references and read the file from disk.
        FreeImage(*oldest);
    }
    return true;
}

void CAudioFileMemoryCache::SetImageBudget(std::uint64_t bytes)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        budget_ = bytes;
        MakeRoom(0, nullptr);
    }
    FreeDoomed();
}

std::uint64_t CAudioFileMemoryCache::ImageBudget() const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return budget_;
}

void CAudioFileMemoryCache::RemoveEntry(Entry* entry)
{
    FreeImage(*entry);
    index_.erase(std::remove(index_.begin(), index_.end(), entry), index_.end());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; }),
                   entries_.end());
}

void CAudioFileMemoryCache::RemoveAt(std::size_t indexPosition)
{
    RemoveEntry(index_[indexPosition]);
}

void CAudioFileMemoryCache::RemoveAll()
{
    for (auto& entry : entries_)
        FreeImage(*entry);
    index_.clear();
    entries_.clear();
}

int CAudioFileMemoryCache::RenameEntry(LPCSTR from, LPCSTR to)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!from || !to)
        return 0;
    bool found = false;
    const std::size_t position = Search(from, &found);
    if (!found)
        return 0;
    Entry* entry = index_[position];
    bool taken = false;
    const std::size_t existing = Search(to, &taken);
    if (taken) {
        // Two spellings of one file: its holders join the entry already there.
        index_[existing]->references += entry->references;
        RemoveEntry(entry);
        return 1;
    }
    index_.erase(index_.begin() + static_cast<std::ptrdiff_t>(position));
    entry->path = to;
    // The new name's time, so that a later Load of it finds this entry.
    LastWriteTime(to, &entry->lastWrite);
    index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(Search(to, &taken)), entry);
    return 1;
}

bool CAudioFileMemoryCache::ConvertFile(LPCSTR path, DWORD rate, Entry* entry)
{
    if (!heap_ || !ConversionIntoMemoryAllowed())
        return false;
    void* raw = nullptr;
    void* aligned = nullptr;
    CONVERTFILEINFOSTRUCT info{};
    std::int64_t bytes = 0;
    WAVEFORMATEX format{};
    if (wvConvertToMemory(heap_, &raw, &aligned, 0, rate, 0, 0, 0, path, &info, &bytes, &format, 1,
                          MemoryCacheProgressCallback) != 1 ||
        format.nBlockAlign == 0) {
        if (raw)
            HeapFree(heap_, 0, raw);
        return false;
    }
    entry->format = format;
    entry->image = aligned;
    entry->allocation = raw;
    SIZE_T allocated = HeapSize(heap_, 0, raw);
    entry->imageBytes = allocated == static_cast<SIZE_T>(-1) ? static_cast<std::uint64_t>(bytes) : allocated;
    entry->frames = bytes / format.nBlockAlign;
    const std::int64_t frameBytes = (info.dwSampleCode & 0xFFFF) == WVSAMPLE_MULAW
                                        ? std::int64_t{format.nChannels} * 2
                                        : std::int64_t{format.nBlockAlign};
    entry->size = entry->frames * frameBytes;
    return true;
}

int CAudioFileMemoryCache::Load(LPCSTR path, DWORD rate)
{
    std::int64_t lastWrite = 0;
    if (!LastWriteTime(path, &lastWrite))
        return 0;

    int remembered = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        bool found = false;
        std::size_t position = Search(path, &found);
        while (found) {
            Entry& entry = *index_[position];
            if (entry.lastWrite == lastWrite) {
                ++entry.references;
                Touch(entry);
                return 1;
            }
            // An older version of the file: its holders carry over to the new one.
            remembered = entry.references;
            RemoveAt(position);
            position = Search(path, &found);
        }
    }
    FreeDoomed();

    // The decode runs without the lock: readers pin and unpin meanwhile.
    const DWORD convertRate = rate ? rate : defaultFormat_.nSamplesPerSec;
    auto entry = std::make_unique<Entry>();
    const std::uint64_t estimate = EstimatedImageBytes(path, convertRate);
    bool fits = false;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        fits = MakeRoom(estimate, nullptr);
    }
    FreeDoomed();
    bool converted = fits && ConvertFile(path, convertRate, entry.get());
    if (fits && !converted) {
        Purge(1);
        converted = ConvertFile(path, convertRate, entry.get());
    }

    if (!converted) {
        // Known and referenced, but read from disk by whoever reads it.
        DWORD fileRate = 0;
        WORD channels = 0;
        WORD bits = 0;
        std::int64_t frames = 0;
        WORD formatTag = 0;
        DWORD sampleCode = 0;
        GetWaveAttr_D(path, &fileRate, &channels, &bits, &frames, nullptr, &formatTag, &sampleCode);
        entry->format.wFormatTag = formatTag == WAVE_FORMAT_IEEE_FLOAT ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
        entry->format.nChannels = channels;
        entry->format.nSamplesPerSec = fileRate;
        entry->format.wBitsPerSample = bits;
        entry->format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
        entry->format.nAvgBytesPerSec = entry->format.nBlockAlign * fileRate;
        entry->size = (sampleCode & 0xFFFF) == WVSAMPLE_MULAW ? std::int64_t{channels} * frames * 2
                                                              : std::int64_t{bits / 8} * channels * frames;
    }
    entry->references = remembered + 1;
    entry->lastWrite = lastWrite;
    entry->path = path;

    int result = converted ? 1 : 0;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        bool found = false;
        const std::size_t position = Search(path, &found);
        if (found) {
            // Another load of the file published first: share its entry.
            Entry& other = *index_[position];
            other.references += entry->references;
            Touch(other);
            if (entry->allocation)
                doomed_.push_back(entry->allocation);
            result = other.image || converted ? 1 : 0;
        } else {
            Touch(*entry);
            if (converted) {
                imageBytes_ += entry->imageBytes;
                MakeRoom(0, entry.get());
            }
            index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(position), entry.get());
            entries_.push_back(std::move(entry));
        }
    }
    FreeDoomed();
    return result;
}

int CAudioFileMemoryCache::Lookup(LPCSTR path, std::int64_t* imageBytes, const void** image,
                                  WAVEFORMATEX* format, std::int64_t* frames) const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    bool found = false;
    const std::size_t position = path ? Search(path, &found) : 0;
    if (!found)
        return 0;
    const Entry& entry = *index_[position];
    Touch(entry);
    if (imageBytes)
        *imageBytes = entry.image ? entry.frames * entry.format.nBlockAlign : 0;
    if (image)
        *image = entry.image;
    if (format && entry.image)
        *format = entry.format;
    if (frames)
        *frames = entry.frames;
    return 1;
}

const void* CAudioFileMemoryCache::PinImage(LPCSTR path, const void** image, WAVEFORMATEX* format,
                                           std::int64_t* frames)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    bool found = false;
    const std::size_t position = path ? Search(path, &found) : 0;
    if (!found || !index_[position]->image || !index_[position]->allocation)
        return nullptr;
    const Entry& entry = *index_[position];
    Touch(entry);
    ++pins_[entry.allocation];
    *image = entry.image;
    *format = entry.format;
    *frames = entry.frames;
    return entry.allocation;
}

void CAudioFileMemoryCache::UnpinImage(const void* token)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        const auto pin = pins_.find(token);
        if (pin == pins_.end() || --pin->second > 0)
            return;
        pins_.erase(pin);
        const auto doomed = freeOnUnpin_.find(token);
        if (doomed == freeOnUnpin_.end())
            return;
        freeOnUnpin_.erase(doomed);
        doomed_.push_back(const_cast<void*>(token));
    }
    FreeDoomed();
}

int CAudioFileMemoryCache::GetRefCount(LPCSTR path, int* count) const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    bool found = false;
    const std::size_t position = path ? Search(path, &found) : 0;
    if (!found)
        return 0;
    if (count)
        *count = index_[position]->references;
    return 1;
}

int CAudioFileMemoryCache::Release(LPCSTR path, BOOL force)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        bool found = false;
        const std::size_t position = path ? Search(path, &found) : 0;
        if (!found)
            return 0;
        Entry& entry = *index_[position];
        if (!force && entry.references <= 0)
            return 0;
        // Nobody reads the file any more: its memory goes back.
        if (force || --entry.references == 0)
            RemoveAt(position);
    }
    FreeDoomed();
    return 1;
}

void CAudioFileMemoryCache::Purge(int mode)
{
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (mode == 0) {
            for (auto& entry : entries_) {
                entry->references = 0;
                FreeImage(*entry);
            }
        } else if (mode == 1 || mode == 2) {
            // Mode 2 spares unreferenced images of ordinary files, but the
            // last release has freed those already: both modes remove alike.
            std::vector<Entry*> doomed;
            for (const auto& entry : entries_) {
                if (entry->references == 0)
                    doomed.push_back(entry.get());
            }
            for (Entry* entry : doomed)
                RemoveEntry(entry);
        }
    }
    FreeDoomed();
}

int CAudioFileMemoryCache::GetUsage(AudioFileCacheUsage* usage) const
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!usage)
        return 1;
    *usage = AudioFileCacheUsage{};
    for (const auto& entry : entries_) {
        AudioFileCacheUsage::Group& group = entry->image ? usage->withImage : usage->withoutImage;
        ++group.count;
        group.bytes += static_cast<std::uint64_t>(entry->size);
    }
    return 1;
}

int CAudioFileMemoryCache::RenameBackingFile(LPCSTR newName)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (backingPath_.empty() || !newName || !*newName)
        return 0;
    DeleteFileA(newName);
    if (!MoveFileA(backingPath_.c_str(), newName))
        return 0;
    backingPath_ = newName;
    return 1;
}
