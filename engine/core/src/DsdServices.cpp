#include "DsdServices.h"

#include "VxDSD/VxDSD.h"

namespace dsdservices {

CDSDRenderer* NewRenderer(int /*mode*/)
{
    return nullptr;
}

void DeleteRenderer(CDSDRenderer* /*renderer*/) {}

HFILE_D CreateEmptyDSFFile(CDSDRenderer* /*renderer*/, const char* /*path*/, DWORD /*rate*/, DWORD /*channels*/)
{
    return 0;
}

int WriteData(CDSDRenderer* /*renderer*/, const unsigned char* /*left*/, const unsigned char* /*right*/, int bytes)
{
    // No file is ever open; an empty write succeeds as the writer's does.
    return bytes <= 0 ? 1 : 0;
}

std::int64_t CloseWite(CDSDRenderer* /*renderer*/)
{
    return 0;
}

int ToPCM(CDSDtoPCMBuf* converter, const unsigned char* dsd, unsigned char* pcm, HANDLE* events)
{
    if (!converter || !dsd || !pcm)
        return 0;
    return converter->ToPCM(reinterpret_cast<const char*>(dsd), reinterpret_cast<char*>(pcm), events);
}

} // namespace dsdservices
