// Descend, ascend and create in both chunk forms. The classic form has 8-byte
// headers with 32-bit sizes, the QRIF form 12-byte headers with 64-bit sizes;
// the walk itself is the same.
#include <cstdint>
#include <limits>

#include "ChunkBytes.h"
#include "VxWaveCore/ChunkFile.h"
#include "win32/mmsystem.h"

using namespace chunkfile;

namespace {

constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');

struct ClassicForm {
    using Record = MMCKINFO;
    static constexpr int kHeader = 8;
    static constexpr FOURCC kRiff = FOURCC_RIFF;
    static std::uint64_t ReadSize(const unsigned char* in) { return GetLE32(in); }
    static void PutSize(unsigned char* out, std::uint64_t size) { PutLE32(out, static_cast<std::uint32_t>(size)); }
    // Only a walk that takes any chunk reads the type of an RF64 container.
    static bool IsAnyContainer(FOURCC id) { return id == FOURCC_RIFF || id == FOURCC_RF64 || id == FOURCC_LIST; }
};

struct QrifForm {
    using Record = _MMCKINFO_64;
    static constexpr int kHeader = 12;
    static constexpr FOURCC kRiff = FOURCC_QRIF;
    static std::uint64_t ReadSize(const unsigned char* in) { return GetLE64(in); }
    static void PutSize(unsigned char* out, std::uint64_t size) { PutLE64(out, size); }
    static bool IsAnyContainer(FOURCC id) { return id == FOURCC_QRIF || id == FOURCC_LIST; }
};

std::int64_t Tell(HMMIO_64__* file)
{
    return mmioSeek_64(file, 0, SEEK_CUR_MMIO);
}

bool SeekTo(HMMIO_64__* file, std::int64_t position)
{
    return position >= 0 && mmioSeek_64(file, position, SEEK_SET_MMIO) == position;
}

bool WriteAll(HMMIO_64__* file, const void* buffer, std::int64_t count)
{
    return mmioWrite_64(file, buffer, count) == count;
}

bool WritePad(HMMIO_64__* file)
{
    const unsigned char zero = 0;
    return WriteAll(file, &zero, 1);
}

bool ReadFourCC(HMMIO_64__* file, FOURCC* id)
{
    unsigned char bytes[4];
    if (mmioRead_64(file, bytes, 4) != 4)
        return false;
    *id = GetLE32(bytes);
    return true;
}

// Where data of this size starting at start ends, pad byte included; false
// when that lies beyond what a seek can reach (a crafted size must not wrap
// around to an earlier position and make a walk go round in circles).
bool DataEnd(std::uint64_t start, std::uint64_t size, std::int64_t* end)
{
    constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (start >= kLimit || size > kLimit - start - 1)
        return false;
    *end = static_cast<std::int64_t>(start + size + (size & 1));
    return true;
}

template <class Form>
MMRESULT Descend(HMMIO_64__* file, typename Form::Record* chunk, const typename Form::Record* parent, UINT flags)
{
    for (;;) {
        const std::int64_t position = Tell(file);
        if (position < 0)
            return MMIOERR_CHUNKNOTFOUND;
        if (parent && static_cast<std::uint64_t>(position) - parent->dwDataOffset >= parent->cksize)
            return MMIOERR_CHUNKNOTFOUND;

        unsigned char header[Form::kHeader];
        if (mmioRead_64(file, header, Form::kHeader) != Form::kHeader)
            return MMIOERR_CHUNKNOTFOUND;
        const FOURCC id = GetLE32(header);
        const std::uint64_t size = Form::ReadSize(header + 4);

        bool taken = false;
        FOURCC type = 0;
        if (flags == MMIO_FINDRIFF || flags == MMIO_FINDLIST) {
            const FOURCC sought = flags == MMIO_FINDRIFF ? Form::kRiff : FOURCC_LIST;
            if (id == sought) {
                if (!ReadFourCC(file, &type))
                    return MMIOERR_CHUNKNOTFOUND;
                taken = chunk->fccType == 0 || chunk->fccType == type;
            }
        } else if (flags == MMIO_FINDCHUNK) {
            taken = id == chunk->ckid || id == chunk->fccType || (chunk->ckid == 0 && chunk->fccType == 0);
            if (taken && (id == Form::kRiff || id == FOURCC_LIST) && !ReadFourCC(file, &type))
                return MMIOERR_CHUNKNOTFOUND;
        } else {
            taken = true;
            if (Form::IsAnyContainer(id) && !ReadFourCC(file, &type))
                return MMIOERR_CHUNKNOTFOUND;
        }

        if (taken) {
            chunk->ckid = id;
            chunk->cksize = static_cast<decltype(chunk->cksize)>(size);
            chunk->fccType = type;
            chunk->dwDataOffset = static_cast<decltype(chunk->dwDataOffset)>(position + Form::kHeader);
            chunk->dwFlags = 0;
            return 0;
        }

        std::int64_t next = 0;
        if (!DataEnd(static_cast<std::uint64_t>(position) + Form::kHeader, size, &next) || !SeekTo(file, next))
            return MMIOERR_CHUNKNOTFOUND;
    }
}

// Rewrites the size field of a dirty chunk from the current position, padding
// odd data; the size field sits right before dwDataOffset.
template <class Form>
MMRESULT FinishDirty(HMMIO_64__* file, typename Form::Record* chunk, std::int64_t position)
{
    const std::uint64_t length = static_cast<std::uint64_t>(position) - chunk->dwDataOffset;
    if (length != chunk->cksize) {
        if ((length & 1) && !WritePad(file))
            return MMIOERR_CANNOTWRITE;
        constexpr int kSizeField = Form::kHeader - 4;
        if (!SeekTo(file, static_cast<std::int64_t>(chunk->dwDataOffset) - kSizeField))
            return MMIOERR_CANNOTSEEK;
        unsigned char field[kSizeField];
        Form::PutSize(field, length);
        if (!WriteAll(file, field, kSizeField))
            return MMIOERR_CANNOTWRITE;
        chunk->cksize = static_cast<decltype(chunk->cksize)>(length);
    } else if ((chunk->cksize & 1) && !WritePad(file)) {
        return MMIOERR_CANNOTWRITE;
    }
    return 0;
}

template <class Record>
MMRESULT SeekPastData(HMMIO_64__* file, const Record* chunk)
{
    std::int64_t end = 0;
    if (!DataEnd(chunk->dwDataOffset, chunk->cksize, &end))
        return MMIOERR_CANNOTSEEK;
    return SeekTo(file, end) ? 0 : MMIOERR_CANNOTSEEK;
}

template <class Form>
MMRESULT CreateChunk(HMMIO_64__* file, typename Form::Record* chunk, UINT flags)
{
    const std::int64_t position = Tell(file);
    if (position < 0)
        return MMIOERR_CANNOTSEEK;
    const bool container = (flags & (MMIO_CREATERIFF | MMIO_CREATELIST)) != 0;
    if (flags & MMIO_CREATERIFF) {
        if (!(Form::kRiff == FOURCC_RIFF && chunk->ckid == FOURCC_RF64))
            chunk->ckid = Form::kRiff;
    } else if (flags & MMIO_CREATELIST) {
        chunk->ckid = FOURCC_LIST;
    }
    chunk->dwFlags = MMIO_DIRTY;
    chunk->dwDataOffset = static_cast<decltype(chunk->dwDataOffset)>(position + Form::kHeader);

    unsigned char header[Form::kHeader + 4];
    PutLE32(header, chunk->ckid);
    Form::PutSize(header + 4, chunk->cksize);
    PutLE32(header + Form::kHeader, chunk->fccType);
    const int length = container ? Form::kHeader + 4 : Form::kHeader;
    return WriteAll(file, header, length) ? 0 : MMIOERR_CANNOTWRITE;
}

} // namespace

MMRESULT mmioDescend_32(HMMIO_64__* file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags)
{
    return Descend<ClassicForm>(file, chunk, parent, flags);
}

MMRESULT mmioDescend_64(HMMIO_64__* file, _MMCKINFO_64* chunk, const _MMCKINFO_64* parent, UINT flags)
{
    return Descend<QrifForm>(file, chunk, parent, flags);
}

MMRESULT mmioAscend_32(HMMIO_64__* file, MMCKINFO* chunk, UINT rf64Data)
{
    const std::int64_t position = Tell(file);
    if (position < 0)
        return MMIOERR_CANNOTSEEK;
    const bool dirty = (chunk->dwFlags & MMIO_DIRTY) != 0;
    if (dirty && (chunk->ckid == FOURCC_RF64 || (rf64Data && chunk->ckid == kData))) {
        // The real size lives in ds64; the pad byte still follows odd data,
        // so the next chunk starts where a reader skipping by ds64 looks.
        std::int64_t end = position;
        if ((static_cast<std::uint64_t>(position) - chunk->dwDataOffset) & 1) {
            if (!WritePad(file))
                return MMIOERR_CANNOTWRITE;
            ++end;
        }
        if (!SeekTo(file, static_cast<std::int64_t>(chunk->dwDataOffset) - 4))
            return MMIOERR_CANNOTSEEK;
        unsigned char marker[4];
        PutLE32(marker, RF64_SIZE_MARKER);
        if (!WriteAll(file, marker, 4))
            return MMIOERR_CANNOTWRITE;
        chunk->cksize = RF64_SIZE_MARKER;
        return SeekTo(file, end) ? 0 : MMIOERR_CANNOTSEEK;
    }
    if (dirty) {
        const MMRESULT result = FinishDirty<ClassicForm>(file, chunk, position);
        if (result != 0)
            return result;
    }
    if (chunk->cksize == RF64_SIZE_MARKER)
        return SeekTo(file, position) ? 0 : MMIOERR_CANNOTSEEK;
    return SeekPastData(file, chunk);
}

MMRESULT mmioAscend_64(HMMIO_64__* file, _MMCKINFO_64* chunk, UINT /*ignored*/)
{
    const std::int64_t position = Tell(file);
    if (position < 0)
        return MMIOERR_CANNOTSEEK;
    if (chunk->dwFlags & MMIO_DIRTY) {
        const MMRESULT result = FinishDirty<QrifForm>(file, chunk, position);
        if (result != 0)
            return result;
    }
    return SeekPastData(file, chunk);
}

MMRESULT mmioCreateChunk_32(HMMIO_64__* file, MMCKINFO* chunk, UINT flags)
{
    return CreateChunk<ClassicForm>(file, chunk, flags);
}

MMRESULT mmioCreateChunk_64(HMMIO_64__* file, _MMCKINFO_64* chunk, UINT flags)
{
    return CreateChunk<QrifForm>(file, chunk, flags);
}
