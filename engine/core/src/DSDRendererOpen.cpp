#include "VxWaveCore/DSDRenderer.h"

#include <cstring>
#include <cstdint>
#include <new>

#include "DsdBytes.h"
#include "DsdSaveProgress.h"

namespace {

// Channel counts, block sizes and bits divide positions and sizes: anything
// outside what a DSD file can hold is refused before it is used.
constexpr std::uint32_t kMaxChannels = 32;
constexpr std::uint32_t kMaxBlockSize = 1u << 20;
constexpr std::int64_t kMaxRingBytes = 1 << 26;
constexpr std::uint32_t kInterleavedBlock = 4096;

bool ValidBits(std::uint32_t bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

bool Is(const unsigned char* id, const char* text) { return std::memcmp(id, text, 4) == 0; }

std::unique_ptr<unsigned char[]> Bytes(std::int64_t n)
{
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[static_cast<std::size_t>(n)]());
}

}  // namespace

CDSDRenderer::CDSDRenderer(int blocksToBuffer) : m_blocksToBuffer(blocksToBuffer < 0 ? 0 : blocksToBuffer)
{
    dsdsave::SetProgress(nullptr);
}

CDSDRenderer::~CDSDRenderer()
{
    CloseWite();
    ReleaseReading();
}

void CDSDRenderer::ReleaseReading()
{
    ReadClose();
    if (m_readFile != 0)
        mmioClose_D(m_readFile, 0);
    m_readFile = 0;
    m_ringLeft.reset();
    m_ringRight.reset();
    m_stash.reset();
    m_stashLength = 0;
    m_staging.reset();
    m_ringSize = m_readOffset = m_fillOffset = m_wrapStart = 0;
    m_kind = -1;
}

int CDSDRenderer::OpenAndSeek(const char* path, std::int64_t samplePosition, int startThread)
{
    // The thread would refill rings and read a file that are about to go.
    ReleaseReading();
    if (path == nullptr || samplePosition < 0)
        return 0;
    m_readFile = mmioOpenRead_D(path, nullptr, 0, 0);
    if (m_readFile == 0)
        return 0;
    unsigned char magic[4];
    if (mmioRead_D(m_readFile, magic, 4) != 4) {
        ReleaseReading();
        return 0;
    }
    int opened = 0;
    if (Is(magic, "DSD "))
        opened = OpenDSF(samplePosition);
    else if (Is(magic, "FRM8"))
        opened = OpenDIFF(samplePosition);
    else if (Is(magic, "1bit"))
        opened = OpenWSD(samplePosition);
    if (opened == 0) {
        ReleaseReading();
        return 0;
    }
    m_readOffset = 0;
    m_position = samplePosition;
    if (startThread != 0 && !StartThread(m_kind == 0 ? &CDSDRenderer::DSFThreadEntry : &CDSDRenderer::DIFFThreadEntry)) {
        ReleaseReading();
        return 0;
    }
    return 1;
}

int CDSDRenderer::OpenDSF(std::int64_t samplePosition)
{
    m_kind = 0;
    unsigned char header[36];
    if (mmioRead_D(m_readFile, header, 36) != 36 || !Is(header + 24, "fmt "))
        return 0;
    unsigned char fmt[40];
    if (mmioRead_D(m_readFile, fmt, 40) != 40)
        return 0;
    m_channels = static_cast<std::uint32_t>(dsdbytes::LittleEndian(fmt + 12, 4));
    m_sampleRate = static_cast<std::uint32_t>(dsdbytes::LittleEndian(fmt + 16, 4));
    m_bitsPerSample = static_cast<std::uint32_t>(dsdbytes::LittleEndian(fmt + 20, 4));
    m_sampleCount = dsdbytes::LittleEndian(fmt + 24, 8);
    m_blockSize = static_cast<std::uint32_t>(dsdbytes::LittleEndian(fmt + 32, 4));
    if (m_channels == 0 || m_channels > kMaxChannels || m_blockSize == 0 || m_blockSize > kMaxBlockSize ||
        !ValidBits(m_bitsPerSample))
        return 0;
    for (;;) {
        unsigned char chunk[12];
        if (mmioRead_D(m_readFile, chunk, 12) != 12)
            return 0;
        if (Is(chunk, "data"))
            break;
        const std::uint64_t size = dsdbytes::LittleEndian(chunk + 4, 8);
        if (size < 12 || size - 12 > static_cast<std::uint64_t>(INT64_MAX) ||
            mmioSeek_D(m_readFile, static_cast<std::int64_t>(size - 12), 1) < 0)
            return 0;
    }
    m_dataStart = static_cast<std::uint64_t>(mmioSeek_D(m_readFile, 0, 1));

    const std::int64_t block = m_blockSize;
    const std::int64_t byte = samplePosition / (8 / m_bitsPerSample);
    const std::int64_t group = byte / block;
    const std::int64_t within = byte % block;
    const std::int64_t head = within != 0 ? block - within : 0;
    const std::int64_t ringBytes = head + static_cast<std::int64_t>(m_blocksToBuffer) * block;
    if (ringBytes > kMaxRingBytes || group > INT64_MAX / (block * m_channels))
        return 0;
    if (mmioSeek_D(m_readFile, static_cast<std::int64_t>(m_channels) * group * block + within, 1) < 0)
        return 0;
    m_ringSize = static_cast<int>(ringBytes);
    m_fillOffset = m_wrapStart = static_cast<int>(head);
    if (m_ringSize == 0)
        return 1;
    m_ringLeft = Bytes(m_ringSize);
    if (m_channels >= 2)
        m_ringRight = Bytes(m_ringSize);
    if (!m_ringLeft || (m_channels >= 2 && !m_ringRight))
        return 0;
    const std::int64_t otherBlocks = m_channels > 2 ? static_cast<std::int64_t>(m_channels - 2) * block : 0;
    // Short reads leave zeros in the ring: the end of a short file plays as silence.
    mmioRead_D(m_readFile, m_ringLeft.get(), head);
    if (head != 0 && m_ringRight) {
        mmioSeek_D(m_readFile, within, 1);
        mmioRead_D(m_readFile, m_ringRight.get(), head);
    }
    if (head != 0 && otherBlocks != 0)
        mmioSeek_D(m_readFile, otherBlocks, 1);
    for (int i = 0; i < m_blocksToBuffer; ++i)
        ReadDSFBlock(static_cast<int>(head + i * block));
    DSFBitReverse(m_ringLeft.get(), m_ringSize);
    DSFBitReverse(m_ringRight.get(), m_ringSize);
    return 1;
}

int CDSDRenderer::OpenDIFF(std::int64_t samplePosition)
{
    m_kind = 1;
    unsigned char form[12];
    if (mmioRead_D(m_readFile, form, 12) != 12 || !Is(form + 8, "DSD "))
        return 0;
    unsigned char compression[4] = {'D', 'S', 'D', ' '};
    for (;;) {
        unsigned char chunk[12];
        if (mmioRead_D(m_readFile, chunk, 12) != 12)
            return 0;
        const std::uint64_t size = dsdbytes::BigEndian(chunk + 4, 8);
        if (size > static_cast<std::uint64_t>(INT64_MAX) - 1)
            return 0;
        if (Is(chunk, "PROP")) {
            unsigned char type[4];
            if (size < 4 || mmioRead_D(m_readFile, type, 4) != 4)
                return 0;
            std::int64_t remaining = static_cast<std::int64_t>(size) - 4;
            bool soundMet = false;
            while (remaining >= 12) {
                unsigned char local[12];
                if (mmioRead_D(m_readFile, local, 12) != 12)
                    break;
                const std::uint64_t localSize = dsdbytes::BigEndian(local + 4, 8);
                if (Is(local, reinterpret_cast<const char*>(compression))) {
                    mmioSeek_D(m_readFile, -12, 1);
                    soundMet = true;
                    break;
                }
                const std::int64_t body =
                    localSize < static_cast<std::uint64_t>(remaining - 12) ? static_cast<std::int64_t>(localSize) : remaining - 12;
                const std::int64_t start = mmioSeek_D(m_readFile, 0, 1);
                unsigned char value[5] = {};
                if (Is(local, "FS  ") && body >= 4 && mmioRead_D(m_readFile, value, 4) == 4)
                    m_sampleRate = static_cast<std::uint32_t>(dsdbytes::BigEndian(value, 4));
                else if (Is(local, "CHNL") && body >= 2 && mmioRead_D(m_readFile, value, 2) == 2)
                    m_channels = static_cast<std::uint32_t>(dsdbytes::BigEndian(value, 2));
                else if (Is(local, "CMPR") && body >= 4 && mmioRead_D(m_readFile, value, 4) == 4)
                    std::memcpy(compression, value, 4);
                const std::int64_t skip = body + static_cast<std::int64_t>(localSize & 1);
                // A size that points past any file a position can name is damage.
                if (start < 0 || skip > INT64_MAX - start || mmioSeek_D(m_readFile, start + skip, 0) < 0)
                    return 0;
                remaining -= 12 + body;
            }
            if (!soundMet && mmioSeek_D(m_readFile, remaining > 0 ? remaining : 0, 1) < 0)
                return 0;
            continue;
        }
        if (Is(chunk, reinterpret_cast<const char*>(compression))) {
            if (m_channels == 0 || m_channels > kMaxChannels)
                return 0;
            m_dataStart = static_cast<std::uint64_t>(mmioSeek_D(m_readFile, 0, 1));
            m_sampleCount = size * 8 / m_channels;
            break;
        }
        if (mmioSeek_D(m_readFile, static_cast<std::int64_t>(size + (size & 1)), 1) < 0)
            return 0;
    }
    return LoadInterleavedRings(samplePosition);
}

int CDSDRenderer::OpenWSD(std::int64_t samplePosition)
{
    m_kind = 2;
    unsigned char header[124];
    if (mmioRead_D(m_readFile, header, 124) != 124)
        return 0;
    // Offsets below count from the start of the file; 4 bytes are read already.
    const auto at = [&](int offset) { return header + offset - 4; };
    m_channels = at(44)[0];
    m_sampleRate = static_cast<std::uint32_t>(dsdbytes::BigEndian(at(36), 4));
    const std::uint64_t fileSize = (dsdbytes::BigEndian(at(16), 4) << 32) + dsdbytes::BigEndian(at(12), 4);
    const std::uint64_t dataOffset = dsdbytes::BigEndian(at(24), 4);
    if (m_channels == 0 || m_channels > kMaxChannels)
        return 0;
    m_sampleCount = fileSize > dataOffset ? (fileSize - dataOffset) * 8 / m_channels : 0;
    if (mmioSeek_D(m_readFile, static_cast<std::int64_t>(dataOffset), 0) < 0)
        return 0;
    m_dataStart = dataOffset;
    return LoadInterleavedRings(samplePosition);
}

int CDSDRenderer::LoadInterleavedRings(std::int64_t samplePosition)
{
    m_bitsPerSample = 1;
    m_blockSize = kInterleavedBlock;
    if (mmioSeek_D(m_readFile, samplePosition / 8 * m_channels, 1) < 0)
        return 0;
    const std::int64_t ringBytes = static_cast<std::int64_t>(m_blocksToBuffer) * kInterleavedBlock;
    if (ringBytes * m_channels > kMaxRingBytes)
        return 0;
    m_ringSize = static_cast<int>(ringBytes);
    m_fillOffset = m_wrapStart = 0;
    if (m_ringSize == 0)
        return 1;
    m_ringLeft = Bytes(m_ringSize);
    if (m_channels >= 2)
        m_ringRight = Bytes(m_ringSize);
    m_staging = Bytes(ringBytes * m_channels);
    if (!m_ringLeft || !m_staging || (m_channels >= 2 && !m_ringRight))
        return 0;
    for (int i = 0; i < m_blocksToBuffer; ++i)
        ReadInterleavedBlock(static_cast<int>(i * kInterleavedBlock));
    return 1;
}
