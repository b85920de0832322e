// Walks the sub-chunks of a wave file's LIST/INFO tag list.
#include <cstdint>
#include <limits>

#include "VxWaveCore/ChunkReaders.h"
#include "WaveChunkSupport.h"

using namespace wavechunks;

namespace {

std::uint16_t LE16(const unsigned char* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

std::uint64_t LE64(const unsigned char* in)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

// Finds the chunk of this id from the container's first sub-chunk on.
bool FindFromStart(HFILE_D file, const MMCKINFO_D& container, std::int64_t start, FOURCC id, MMCKINFO_D* chunk)
{
    if (mmioSeek_D(file, start, SEEK_SET_MMIO) != start)
        return false;
    *chunk = MMCKINFO_D();
    chunk->ckid(ModeOf(file), id);
    return mmioDescend_D(file, chunk, &container, MMIO_FINDCHUNK) == 0;
}

// Reads at most capacity bytes of the chunk just entered; the bytes read.
std::int64_t ReadBounded(HFILE_D file, const MMCKINFO_D& chunk, unsigned char* buffer, std::uint64_t capacity,
                         std::uint64_t* wanted)
{
    const std::uint64_t size = chunk.cksize(ModeOf(file));
    *wanted = size < capacity ? size : capacity;
    return mmioRead_D(file, buffer, static_cast<std::int64_t>(*wanted));
}

// Bytes of sample data in an RF64 file by its ds64 frame count and format;
// false when the product overflows.
bool Rf64DataBytes(HFILE_D file, const MMCKINFO_D& container, std::int64_t start, std::uint64_t* bytes)
{
    std::uint64_t frames = 0;
    MMCKINFO_D chunk;
    if (FindFromStart(file, container, start, kDs64, &chunk)) {
        unsigned char ds64[32] = {};
        std::uint64_t wanted = 0;
        const std::int64_t got = ReadBounded(file, chunk, ds64, sizeof ds64, &wanted);
        if (got >= 24 && static_cast<std::uint64_t>(got) == wanted)
            frames = LE64(ds64 + 16);
    }

    unsigned char format[40] = {};
    if (FindFromStart(file, container, start, kFmt, &chunk)) {
        std::uint64_t wanted = 0;
        ReadBounded(file, chunk, format, sizeof format, &wanted);
    }
    const std::uint64_t channels = LE16(format + 2);
    const std::uint64_t bits = LE16(format + 14);

    const std::uint64_t frameBits = channels * bits;
    if (frameBits != 0 && frames > std::numeric_limits<std::uint64_t>::max() / frameBits)
        return false;
    *bytes = frames * frameBits / 8;
    return true;
}

} // namespace

CQVTWaveListInfo::CQVTWaveListInfo() : m_file(0), m_borrowed(0) {}

CQVTWaveListInfo::~CQVTWaveListInfo()
{
    Close();
}

int CQVTWaveListInfo::Open(LPCSTR path)
{
    Close();
    m_file = mmioOpenRead_D(path, nullptr, MMIO_READ, 0);
    if (!m_file)
        return 0;
    if (Descend())
        return 1;
    Close();
    return 0;
}

int CQVTWaveListInfo::Open(HFILE_D file)
{
    Close();
    m_file = file;
    m_borrowed = 1;
    if (mmioSeek_D(m_file, 0, SEEK_SET_MMIO) == 0 && Descend())
        return 1;
    Close();
    return 0;
}

int CQVTWaveListInfo::Open(HMMIO mmio)
{
    return Open(static_cast<HFILE_D>(reinterpret_cast<std::uintptr_t>(mmio)));
}

int CQVTWaveListInfo::Descend()
{
    const DWORD mode = Mode();
    m_list = MMCKINFO_D();
    m_current = MMCKINFO_D();
    MMCKINFO_D container;
    if (!DescendWaveContainer(m_file, &container, true))
        return 0;
    const auto afterForm = static_cast<std::int64_t>(container.ulDataOffset(mode) + 4);

    // fccType stays 0: the first LIST of any form is taken, and only INFO counts.
    m_list.ckid(mode, FOURCC_LIST);
    if (mmioDescend_D(m_file, &m_list, &container, MMIO_FINDLIST) == 0)
        return m_list.fccType(mode) == kInfo ? 1 : 0;
    if (container.ckid(mode) != FOURCC_RF64)
        return 0;

    // The data chunk of an RF64 file cannot be skipped by its size field;
    // skip it by the frame count of ds64 instead.
    std::uint64_t dataBytes = 0;
    if (!Rf64DataBytes(m_file, container, afterForm, &dataBytes))
        return 0;
    MMCKINFO_D data;
    if (!FindFromStart(m_file, container, afterForm, kData, &data))
        return 0;
    const std::uint64_t start = data.ulDataOffset(mode);
    const std::uint64_t skip = dataBytes + (dataBytes & 1);
    constexpr auto kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (skip > kLimit - start)
        return 0;
    const auto next = static_cast<std::int64_t>(start + skip);
    if (mmioSeek_D(m_file, next, SEEK_SET_MMIO) != next)
        return 0;
    m_list = MMCKINFO_D();
    m_list.ckid(mode, FOURCC_LIST);
    if (mmioDescend_D(m_file, &m_list, &container, MMIO_FINDLIST) != 0)
        return 0;
    return m_list.fccType(mode) == kInfo ? 1 : 0;
}

int CQVTWaveListInfo::GetCount(int* count)
{
    if (count)
        *count = 0;
    if (!m_file || !count)
        return 0;
    const auto first = static_cast<std::int64_t>(m_list.ulDataOffset(Mode()) + 4);
    if (mmioSeek_D(m_file, first, SEEK_SET_MMIO) != first)
        return 0;
    int items = 0;
    for (;;) {
        MMCKINFO_D item;
        if (mmioDescend_D(m_file, &item, &m_list, 0) != 0)
            break;
        if (mmioAscend_D(m_file, &item, 0) != 0)
            return 0;
        ++items;
    }
    *count = items;
    return 1;
}

int CQVTWaveListInfo::InitChunkInfo()
{
    if (!m_file)
        return 0;
    const auto first = static_cast<std::int64_t>(m_list.ulDataOffset(Mode()) + 4);
    if (mmioSeek_D(m_file, first, SEEK_SET_MMIO) != first)
        return 0;
    m_current = MMCKINFO_D();
    return 1;
}

int CQVTWaveListInfo::NextChunkInfo(FOURCC* id, int* size)
{
    if (id)
        *id = 0;
    if (size)
        *size = 0;
    if (!m_file)
        return 0;
    const DWORD mode = Mode();
    if (m_current.ckid(mode) != 0 && mmioAscend_D(m_file, &m_current, 0) != 0)
        return 0;
    if (mmioDescend_D(m_file, &m_current, &m_list, 0) != 0)
        return 0;
    const int reported = ReportedSize(m_file, m_current);
    if (reported < 0)
        return 0;
    if (id)
        *id = m_current.ckid(mode);
    if (size)
        *size = reported;
    return 1;
}

int CQVTWaveListInfo::GetChunkInfo(QVTFILECHUNKINFO* chunk)
{
    if (!m_file) {
        if (chunk) {
            chunk->ckid = 0;
            chunk->cksize = 0;
        }
        return 0;
    }
    return ReadChunkInto(m_file, m_current, chunk);
}

int CQVTWaveListInfo::Close()
{
    if (m_file && !m_borrowed)
        mmioClose_D(m_file, 0);
    m_file = 0;
    m_borrowed = 0;
    return 1;
}
