#include "VxWaveCore/DSDRenderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr DWORD kCreateReadWriteExclusive = 0x11002;
constexpr int kBlock = 4096;
constexpr unsigned char kSilence = 0x69;

void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool WriteAll(HFILE_D file, const void* data, std::int64_t bytes) { return mmioWrite_D(file, data, bytes) == bytes; }

bool WriteLeAt(HFILE_D file, std::int64_t offset, std::initializer_list<std::uint64_t> values)
{
    std::vector<unsigned char> bytes;
    for (std::uint64_t v : values)
        PutLe(bytes, v, 8);
    return mmioSeek_D(file, offset, 0) == offset && WriteAll(file, bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

HFILE_D CDSDRenderer::CreateEmptyDSFFile(const char* path, unsigned long sampleRate, unsigned long channels)
{
    CloseWite();
    m_samplesWritten = 0;
    // The blocks hold two channels; a header with another count would not
    // describe the data.
    if (path == nullptr || channels != 2)
        return 0;
    m_writeFile = mmioOpenWrite_D(path, nullptr, kCreateReadWriteExclusive, 1);
    if ((m_writeFile & 0xFFFFFFFFu) == 0) {
        m_writeFile = 0;
        return 0;
    }
    std::vector<unsigned char> header;
    header.insert(header.end(), {'D', 'S', 'D', ' '});
    PutLe(header, 28, 8);
    PutLe(header, 0, 8);
    PutLe(header, 0, 8);
    header.insert(header.end(), {'f', 'm', 't', ' '});
    PutLe(header, 52, 8);
    m_fmtBodyPos = header.size();
    for (std::uint64_t v : {1ul, 0ul, 2ul, channels, sampleRate, 1ul})
        PutLe(header, v, 4);
    PutLe(header, 0, 8);
    PutLe(header, kBlock, 4);
    PutLe(header, 0, 4);
    m_dataChunkPos = header.size();
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    PutLe(header, 0, 8);
    m_writeLeft.reset(new (std::nothrow) unsigned char[kBlock]());
    m_writeRight.reset(new (std::nothrow) unsigned char[kBlock]());
    m_writeFill = 0;
    if (!WriteAll(m_writeFile, header.data(), static_cast<std::int64_t>(header.size())) || !m_writeLeft || !m_writeRight) {
        mmioClose_D(m_writeFile, 0);
        std::remove(path);
        m_writeFile = 0;
        m_writeLeft.reset();
        m_writeRight.reset();
        return 0;
    }
    return m_writeFile;
}

bool CDSDRenderer::WriteBlockPair()
{
    const bool whole = WriteAll(m_writeFile, m_writeLeft.get(), kBlock) && WriteAll(m_writeFile, m_writeRight.get(), kBlock);
    if (whole)
        m_samplesWritten += 8 * kBlock;
    return whole;
}

int CDSDRenderer::WriteData(const char* left, const char* right, int length)
{
    if (m_writeFile == 0)
        return 0;
    bool failed = false;
    while (length > 0) {
        const int n = std::min(kBlock - m_writeFill, length);
        std::memcpy(m_writeLeft.get() + m_writeFill, left, static_cast<std::size_t>(n));
        std::memcpy(m_writeRight.get() + m_writeFill, right, static_cast<std::size_t>(n));
        m_writeFill += n;
        if (m_writeFill == kBlock) {
            m_writeFill = 0;
            failed = !WriteBlockPair() || failed;
        }
        left += n;
        right += n;
        length -= n;
    }
    if (!failed)
        return 1;
    m_writeLeft.reset();
    m_writeRight.reset();
    mmioClose_D(m_writeFile, 0);
    m_writeFile = 0;
    return 0;
}

std::int64_t CDSDRenderer::CloseWite()
{
    if (m_writeFile != 0) {
        std::uint64_t count = m_samplesWritten;
        if (m_writeFill > 0) {
            std::memset(m_writeLeft.get() + m_writeFill, kSilence, static_cast<std::size_t>(kBlock - m_writeFill));
            std::memset(m_writeRight.get() + m_writeFill, kSilence, static_cast<std::size_t>(kBlock - m_writeFill));
            if (WriteBlockPair())
                count += 8 * static_cast<std::uint64_t>(m_writeFill);
            m_writeFill = 0;
        }
        const std::uint64_t dataSize = m_samplesWritten / 8 * 2 + 12;
        unsigned char data[12] = {'d', 'a', 't', 'a'};
        for (int i = 0; i < 8; ++i)
            data[4 + i] = static_cast<unsigned char>(dataSize >> (8 * i));
        const auto dataAt = static_cast<std::int64_t>(m_dataChunkPos);
        if (mmioSeek_D(m_writeFile, dataAt, 0) == dataAt)
            WriteAll(m_writeFile, data, 12);
        WriteLeAt(m_writeFile, static_cast<std::int64_t>(m_fmtBodyPos) + 24, {count});
        WriteLeAt(m_writeFile, 4, {28, m_dataChunkPos + dataSize, 0});
        mmioClose_D(m_writeFile, 0);
    }
    m_writeFile = 0;
    m_writeLeft.reset();
    m_writeRight.reset();
    return static_cast<std::int64_t>(m_samplesWritten);
}
