// A named POSIX shared memory block of the user's own (mode 0600): the side
// that creates it owns the name and removes it; the other side only opens an
// existing block and checks that it is big enough.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ipc {

class SharedBlock {
public:
    SharedBlock() = default;
    ~SharedBlock();
    SharedBlock(SharedBlock&& other) noexcept;
    SharedBlock& operator=(SharedBlock&& other) noexcept;
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Fails when the name exists already: nobody may have prepared it for us.
    static SharedBlock Create(const std::string& name, std::size_t size);
    // Fails unless the block exists with at least minSize bytes; maps all of it.
    static SharedBlock Open(const std::string& name, std::size_t minSize);

    bool Valid() const { return data_ != nullptr; }
    uint8_t* Data() const { return static_cast<uint8_t*>(data_); }
    std::size_t Size() const { return size_; }
    // Removes the name (the mapping stays until it is closed).
    void Unlink();
    void Close();

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::string name_;
    bool owner_ = false;
};

// Removes a name that a crashed peer may have left behind; no error when absent.
void RemoveSharedName(const std::string& name);

} // namespace ipc
