// Free bytes of the work folder's file system, as the render space checks
// see them. The query can be replaced (a test, a quota-aware caller).
#pragma once

#include <cstdint>

using WorkDriveFreeBytesFunction = std::int64_t (*)();

std::int64_t WorkDriveFreeBytes();
// Returns the query it replaces; null restores the file system's own.
WorkDriveFreeBytesFunction SetWorkDriveFreeBytesFunction(WorkDriveFreeBytesFunction function);
