#include "WaveConvertSupport.h"

#include "document/CompressedWaveConversion.h"

#include "VxWaveCore/FreeSpaceGuard.h"

#include <vector>

namespace wavecvt {
namespace {

constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');
constexpr FOURCC kDisp = mmioFOURCC('D', 'I', 'S', 'P');
constexpr FOURCC kPlst = mmioFOURCC('p', 'l', 's', 't');

bool WriteChunk(HMMIO file, FOURCC id, const void* bytes, DWORD count)
{
    MMCKINFO chunk{};
    chunk.ckid = id;
    chunk.cksize = count;
    return mmioCreateChunk(file, &chunk, 0) == 0 &&
           WriteAllGuarded(file, static_cast<const unsigned char*>(bytes), count) &&
           mmioAscend(file, &chunk, 0) == 0;
}

} // namespace

Files::~Files()
{
    if (source)
        mmioClose(source, 0);
    if (target)
        mmioClose(target, 0);
}

bool Files::OpenSource(LPCSTR path)
{
    source = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (source == nullptr)
        return false;
    sourceForm.fccType = kWave;
    return mmioDescend(source, &sourceForm, nullptr, MMIO_FINDRIFF) == 0;
}

bool Files::CreateTarget(LPCSTR path)
{
    target = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_CREATE | MMIO_EXCLUSIVE | MMIO_WRITE | MMIO_ALLOCBUF);
    if (target == nullptr)
        return false;
    targetForm.fccType = kWave;
    return mmioCreateChunk(target, &targetForm, MMIO_CREATERIFF) == 0;
}

bool Files::CopyExtrasAndFindData(bool tolerateOverrunAfterData)
{
    const std::uint64_t formEnd = static_cast<std::uint64_t>(sourceForm.dwDataOffset) + sourceForm.cksize;
    bool haveFmt = false, haveData = false;
    MMCKINFO chunk{};
    while (mmioDescend(source, &chunk, &sourceForm, 0) == 0) {
        if (static_cast<std::uint64_t>(chunk.dwDataOffset) + chunk.cksize > formEnd) {
            if (tolerateOverrunAfterData && haveFmt && haveData)
                break;
            return false;
        }
        haveFmt = haveFmt || chunk.ckid == kFmt;
        haveData = haveData || chunk.ckid == kData;
        if ((chunk.ckid == kDisp || chunk.ckid == kPlst) && !CopyWaveChunk(source, target, &chunk))
            return false;
        if (mmioAscend(source, &chunk, 0) != 0)
            break;
    }
    return FindData();
}

bool Files::FindData()
{
    if (mmioSeek(source, static_cast<LONG>(sourceForm.dwDataOffset + 4), SEEK_SET_MMIO) < 0)
        return false;
    sourceData = MMCKINFO{};
    sourceData.ckid = kData;
    return mmioDescend(source, &sourceData, &sourceForm, MMIO_FINDCHUNK) == 0;
}

bool Files::BeginTargetData(const WAVEFORMATEX& format, DWORD fmtBytes, DWORD frames)
{
    unsigned char fact[4] = {static_cast<unsigned char>(frames), static_cast<unsigned char>(frames >> 8),
                             static_cast<unsigned char>(frames >> 16), static_cast<unsigned char>(frames >> 24)};
    if (!WriteChunk(target, kFmt, &format, fmtBytes) || !WriteChunk(target, kFact, fact, 4))
        return false;
    targetData = MMCKINFO{};
    targetData.ckid = kData;
    return mmioCreateChunk(target, &targetData, 0) == 0;
}

bool Files::Finish()
{
    mmioClose(source, 0);
    source = nullptr;
    const bool ok = mmioAscend(target, &targetData, 0) == 0 && mmioAscend(target, &targetForm, 0) == 0;
    const bool closed = mmioClose(target, 0) == 0;
    target = nullptr;
    return ok && closed;
}

bool WriteAllGuarded(HMMIO file, const unsigned char* bytes, DWORD count)
{
    return count == 0 ||
           HDRestCheckMmioWrite(file, reinterpret_cast<const char*>(bytes), static_cast<LONG>(count)) ==
               static_cast<LONG>(count);
}

DWORD BlockOfOneSecond(DWORD bytesPerSecond, DWORD unit)
{
    if (unit == 0)
        return 0;
    DWORD block = bytesPerSecond < kLargestBlock ? bytesPerSecond : kLargestBlock;
    block -= block % unit;
    return block == 0 ? unit : block;
}

} // namespace wavecvt

int CopyWaveChunk(HMMIO source, HMMIO target, const MMCKINFO* chunk)
{
    MMCKINFO copy{};
    copy.ckid = chunk->ckid;
    copy.cksize = chunk->cksize;
    if (mmioCreateChunk(target, &copy, 0) != 0)
        return 0;
    // In pieces, so a damaged size costs no more memory than a sound one.
    std::vector<unsigned char> piece(65536);
    for (DWORD left = chunk->cksize; left > 0;) {
        const LONG count = static_cast<LONG>(left < piece.size() ? left : piece.size());
        if (mmioRead(source, reinterpret_cast<char*>(piece.data()), count) != count ||
            !wavecvt::WriteAllGuarded(target, piece.data(), static_cast<DWORD>(count)))
            return 0;
        left -= static_cast<DWORD>(count);
    }
    return mmioAscend(target, &copy, 0) == 0 ? 1 : 0;
}
