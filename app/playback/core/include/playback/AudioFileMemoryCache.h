// The application's cache of whole audio files held in memory, keyed by path
// (case-insensitive) and the file's last-write time, reference counted by the
// wave segments that read the files. Images live in one private heap so the
// whole cache drops at once. Loaded and purged on the user-interface thread;
// operations' worker threads read images while pinned, under the cache's lock.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AudioFileCacheUsage {
    struct Group {
        int count = 0;
        std::uint64_t bytes = 0;
    };
    Group withoutImage; // placeholders: known files read from disk
    Group withImage;
};

// Where the cache reports a conversion's progress (the main frame's status
// bar). captionId names the caption's string; positions count input bytes.
struct AudioFileCacheProgressSink {
    void (*begin)(std::int64_t total, unsigned captionId) = nullptr;
    void (*position)(std::int64_t done) = nullptr;
    void (*end)() = nullptr;
};
void SetAudioFileCacheProgressSink(const AudioFileCacheProgressSink& sink);

inline constexpr unsigned kMemoryCacheProgressCaptionId = 20430; // "Formatting temporary memory..."

class CAudioFileMemoryCache {
public:
    // No heap until SetFormat.
    CAudioFileMemoryCache();
    // Removes every entry and destroys the heap; deletes the backing file when named.
    ~CAudioFileMemoryCache();
    CAudioFileMemoryCache(const CAudioFileMemoryCache&) = delete;
    CAudioFileMemoryCache& operator=(const CAudioFileMemoryCache&) = delete;

    // Sets the default format and removes every entry. With a backing path an
    // empty wave file is made there and the heap exists only when that
    // worked; without one the heap is made at once. TRUE when a heap exists.
    BOOL SetFormat(LPCSTR backingPath, const WAVEFORMATEX& format);

    // Takes one reference on the file, converting it into memory at rate
    // (0: the default format's rate) unless "Settings"/"WaveOnMemory" is 0.
    // 1 when the path is cached or referenced; 0 for a missing file, and 0
    // when it ends as a placeholder (known and referenced, no image).
    int Load(LPCSTR path, DWORD rate);
    // 1 when the path is in the index. imageBytes: the image's size (0 for
    // a placeholder, whose image pointer is null). The format is written
    // only when an image exists.
    int Lookup(LPCSTR path, std::int64_t* imageBytes, const void** image, WAVEFORMATEX* format,
               std::int64_t* frames) const;
    int GetRefCount(LPCSTR path, int* count) const;
    // Keeps the file's image alive until UnpinImage, whatever is released or
    // purged meanwhile. The token, or null when no image is held.
    const void* PinImage(LPCSTR path, const void** image, WAVEFORMATEX* format, std::int64_t* frames);
    void UnpinImage(const void* token);
    // force: removes the entry (1). Otherwise drops one reference (1), or 0
    // when the path is unknown or holds no reference.
    int Release(LPCSTR path, BOOL force);
    // 0: every entry loses its references and image (entries stay as
    // placeholders); 1: removes unreferenced entries; 2: as 1, but keeps an
    // unreferenced image of a file whose extension does not begin "tmp".
    void Purge(int mode);
    int GetUsage(AudioFileCacheUsage* usage) const;
    // The entry of from (its image and references) becomes the entry of to,
    // a file holding the same audio (the old contents of a replaced file);
    // when to has an entry already, that one takes over from's references.
    // 0 when from is not in the index.
    int RenameEntry(LPCSTR from, LPCSTR to);
    // Deletes newName, moves the backing file there and takes the name;
    // 0 without a backing file or when the move fails.
    int RenameBackingFile(LPCSTR newName);

    const WAVEFORMATEX& DefaultFormat() const { return defaultFormat_; }
    const std::string& BackingPath() const { return backingPath_; }

private:
    struct Entry;

    // Index position of the path (found) or where it belongs.
    std::size_t Search(LPCSTR path, bool* found) const;
    void RemoveAt(std::size_t indexPosition);
    void RemoveEntry(Entry* entry);
    void RemoveAll();
    void FreeImage(Entry& entry);

    mutable std::recursive_mutex lock_;
    // Pin counts by allocation; a pinned image being freed waits for its last unpin.
    std::map<const void*, int> pins_;
    std::map<const void*, bool> freeOnUnpin_;
    std::string backingPath_;
    WAVEFORMATEX defaultFormat_{};
    std::vector<Entry*> index_;                  // sorted by path, case-insensitive
    std::vector<std::unique_ptr<Entry>> entries_; // insertion order
    HANDLE heap_ = nullptr;
    std::int64_t backingLength_ = 0;
};

// The application's one cache, which every wave segment registers with;
// null until the application sets it (segments then register nowhere).
CAudioFileMemoryCache* AppAudioFileMemoryCache();
void SetAppAudioFileMemoryCache(CAudioFileMemoryCache* cache);
