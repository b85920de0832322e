// The handle tables of GDI objects and device contexts.
#include "GdiObjects.h"

#include "winui/Dc.h"
#include "winui/Gdi.h"

#include <mutex>
#include <unordered_map>

namespace winui::detail {
namespace {

template <typename T>
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, T> entries;
    std::uintptr_t next = 0x1000;
};

// Never destroyed: objects' wrappers look handles up as the process ends.
HandleTable<GdiPtr>& Objects()
{
    static auto* table = new HandleTable<GdiPtr>();
    return *table;
}

HandleTable<std::unique_ptr<DeviceContext>>& Contexts()
{
    static auto* table = new HandleTable<std::unique_ptr<DeviceContext>>();
    return *table;
}

} // namespace

HGDIOBJ AddGdiObject(GdiPtr object)
{
    auto& t = Objects();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t value = t.next++;
    object->handle = reinterpret_cast<HGDIOBJ>(value);
    t.entries.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

GdiPtr FindGdiObject(HGDIOBJ handle)
{
    auto& t = Objects();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.entries.end() ? nullptr : it->second;
}

bool RemoveGdiObject(HGDIOBJ handle)
{
    GdiPtr released; // a device context may still hold it selected
    auto& t = Objects();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.entries.end() || it->second->stock)
        return false;
    released = std::move(it->second);
    t.entries.erase(it);
    if (released->wrapper)
        released->wrapper->m_hObject = nullptr;
    if (released->attached)
        released->attached->m_hObject = nullptr;
    return true;
}

HDC AddDeviceContext(std::unique_ptr<DeviceContext> dc)
{
    auto& t = Contexts();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t value = t.next++;
    dc->handle = reinterpret_cast<HDC>(value);
    t.entries.emplace(value, std::move(dc));
    return reinterpret_cast<HDC>(value);
}

DeviceContext* FindDeviceContext(HDC hdc)
{
    auto& t = Contexts();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(hdc));
    return it == t.entries.end() ? nullptr : it->second.get();
}

void RemoveDeviceContext(HDC hdc)
{
    std::unique_ptr<DeviceContext> released;
    auto& t = Contexts();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(reinterpret_cast<std::uintptr_t>(hdc));
    if (it == t.entries.end())
        return;
    released = std::move(it->second);
    t.entries.erase(it);
    if (released->wrapper)
        released->wrapper->m_hDC = nullptr;
    if (released->attached)
        released->attached->m_hDC = nullptr;
}

} // namespace winui::detail
