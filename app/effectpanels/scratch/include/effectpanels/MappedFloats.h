// Work buffers of floats held in files of the work folder and mapped into
// memory, so that an hour of audio and its transform levels stay out of the
// heap. The file is unlinked as soon as it is mapped: nothing is left behind
// whatever way the program ends.
#pragma once

#include <cstddef>
#include <string>

class MappedFloats {
public:
    enum class Result { Ok, CannotCreate, CannotMap };

    MappedFloats() = default;
    ~MappedFloats() { Release(); }
    MappedFloats(const MappedFloats&) = delete;
    MappedFloats& operator=(const MappedFloats&) = delete;

    // count zeroed floats in a new file at path.
    Result Create(const std::string& path, std::size_t count);
    void Release();
    float* Data() const { return data_; }
    std::size_t Count() const { return count_; }

private:
    float* data_ = nullptr;
    std::size_t count_ = 0;
};

// Whether the folder's file system has bytes free both for this user and in total.
bool FolderHasRoom(const std::string& folder, unsigned long long bytes);
