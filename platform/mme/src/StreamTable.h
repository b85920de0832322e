// The open devices by handle. Handles start at 0x10000, above every device
// id, and are not reused, so a stale handle names nothing.
#pragma once

#include "WaveStream.h"

#include <memory>
#include <vector>

namespace mme {

DWORD_PTR NewHandle();
// Makes the stream reachable by its handle, once it is ready for calls.
void AddStream(DWORD_PTR handle, std::shared_ptr<WaveStream> stream);
// The stream of that handle and direction, or null.
std::shared_ptr<WaveStream> FindStream(DWORD_PTR handle, bool output);
void RemoveStream(DWORD_PTR handle);
std::vector<std::shared_ptr<WaveStream>> AllStreams();

} // namespace mme
