// Finds the first top-level chunk of one id in a RIFF or QRIF wave file.
#include <cstdint>

#include "VxWaveCore/ChunkReaders.h"
#include "WaveChunkSupport.h"

using namespace wavechunks;

CQVTWaveExtraInfo::CQVTWaveExtraInfo() : m_file(0), m_borrowed(0) {}

CQVTWaveExtraInfo::~CQVTWaveExtraInfo()
{
    Close();
}

int CQVTWaveExtraInfo::Open(LPCSTR path, FOURCC id)
{
    Close();
    // A file without the chunk stays open until Close or the destructor.
    m_file = mmioOpenRead_D(path, nullptr, MMIO_READ, 0);
    return m_file ? Descend(id) : 0;
}

int CQVTWaveExtraInfo::Open(HFILE_D file, FOURCC id)
{
    Close();
    m_file = file;
    m_borrowed = 1;
    if (mmioSeek_D(m_file, 0, SEEK_SET_MMIO) == 0 && Descend(id))
        return 1;
    Close();
    return 0;
}

int CQVTWaveExtraInfo::Open(HMMIO mmio, FOURCC id)
{
    return Open(static_cast<HFILE_D>(reinterpret_cast<std::uintptr_t>(mmio)), id);
}

int CQVTWaveExtraInfo::Descend(FOURCC id)
{
    const DWORD mode = Mode();
    m_chunk = MMCKINFO_D();
    MMCKINFO_D container;
    if (!DescendWaveContainer(m_file, &container, false))
        return 0;
    MMCKINFO_D found;
    found.ckid(mode, id);
    if (mmioDescend_D(m_file, &found, &container, MMIO_FINDCHUNK) != 0 || found.ckid(mode) != id)
        return 0;
    m_chunk = found;
    return 1;
}

// A chunk was found exactly when the record holds its data offset, which is
// past the container header in any file.
int CQVTWaveExtraInfo::InitChunkInfo()
{
    const auto offset = static_cast<std::int64_t>(m_chunk.ulDataOffset(Mode()));
    if (!m_file || offset == 0)
        return 0;
    return mmioSeek_D(m_file, offset, SEEK_SET_MMIO) == offset ? 1 : 0;
}

int CQVTWaveExtraInfo::NextChunkInfo(FOURCC* id, int* size)
{
    if (id)
        *id = 0;
    if (size)
        *size = 0;
    if (!m_file || m_chunk.ulDataOffset(Mode()) == 0)
        return 0;
    const int reported = ReportedSize(m_file, m_chunk);
    if (reported < 0)
        return 0;
    if (id)
        *id = m_chunk.ckid(Mode());
    if (size)
        *size = reported;
    return 1;
}

int CQVTWaveExtraInfo::GetChunkInfo(QVTFILECHUNKINFO* chunk)
{
    if (!m_file || m_chunk.ulDataOffset(Mode()) == 0) {
        if (chunk) {
            chunk->ckid = 0;
            chunk->cksize = 0;
        }
        return 0;
    }
    return ReadChunkInto(m_file, m_chunk, chunk);
}

int CQVTWaveExtraInfo::Close()
{
    if (m_file && !m_borrowed)
        mmioClose_D(m_file, 0);
    m_file = 0;
    m_borrowed = 0;
    m_chunk = MMCKINFO_D();
    return 1;
}
