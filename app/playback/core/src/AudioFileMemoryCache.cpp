#include "playback/AudioFileMemoryCache.h"

#include "VxWaveCore/FileConversion.h"
#include "VxWaveCore/WaveFile.h"
#include "shell/SettingsStore.h"
#include "win32/files.h"
#include "win32/heap.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

struct CAudioFileMemoryCache::Entry {
    int references = 0;
    WAVEFORMATEX format{};
    const void* image = nullptr; // start of the sample data; null for a placeholder
    void* allocation = nullptr;  // heap block to free with the image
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

bool ConversionIntoMemoryAllowed()
{
    return ReadIntSetting("Settings", "WaveOnMemory", 1, kSettingsFileName, TRUE) != 0;
}

// Extension of the file name (after its last '.'), empty when none.
const char* ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return path.c_str() + dot + 1;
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

CAudioFileMemoryCache::CAudioFileMemoryCache() = default;

CAudioFileMemoryCache::~CAudioFileMemoryCache()
{
    RemoveAll();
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
    else if (entry.allocation && heap_)
        HeapFree(heap_, 0, entry.allocation);
    entry.allocation = nullptr;
    entry.image = nullptr;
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

int CAudioFileMemoryCache::Load(LPCSTR path, DWORD rate)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::int64_t lastWrite = 0;
    if (!LastWriteTime(path, &lastWrite))
        return 0;

    int remembered = 0;
    bool found = false;
    std::size_t position = Search(path, &found);
    while (found) {
        Entry& entry = *index_[position];
        if (entry.lastWrite == lastWrite) {
            ++entry.references;
            return 1;
        }
        // An older version of the file: its holders carry over to the new one.
        remembered = entry.references;
        RemoveAt(position);
        position = Search(path, &found);
    }

    const DWORD convertRate = rate ? rate : defaultFormat_.nSamplesPerSec;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (heap_ && ConversionIntoMemoryAllowed()) {
            void* raw = nullptr;
            void* aligned = nullptr;
            CONVERTFILEINFOSTRUCT info{};
            std::int64_t bytes = 0;
            WAVEFORMATEX format{};
            if (wvConvertToMemory(heap_, &raw, &aligned, 0, convertRate, 0, 0, 0, path, &info, &bytes, &format, 1,
                                  MemoryCacheProgressCallback) == 1 &&
                format.nBlockAlign != 0) {
                auto entry = std::make_unique<Entry>();
                entry->references = remembered + 1;
                entry->format = format;
                entry->image = aligned;
                entry->allocation = raw;
                entry->frames = bytes / format.nBlockAlign;
                const std::int64_t frameBytes = (info.dwSampleCode & 0xFFFF) == WVSAMPLE_MULAW
                                                    ? std::int64_t{format.nChannels} * 2
                                                    : std::int64_t{format.nBlockAlign};
                entry->size = entry->frames * frameBytes;
                entry->lastWrite = lastWrite;
                entry->path = path;
                index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(position), entry.get());
                entries_.push_back(std::move(entry));
                return 1;
            }
            if (raw)
                HeapFree(heap_, 0, raw);
        }
        if (attempt == 0) {
            Purge(1);
            position = Search(path, &found);
        }
    }

    // Known and referenced, but read from disk by whoever reads it.
    auto entry = std::make_unique<Entry>();
    entry->references = remembered + 1;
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
    entry->lastWrite = lastWrite;
    entry->path = path;
    index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(position), entry.get());
    entries_.push_back(std::move(entry));
    return 0;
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
    ++pins_[entry.allocation];
    *image = entry.image;
    *format = entry.format;
    *frames = entry.frames;
    return entry.allocation;
}

void CAudioFileMemoryCache::UnpinImage(const void* token)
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
    if (heap_)
        HeapFree(heap_, 0, const_cast<void*>(token));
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
    std::lock_guard<std::recursive_mutex> hold(lock_);
    bool found = false;
    const std::size_t position = path ? Search(path, &found) : 0;
    if (!found)
        return 0;
    if (force) {
        RemoveAt(position);
        return 1;
    }
    Entry& entry = *index_[position];
    if (entry.references <= 0)
        return 0;
    --entry.references;
    return 1;
}

void CAudioFileMemoryCache::Purge(int mode)
{
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (mode == 0) {
        for (auto& entry : entries_) {
            entry->references = 0;
            FreeImage(*entry);
        }
        return;
    }
    if (mode != 1 && mode != 2)
        return;
    std::vector<Entry*> doomed;
    for (const auto& entry : entries_) {
        if (entry->references != 0)
            continue;
        if (mode == 2 && entry->image && ::strncasecmp(ExtensionOf(entry->path), "tmp", 3) != 0)
            continue;
        doomed.push_back(entry.get());
    }
    for (Entry* entry : doomed)
        RemoveEntry(entry);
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
