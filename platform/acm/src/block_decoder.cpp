#include "block_decoder.h"

#include <vector>

namespace winacm {

ConvertResult BlockDecoder::Convert(const BYTE* source, DWORD sourceBytes, BYTE* dest, DWORD destBytes,
                                    bool lastCall) const
{
    ConvertResult result;
    const DWORD outBlock = DestBlockBytes();
    while (sourceBytes - result.sourceUsed >= blockBytes_ && destBytes - result.destUsed >= outBlock) {
        const long frames = DecodeBlock(source + result.sourceUsed, blockBytes_, dest + result.destUsed);
        if (frames < 0) {
            result.ok = false;
            return result;
        }
        result.sourceUsed += blockBytes_;
        result.destUsed += static_cast<DWORD>(frames) * channels_ * 2;
    }
    const DWORD rest = sourceBytes - result.sourceUsed;
    if (!lastCall || rest == 0 || rest >= blockBytes_)
        return result;
    // The partial block may decode to less than a whole block's output, so it
    // goes through a scratch block when dest is short.
    std::vector<BYTE> scratch(outBlock);
    const long frames = DecodeBlock(source + result.sourceUsed, rest, scratch.data());
    if (frames < 0) {
        result.ok = false;
        return result;
    }
    const DWORD bytes = static_cast<DWORD>(frames) * channels_ * 2;
    if (bytes > destBytes - result.destUsed)
        return result;
    for (DWORD i = 0; i < bytes; ++i)
        dest[result.destUsed + i] = scratch[i];
    result.sourceUsed += rest;
    result.destUsed += bytes;
    return result;
}

} // namespace winacm
