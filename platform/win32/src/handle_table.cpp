#include "HandleTable.h"

#include "win32/errors.h"
#include "win32/files.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace winbase {
namespace {

// Handle values must stay well inside 32 bits.
constexpr std::size_t kMaxEntries = std::size_t{1} << 24;

struct Table {
    std::shared_mutex mutex;
    std::vector<std::shared_ptr<KernelObject>> entries;
    // Freed slots are reused oldest first, so a stale handle is less likely to
    // name a new object soon after its close.
    std::deque<std::size_t> freeSlots;
};

Table& TheTable()
{
    static Table* table = new Table; // never destroyed: threads may outlive static destructors
    return *table;
}

bool IndexOf(HANDLE handle, std::size_t& index)
{
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == 0 || value % 4 != 0 || value > kMaxEntries * 4)
        return false;
    index = value / 4 - 1;
    return true;
}

} // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object)
{
    Table& table = TheTable();
    std::unique_lock lock(table.mutex);
    std::size_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.front();
        table.freeSlots.pop_front();
        table.entries[index] = std::move(object);
    } else if (table.entries.size() < kMaxEntries) {
        index = table.entries.size();
        table.entries.push_back(std::move(object));
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HANDLE>((index + 1) * 4);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle)
{
    std::size_t index;
    if (!IndexOf(handle, index))
        return nullptr;
    Table& table = TheTable();
    std::shared_lock lock(table.mutex);
    if (index >= table.entries.size())
        return nullptr;
    return table.entries[index];
}

bool RemoveHandle(HANDLE handle)
{
    std::size_t index;
    if (!IndexOf(handle, index))
        return false;
    std::shared_ptr<KernelObject> released;
    {
        Table& table = TheTable();
        std::unique_lock lock(table.mutex);
        if (index >= table.entries.size() || !table.entries[index])
            return false;
        released = std::move(table.entries[index]);
        table.freeSlots.push_back(index);
    }
    // The object may be destroyed here, outside the table lock.
    return true;
}

} // namespace winbase

BOOL CloseHandle(HANDLE object)
{
    if (!winbase::RemoveHandle(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
