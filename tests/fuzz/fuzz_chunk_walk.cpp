// Walks every chunk of arbitrary bytes in both forms: descend into each chunk
// (containers recursively), ascend out of it, and search by each mode.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "VxWaveCore/ChunkFile.h"

namespace {

constexpr int kMaxDepth = 8;

void Walk(HFILE_D file, const MMCKINFO_D* parent, int depth)
{
    const auto mode = static_cast<DWORD>(file >> 32);
    // Every successful step moves forward, so the walk ends with the input.
    for (;;) {
        MMCKINFO_D chunk;
        if (mmioDescend_D(file, &chunk, parent, 0) != 0)
            return;
        const FOURCC id = chunk.ckid(mode);
        const bool container = id == FOURCC_RIFF || id == FOURCC_RF64 || id == FOURCC_QRIF || id == FOURCC_LIST;
        if (container && depth < kMaxDepth)
            Walk(file, &chunk, depth + 1);
        if (mmioAscend_D(file, &chunk, 0) != 0)
            return;
    }
}

void Search(HFILE_D file, UINT flags, FOURCC id, FOURCC type)
{
    const auto mode = static_cast<DWORD>(file >> 32);
    mmioSeek_D(file, 0, SEEK_SET_MMIO);
    MMCKINFO_D container;
    if (mmioDescend_D(file, &container, nullptr, 0) != 0)
        return;
    MMCKINFO_D chunk;
    chunk.ckid(mode, id);
    chunk.fccType(mode, type);
    while (mmioDescend_D(file, &chunk, &container, flags) == 0) {
        char head[4];
        mmioRead_D(file, head, sizeof head);
        if (mmioAscend_D(file, &chunk, 0) != 0)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* path = InputFile().Hold(data, size);
    const HFILE_D opened = mmioOpenRead_D(path, nullptr, MMIO_READ, 0);
    if (!opened)
        return 0;
    // The same bytes in the detected form and in the other one.
    for (const HFILE_D file : {opened, opened ^ (HFILE_D{1} << 32)}) {
        mmioSeek_D(file, 0, SEEK_SET_MMIO);
        Walk(file, nullptr, 0);
        Search(file, MMIO_FINDCHUNK, mmioFOURCC('d', 'a', 't', 'a'), 0);
        Search(file, MMIO_FINDLIST, FOURCC_LIST, mmioFOURCC('I', 'N', 'F', 'O'));
        Search(file, MMIO_FINDRIFF, 0, 0);
    }
    mmioClose_D(opened, 0);
    return 0;
}
