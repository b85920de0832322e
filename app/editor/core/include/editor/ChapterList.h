// The chapters of an MP4/M4A file as sample positions, each with a title, a
// URL with its title and a picture, read through the portable-player access
// library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChapterEntry {
    std::uint64_t position = 0; // start in sample frames
    std::string title;
    std::string urlTitle;
    std::string url;
    std::vector<unsigned char> picture; // as stored in the file; empty when none
};

class ChapterList {
public:
    // 0 after filling the list; -1 when the file holds no chapter
    // information (the list is left as it was). Positions are at the file's
    // sampling rate, 44100 when it cannot be read.
    int Load(const char* path);
    // Destroys all entries and creates that many empty ones.
    void Resize(int count);
    // The index, or -1 for an index outside the list (nothing changes).
    int SetEntry(int index, std::uint64_t position, const char* title, const char* urlTitle, const char* url,
                 const void* picture, int pictureSize);
    void Clear() { entries_.clear(); }

    int GetCount() const { return static_cast<int>(entries_.size()); }
    // 0 for a bad index.
    std::uint64_t GetPosition(int index) const;
    // The text cut to capacity - 1 bytes and terminated; the copied length,
    // 0 (nothing copied) for a bad index or an absent text.
    int CopyTitle(int index, char* buffer, int capacity) const;
    int CopyUrlTitle(int index, char* buffer, int capacity) const;
    int CopyUrl(int index, char* buffer, int capacity) const;
    // The picture bytes and their size; null and size unchanged for a bad
    // index, null and 0 without a picture.
    const unsigned char* GetPicture(int index, int* size) const;

private:
    const ChapterEntry* At(int index) const;

    std::vector<ChapterEntry> entries_;
};
