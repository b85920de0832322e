// RIFF chunk navigation of the system mmio calls: 8-byte headers, 32-bit sizes,
// data padded to an even length.
#include "FileObject.h"
#include "win32/files.h"
#include "win32/mmsystem.h"

#include <cstring>

namespace {

constexpr std::int64_t kHeaderBytes = 8;
constexpr std::int64_t kMaxOffset = 0xFFFFFFFFll;

std::shared_ptr<winbase::FileObject> FileOf(HMMIO mmio)
{
    return winbase::FindFile(reinterpret_cast<HANDLE>(mmio));
}

bool IsContainer(FOURCC id)
{
    return id == FOURCC_RIFF || id == FOURCC_LIST;
}

DWORD LoadLE32(const unsigned char* bytes)
{
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) | (static_cast<DWORD>(bytes[2]) << 16) |
           (static_cast<DWORD>(bytes[3]) << 24);
}

void StoreLE32(unsigned char* bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

enum class ReadResult { Complete, Short, Failed };

ReadResult ReadExactly(winbase::FileObject& file, unsigned char* bytes, std::uint64_t count)
{
    std::uint64_t done = 0;
    if (!file.read(bytes, count, done))
        return ReadResult::Failed;
    return done == count ? ReadResult::Complete : ReadResult::Short;
}

bool WriteExactly(winbase::FileObject& file, const unsigned char* bytes, std::uint64_t count)
{
    std::uint64_t done = 0;
    return file.write(bytes, count, done) && done == count;
}

bool SeekExactly(winbase::FileObject& file, std::int64_t target)
{
    std::int64_t position;
    return file.seek(target, FILE_BEGIN, position) && position == target;
}

bool Wanted(UINT flags, const MMCKINFO& wanted, FOURCC id, FOURCC type)
{
    if (flags & MMIO_FINDCHUNK)
        return id == wanted.ckid;
    if (flags & MMIO_FINDRIFF)
        return id == FOURCC_RIFF && (wanted.fccType == 0 || type == wanted.fccType);
    if (flags & MMIO_FINDLIST)
        return id == FOURCC_LIST && (wanted.fccType == 0 || type == wanted.fccType);
    return true;
}

} // namespace

MMRESULT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags)
{
    auto file = FileOf(mmio);
    if (!file)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    const std::int64_t end = parent ? static_cast<std::int64_t>(parent->dwDataOffset) + parent->cksize : kMaxOffset;
    std::int64_t at;
    if (!file->tell(at))
        return MMIOERR_CANNOTSEEK;
    for (;;) {
        // A header that does not fit in the parent (or in 32-bit offsets) is not a chunk.
        if (at + kHeaderBytes > end || at + kHeaderBytes > kMaxOffset)
            return MMIOERR_CHUNKNOTFOUND;
        unsigned char header[12];
        const ReadResult got = ReadExactly(*file, header, kHeaderBytes);
        if (got != ReadResult::Complete)
            return got == ReadResult::Short ? MMIOERR_CHUNKNOTFOUND : MMIOERR_CANNOTREAD;
        const FOURCC id = LoadLE32(header);
        const DWORD size = LoadLE32(header + 4);
        FOURCC type = 0;
        if (IsContainer(id)) {
            const ReadResult typeRead = ReadExactly(*file, header + 8, 4);
            if (typeRead != ReadResult::Complete)
                return typeRead == ReadResult::Short ? MMIOERR_CHUNKNOTFOUND : MMIOERR_CANNOTREAD;
            type = LoadLE32(header + 8);
        }
        if (Wanted(flags, *chunk, id, type)) {
            chunk->ckid = id;
            chunk->cksize = size;
            chunk->fccType = type;
            chunk->dwDataOffset = static_cast<DWORD>(at + kHeaderBytes);
            chunk->dwFlags = 0;
            return MMSYSERR_NOERROR;
        }
        at += kHeaderBytes + size + (size & 1);
        if (!SeekExactly(*file, at))
            return MMIOERR_CHUNKNOTFOUND;
    }
}

MMRESULT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT flags)
{
    (void)flags;
    auto file = FileOf(mmio);
    if (!file)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    if (chunk->dwFlags & MMIO_DIRTY) {
        std::int64_t at;
        if (!file->tell(at) || at < chunk->dwDataOffset)
            return MMIOERR_CANNOTSEEK;
        const std::int64_t length = at - chunk->dwDataOffset;
        if (length > kMaxOffset)
            return MMIOERR_CANNOTWRITE;
        const unsigned char pad = 0;
        if ((length & 1) && !WriteExactly(*file, &pad, 1))
            return MMIOERR_CANNOTWRITE;
        if (length != chunk->cksize) {
            unsigned char size[4];
            StoreLE32(size, static_cast<DWORD>(length));
            if (!SeekExactly(*file, static_cast<std::int64_t>(chunk->dwDataOffset) - 4))
                return MMIOERR_CANNOTSEEK;
            if (!WriteExactly(*file, size, 4))
                return MMIOERR_CANNOTWRITE;
            chunk->cksize = static_cast<DWORD>(length);
        }
    }
    const std::int64_t next = static_cast<std::int64_t>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
    return SeekExactly(*file, next) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}

MMRESULT mmioCreateChunk(HMMIO mmio, LPMMCKINFO chunk, UINT flags)
{
    auto file = FileOf(mmio);
    if (!file)
        return MMSYSERR_INVALHANDLE;
    if (chunk == nullptr)
        return MMSYSERR_INVALPARAM;
    std::int64_t at;
    if (!file->tell(at) || at + kHeaderBytes > kMaxOffset)
        return MMIOERR_CANNOTSEEK;
    if (flags & MMIO_CREATERIFF)
        chunk->ckid = FOURCC_RIFF;
    else if (flags & MMIO_CREATELIST)
        chunk->ckid = FOURCC_LIST;
    const bool typed = (flags & (MMIO_CREATERIFF | MMIO_CREATELIST)) != 0;
    chunk->dwDataOffset = static_cast<DWORD>(at + kHeaderBytes);
    chunk->dwFlags = MMIO_DIRTY;
    unsigned char header[12];
    StoreLE32(header, chunk->ckid);
    StoreLE32(header + 4, chunk->cksize);
    StoreLE32(header + 8, chunk->fccType);
    return WriteExactly(*file, header, typed ? 12 : 8) ? MMSYSERR_NOERROR : MMIOERR_CANNOTWRITE;
}
