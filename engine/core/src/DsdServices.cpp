#include "DsdServices.h"

#include <new>

#include "VxDSD/VxDSD.h"
#include "VxWaveCore/DSDRenderer.h"

namespace dsdservices {

CDSDRenderer* NewRenderer(int blocksToBuffer)
{
    return new (std::nothrow) CDSDRenderer(blocksToBuffer);
}

void DeleteRenderer(CDSDRenderer* renderer) { delete renderer; }

HFILE_D CreateEmptyDSFFile(CDSDRenderer* renderer, const char* path, DWORD rate, DWORD channels)
{
    return renderer != nullptr ? renderer->CreateEmptyDSFFile(path, rate, channels) : 0;
}

int WriteData(CDSDRenderer* renderer, const unsigned char* left, const unsigned char* right, int bytes)
{
    if (renderer == nullptr)
        return 0;
    return renderer->WriteData(reinterpret_cast<const char*>(left), reinterpret_cast<const char*>(right), bytes);
}

std::int64_t CloseWite(CDSDRenderer* renderer)
{
    return renderer != nullptr ? renderer->CloseWite() : 0;
}

int ToPCM(CDSDtoPCMBuf* converter, const unsigned char* dsd, unsigned char* pcm, HANDLE* events)
{
    if (!converter || !dsd || !pcm)
        return 0;
    return converter->ToPCM(reinterpret_cast<const char*>(dsd), reinterpret_cast<char*>(pcm), events);
}

} // namespace dsdservices
