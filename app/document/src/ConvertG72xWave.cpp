// G.721 and G.726 WAVE files to 8 kHz mono PCM with the built-in decoders.
#include "ConvertAcmWave.h"

#include "G72xBlockDecoder.h"
#include "WaveConvertSupport.h"

#include "document/CodecMessages.h"
#include "document/WaveHeaderReaders.h"
#include "resource_codecs.h"

#include <algorithm>
#include <vector>

using namespace wavecvt;

int ConvertG72xWave(LPCSTR targetPath, LPCSTR sourcePath, ConvertProgress* progress, WORD tag)
{
    std::vector<unsigned char> formatBuffer(256, 0);
    auto* source = reinterpret_cast<WAVEFORMATEX*>(formatBuffer.data());
    DWORD frames = 0, dataSize = 0, dataOffset = 0;
    if (!ReadWaveHeader(sourcePath, source, static_cast<DWORD>(formatBuffer.size()), &frames, &dataSize,
                        &dataOffset) ||
        source->wFormatTag != tag)
        return 0;
    if (!G72xBlockDecoder::Accepts(*source)) {
        ShowCodecNotice(IDS_G72X_NOT_8K_MONO);
        return 0;
    }
    const WAVEFORMATEX pcm = G72xBlockDecoder::OutputFormat();
    const DWORD block = BlockOfOneSecond(source->nAvgBytesPerSec, 4);

    Files files;
    if (!files.OpenSource(sourcePath) || !files.CreateTarget(targetPath) || !files.CopyExtrasAndFindData(false) ||
        !files.BeginTargetData(pcm, sizeof pcm, frames))
        return 0;
    if (progress)
        progress->SetRange(0, dataSize);

    G72xBlockDecoder decoder(tag);
    std::vector<unsigned char> codes(block);
    std::vector<std::int16_t> samples(block * 2);
    for (DWORD consumed = 0; consumed < dataSize;) {
        const DWORD wanted = std::min(block, dataSize - consumed);
        const LONG got = mmioRead(files.source, reinterpret_cast<char*>(codes.data()), static_cast<LONG>(wanted));
        if (got <= 0)
            break;
        const std::size_t bytes = decoder.Decode(codes.data(), static_cast<std::size_t>(got), samples.data());
        if (!WriteAllGuarded(files.target, reinterpret_cast<const unsigned char*>(samples.data()),
                             static_cast<DWORD>(bytes)))
            return 0;
        consumed += static_cast<DWORD>(got);
        if (progress) {
            progress->OffsetPos(got);
            if (progress->Cancelled())
                return 0;
        }
    }
    return files.Finish() ? 1 : 0;
}
