// The process's table of live windows. Handles count up and are never
// reused, so a stale handle never reaches a newer window.
#include "MenuBarHost.h"
#include "WindowClass.h"
#include "WindowRecord.h"
#include "WindowView.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace winui::detail {

WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, RecordPtr> records;
    std::uintptr_t next = 0x100;
};

// Never destroyed: objects still attached to windows look them up as the process ends.
Table& TheTable()
{
    static auto* table = new Table();
    return *table;
}

} // namespace

RecordPtr FindWindowRecord(HWND hwnd)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.records.find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == t.records.end() ? nullptr : it->second;
}

RecordPtr AddWindowRecord()
{
    Table& t = TheTable();
    auto record = std::make_shared<WindowRecord>();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t value = t.next++;
    record->hwnd = reinterpret_cast<HWND>(value);
    t.records.emplace(value, record);
    return record;
}

void RemoveWindowRecord(HWND hwnd)
{
    RecordPtr keep; // released outside the lock: its views may go with it
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.records.find(reinterpret_cast<std::uintptr_t>(hwnd));
    if (it != t.records.end()) {
        keep = std::move(it->second);
        t.records.erase(it);
    }
}

std::vector<HWND> AllWindows()
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::vector<HWND> out;
    out.reserve(t.records.size());
    for (auto& [value, record] : t.records)
        out.push_back(record->hwnd);
    std::sort(out.begin(), out.end());
    return out;
}

bool IsUiThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm != nullptr && mm->isThisTheMessageThread();
}

} // namespace winui::detail
