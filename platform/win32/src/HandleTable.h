// The process-wide kernel-object table behind every HANDLE.
#pragma once

#include "win32/errors.h"
#include "win32/types.h"

#include <memory>

namespace winbase {

// Base of everything a HANDLE can name. Objects are shared: a handle closed on
// one thread stays alive for a call still using it on another.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// Enters the object and returns its handle ((index + 1) * 4, so it fits in 32
// bits), or null with the last error set when the table is full.
HANDLE AddHandle(std::shared_ptr<KernelObject> object);

// The object behind a handle, or null when the handle names nothing.
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);

// Drops the table's reference; false when the handle names nothing.
bool RemoveHandle(HANDLE handle);

// The object of the wanted kind, or null with ERROR_INVALID_HANDLE set.
template <class T>
std::shared_ptr<T> FindObject(HANDLE handle)
{
    std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(FindHandle(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

} // namespace winbase
