// The application's cache of whole audio files held in memory, keyed by path
// (case-insensitive) and the file's last-write time, reference counted by the
// wave segments that read the files. Images live in one private heap so the
// whole cache drops at once. An image goes when its last reference does, and
// the images together stay within a budget: the least recently used make room
// (their files are then read from disk). Files decode outside the cache's
// lock, which is held only to look up, pin and publish; images are freed
// outside it too, so a reader never waits for a decode or a large free.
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
    // when the path is unknown or holds no reference; the last reference
    // takes the entry and its image with it.
    int Release(LPCSTR path, BOOL force);
    // 0: every entry loses its references and image (entries stay as
    // placeholders); 1 and 2: remove unreferenced entries (2 would keep an
    // unreferenced image of an ordinary file, but none outlives its last
    // reference).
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

    // Bytes the images may hold together; a file larger than this is read from disk.
    void SetImageBudget(std::uint64_t bytes);
    std::uint64_t ImageBudget() const;

    const WAVEFORMATEX& DefaultFormat() const { return defaultFormat_; }
    const std::string& BackingPath() const { return backingPath_; }

private:
    struct Entry;

    // Index position of the path (found) or where it belongs.
    std::size_t Search(LPCSTR path, bool* found) const;
    void RemoveAt(std::size_t indexPosition);
    void RemoveEntry(Entry* entry);
    void RemoveAll();
    // Under the lock: the image leaves the entry; its memory is freed by
    // FreeDoomed once the lock is let go (or at its last unpin).
    void FreeImage(Entry& entry);
    // Under the lock: drops the least recently used images (other than
    // keep) until bytes more fit the budget; false when they never can.
    bool MakeRoom(std::uint64_t bytes, const Entry* keep);
    // Frees the memory of the images taken out, without the lock.
    void FreeDoomed();
    // The file read and converted into the heap; the new entry's fields, or false.
    bool ConvertFile(LPCSTR path, DWORD rate, Entry* entry);
    void Touch(const Entry& entry) const;

    mutable std::recursive_mutex lock_;
    // Pin counts by allocation; a pinned image being freed waits for its last unpin.
    std::map<const void*, int> pins_;
    std::map<const void*, bool> freeOnUnpin_;
    std::vector<void*> doomed_;
    std::uint64_t budget_;
    std::uint64_t imageBytes_ = 0;
    mutable std::uint64_t useClock_ = 0;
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
