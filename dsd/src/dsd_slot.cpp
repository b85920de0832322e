#include "DsdSlot.h"

#include <algorithm>

namespace vxdsd {

DSDSlot::DSDSlot(std::size_t capacity, int parties)
    : m_data(capacity, 0), m_free(static_cast<std::size_t>(parties), 1), m_filled(static_cast<std::size_t>(parties), 0)
{
}

void DSDSlot::WaitFor(std::vector<char>& flags, int party)
{
    std::unique_lock lock(m_lock);
    char& flag = flags[static_cast<std::size_t>(party)];
    m_changed.wait(lock, [&] { return flag != 0; });
    flag = 0;
}

void DSDSlot::WaitForAll(std::vector<char>& flags)
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [&] { return std::all_of(flags.begin(), flags.end(), [](char f) { return f != 0; }); });
    std::fill(flags.begin(), flags.end(), 0);
}

void DSDSlot::ReserveForAll()
{
    WaitForAll(m_free);
}

void DSDSlot::PublishToAll(int fill)
{
    std::lock_guard lock(m_lock);
    m_fill = fill;
    std::fill(m_filled.begin(), m_filled.end(), 1);
    m_changed.notify_all();
}

int DSDSlot::Take(int party)
{
    WaitFor(m_filled, party);
    std::lock_guard lock(m_lock);
    return m_fill;
}

void DSDSlot::Release(int party)
{
    std::lock_guard lock(m_lock);
    m_free[static_cast<std::size_t>(party)] = 1;
    m_changed.notify_all();
}

void DSDSlot::Reserve(int party)
{
    WaitFor(m_free, party);
}

void DSDSlot::Publish(int party, int fill)
{
    std::lock_guard lock(m_lock);
    m_fill = fill;
    m_filled[static_cast<std::size_t>(party)] = 1;
    m_changed.notify_all();
}

int DSDSlot::TakeAll()
{
    WaitForAll(m_filled);
    std::lock_guard lock(m_lock);
    return m_fill;
}

void DSDSlot::ReleaseAll()
{
    std::lock_guard lock(m_lock);
    std::fill(m_free.begin(), m_free.end(), 1);
    m_changed.notify_all();
}

DSDSlotRing::DSDSlotRing(int slots, std::size_t capacity, int parties)
{
    for (int i = 0; i < slots; ++i)
        m_slots.push_back(std::make_unique<DSDSlot>(capacity, parties));
}

} // namespace vxdsd
