#include "MovieTrace.h"

#include "VxWaveCore/FreeSpaceGuard.h"
#include "win32/mmsystem.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kLineBytes = 1000;

}  // namespace

void AppendTraceLine(const char* logPath, const char* format, ...)
{
    if (!logPath)
        return;
    // The log must exist already: it is the caller's, never made here.
    HMMIO log = mmioOpenA(const_cast<char*>(logPath), nullptr, MMIO_READWRITE);
    if (!log)
        return;
    mmioSeek(log, 0, SEEK_END);
    char line[kLineBytes];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0)
        HDRestCheckMmioWrite(log, line, n < kLineBytes ? n : kLineBytes - 1);
    mmioClose(log, 0);
}
