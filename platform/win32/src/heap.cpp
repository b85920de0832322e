// Private heaps on malloc: each heap remembers its blocks and their sizes.
// Large blocks are mapped on their own, so that freeing one gives its memory
// back to the system at once (malloc may keep a freed block for reuse).
#include "HandleTable.h"
#include "win32/errors.h"
#include "win32/heap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

constexpr SIZE_T kMappedBlockBytes = SIZE_T{1} << 20;

void* NewBlock(SIZE_T bytes)
{
    if (bytes < kMappedBlockBytes)
        // malloc(0) may return null; a zero-byte block is still a block.
        return std::malloc(bytes ? bytes : 1);
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void DeleteBlock(void* block, SIZE_T bytes)
{
    if (bytes < kMappedBlockBytes)
        std::free(block);
    else
        ::munmap(block, bytes);
}

class Heap : public winbase::KernelObject {
public:
    explicit Heap(SIZE_T maximum) : maximum_(maximum) {}
    ~Heap() override { Release(); }

    void* Allocate(SIZE_T bytes, bool zero)
    {
        std::lock_guard lock(mutex_);
        if (maximum_ != 0 && (bytes > maximum_ || used_ > maximum_ - bytes))
            return Refuse();
        void* block = NewBlock(bytes);
        if (!block)
            return Refuse();
        // Mapped pages come zeroed.
        if (zero && bytes < kMappedBlockBytes)
            std::memset(block, 0, bytes);
        blocks_.emplace(block, bytes);
        used_ += bytes;
        return block;
    }

    bool Free(void* block)
    {
        std::lock_guard lock(mutex_);
        const auto found = blocks_.find(block);
        if (found == blocks_.end())
            return false;
        used_ -= found->second;
        DeleteBlock(block, found->second);
        blocks_.erase(found);
        return true;
    }

    bool Size(const void* block, SIZE_T* size)
    {
        std::lock_guard lock(mutex_);
        const auto found = blocks_.find(const_cast<void*>(block));
        if (found == blocks_.end())
            return false;
        *size = found->second;
        return true;
    }

    void Release()
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : blocks_)
            DeleteBlock(entry.first, entry.second);
        blocks_.clear();
        used_ = 0;
    }

private:
    static void* Refuse()
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    const SIZE_T maximum_;
    std::mutex mutex_;
    std::unordered_map<void*, SIZE_T> blocks_;
    SIZE_T used_ = 0;
};

std::shared_ptr<Heap> Find(HANDLE heap)
{
    return winbase::FindObject<Heap>(heap);
}

} // namespace

HANDLE HeapCreate(DWORD /*options*/, SIZE_T /*initialSize*/, SIZE_T maximumSize)
{
    return winbase::AddHandle(std::make_shared<Heap>(maximumSize));
}

BOOL HeapDestroy(HANDLE heap)
{
    const auto object = Find(heap);
    if (!object || heap == GetProcessHeap()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->Release();
    winbase::RemoveHandle(heap);
    return TRUE;
}

LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes)
{
    const auto object = Find(heap);
    return object ? object->Allocate(bytes, (flags & HEAP_ZERO_MEMORY) != 0) : nullptr;
}

BOOL HeapFree(HANDLE heap, DWORD /*flags*/, LPVOID block)
{
    const auto object = Find(heap);
    if (!object)
        return FALSE;
    if (!block)
        return TRUE;
    if (!object->Free(block)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

SIZE_T HeapSize(HANDLE heap, DWORD /*flags*/, LPCVOID block)
{
    const auto object = Find(heap);
    SIZE_T size = 0;
    if (!object || !object->Size(block, &size)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return static_cast<SIZE_T>(-1);
    }
    return size;
}

HANDLE GetProcessHeap()
{
    static const HANDLE heap = HeapCreate(0, 0, 0);
    return heap;
}
