// Bounded copies into the fixed character arrays of the library's records.
#pragma once

#include <cstddef>
#include <cstring>

namespace vxcdr {

// Copies at most size - 1 characters and always terminates; a null source gives "".
inline void CopyText(char* destination, std::size_t size, const char* source) {
    if (size == 0)
        return;
    std::size_t length = source == nullptr ? 0 : std::strlen(source);
    if (length >= size)
        length = size - 1;
    if (length > 0)
        std::memcpy(destination, source, length);
    destination[length] = '\0';
}

} // namespace vxcdr
