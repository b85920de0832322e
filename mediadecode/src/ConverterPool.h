// The slots of concurrent FLV jobs, at most 100. Every job loads the one
// converter library of the library's own folder (it keeps no state between
// calls, so one loaded instance serves them all); no copy of it is ever made
// or loaded from anywhere else. Called under LibraryLock.
#pragma once

#include <string>

// The slot taken, or -1 when 100 jobs already run; name is the library to load.
int AcquireConverterCopy(std::string& name);
void ReleaseConverterCopy(int slot);
// The next work-file name of a streamed FLV job: "<temp>nul%03d.avi".
std::string NextFlvWorkName();
