#include "StreamTable.h"

#include <map>
#include <mutex>

namespace mme {

namespace {

struct Table {
    std::mutex mutex;
    std::map<DWORD_PTR, std::shared_ptr<WaveStream>> streams;
    DWORD_PTR next = 0x10000;
};

// Never destroyed: devices still open at exit keep their threads.
Table& Streams()
{
    static Table* table = new Table;
    return *table;
}

} // namespace

DWORD_PTR NewHandle()
{
    Table& table = Streams();
    std::lock_guard lock(table.mutex);
    return table.next++;
}

void AddStream(DWORD_PTR handle, std::shared_ptr<WaveStream> stream)
{
    Table& table = Streams();
    std::lock_guard lock(table.mutex);
    table.streams.emplace(handle, std::move(stream));
}

std::shared_ptr<WaveStream> FindStream(DWORD_PTR handle, bool output)
{
    Table& table = Streams();
    std::lock_guard lock(table.mutex);
    const auto found = table.streams.find(handle);
    if (found == table.streams.end() || found->second->IsOutput() != output)
        return nullptr;
    return found->second;
}

void RemoveStream(DWORD_PTR handle)
{
    Table& table = Streams();
    std::lock_guard lock(table.mutex);
    table.streams.erase(handle);
}

std::vector<std::shared_ptr<WaveStream>> AllStreams()
{
    Table& table = Streams();
    std::lock_guard lock(table.mutex);
    std::vector<std::shared_ptr<WaveStream>> all;
    for (const auto& [handle, stream] : table.streams)
        all.push_back(stream);
    return all;
}

} // namespace mme
