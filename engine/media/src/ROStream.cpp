#include "VxWaveCore/WmvSyncReader.h"

#include "media/MediaResults.h"

CROStream::~CROStream()
{
    Close();
}

long CROStream::Open(const char* path)
{
    Close();
    m_file = path ? std::fopen(path, "rb") : nullptr;
    return m_file ? 0 : E_FAIL;
}

void CROStream::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

ULONG CROStream::AddRef()
{
    return static_cast<ULONG>(++m_refs);
}

ULONG CROStream::Release()
{
    const LONG left = --m_refs;
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

long CROStream::Read(void* buffer, ULONG count, ULONG* read)
{
    const std::size_t got = m_file && buffer ? std::fread(buffer, 1, count, m_file) : 0;
    if (read)
        *read = static_cast<ULONG>(got);
    return got == count ? S_OK : E_FAIL;
}

long CROStream::Seek(std::int64_t offset, DWORD origin)
{
    static const int whence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin > 2)
        return E_INVALIDARG;
    return m_file && fseeko(m_file, offset, whence[origin]) == 0 ? S_OK : E_FAIL;
}

long CROStream::Stat(std::uint64_t* size)
{
    if (!size || !m_file)
        return E_INVALIDARG;
    const off_t here = ftello(m_file);
    if (here < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return E_FAIL;
    const off_t end = ftello(m_file);
    if (fseeko(m_file, here, SEEK_SET) != 0 || end < 0)
        return E_FAIL;
    *size = static_cast<std::uint64_t>(end);
    return S_OK;
}

int CROStream::Read(std::uint8_t* buffer, int count)
{
    ULONG got = 0;
    if (count <= 0)
        return 0;
    Read(static_cast<void*>(buffer), static_cast<ULONG>(count), &got);
    return got > 0 ? static_cast<int>(got) : std::ferror(m_file) ? -1 : 0;
}

std::int64_t CROStream::Seek(std::int64_t offset, int whence)
{
    const DWORD origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? 1 : whence == SEEK_END ? 2 : 3;
    if (FAILED(Seek(offset, origin)))
        return -1;
    return ftello(m_file);
}

std::int64_t CROStream::Size()
{
    std::uint64_t size = 0;
    return SUCCEEDED(Stat(&size)) ? static_cast<std::int64_t>(size) : -1;
}
