// An open file of the handle table: a POSIX descriptor and its access rights.
#pragma once

#include "HandleTable.h"

#include <cstdint>

namespace winbase {

class FileObject : public KernelObject {
public:
    FileObject(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}
    ~FileObject() override;
    FileObject(const FileObject&) = delete;
    FileObject& operator=(const FileObject&) = delete;

    int fd() const { return fd_; }
    bool canRead() const { return canRead_; }
    bool canWrite() const { return canWrite_; }

    // Reads until count bytes, end of file or an error; false (last error set)
    // only on an error, with the bytes moved before it in done.
    bool read(void* buffer, std::uint64_t count, std::uint64_t& done);
    bool write(const void* buffer, std::uint64_t count, std::uint64_t& done);
    // As read, at offset, leaving the position where it was.
    bool readAt(std::int64_t offset, void* buffer, std::uint64_t count, std::uint64_t& done);

    // Moves the position; method is FILE_BEGIN, FILE_CURRENT or FILE_END. A
    // negative result fails with ERROR_NEGATIVE_SEEK and leaves it unchanged.
    bool seek(std::int64_t distance, DWORD method, std::int64_t& position);
    // The position seek would give, without moving.
    bool resolve(std::int64_t distance, DWORD method, std::int64_t& target);
    bool tell(std::int64_t& position);
    bool size(std::int64_t& bytes);

private:
    int fd_;
    bool canRead_;
    bool canWrite_;
};

// The file (or mmio file) behind a handle, or null with ERROR_INVALID_HANDLE.
std::shared_ptr<FileObject> FindFile(HANDLE handle);

} // namespace winbase
