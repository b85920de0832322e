#include "ChunkChannel.h"

#include <cstring>

ChunkChannel::ChunkChannel(std::size_t capacity)
    : space_(CreateEventA(nullptr, FALSE, TRUE, nullptr)), data_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      chunk_(capacity), length_(capacity)
{
}

ChunkChannel::~ChunkChannel()
{
    CloseHandle(space_);
    CloseHandle(data_);
}

bool ChunkChannel::put(HANDLE stop, const void* data, std::size_t length)
{
    const HANDLE events[2] = {stop, space_};
    if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
        return false;
    if (length > 0) {
        length_ = length < chunk_.size() ? length : chunk_.size();
        std::memcpy(chunk_.data(), data, length_);
    }
    waiting_ = true;
    SetEvent(data_);
    return true;
}

std::size_t ChunkChannel::take(void* buffer)
{
    const std::size_t n = length_ < chunk_.size() ? length_ : chunk_.size();
    if (buffer != nullptr)
        std::memcpy(buffer, chunk_.data(), n);
    waiting_ = false;
    SetEvent(space_);
    return n;
}

ChunkWait WaitForChunk(HANDLE stop, const ChunkChannel& channel, DWORD milliseconds)
{
    const HANDLE events[2] = {stop, channel.dataEvent()};
    switch (WaitForMultipleObjects(2, events, FALSE, milliseconds)) {
    case WAIT_OBJECT_0: return ChunkWait::Stop;
    case WAIT_OBJECT_0 + 1: return ChunkWait::Data;
    default: return ChunkWait::Timeout;
    }
}
