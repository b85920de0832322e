// The progress of the running file conversion, published for other threads
// (the main program's progress display) under one lock.
#pragma once

#include <cstdint>

namespace conversionprogress {

void Start(const char* sourcePath, std::int64_t totalBytes);
void Add(std::int64_t bytes);

} // namespace conversionprogress
