#include <cstdio>
#include <cstring>
#include <vector>

#include "DsdConversionHeaders.h"
#include "DsdSaveProgress.h"
#include "VxDSD/DsdRecords.h"
#include "VxWaveCore/DSDRenderer.h"

void SetDSDSaveProgressCallbackFunc(int (*progress)(int percent)) { dsdsave::SetProgress(progress); }

namespace {

constexpr DWORD kCreateReadWriteExclusive = 0x11002;
constexpr std::uint32_t kInterleavedBlock = 4096;
constexpr std::uint32_t kMaxChannels = 32;
constexpr std::uint32_t kMaxBlockSize = 1u << 20;
constexpr unsigned char kSilence = 0x69;

bool Cancelled(int percent)
{
    const dsdsave::ProgressFunc progress = dsdsave::Progress();
    return progress != nullptr && progress(percent) == 0;
}

// Per-channel blocks (DSF, LSB first) to bytes interleaved by channel (MSB
// first), or back.
void BlocksToInterleaved(const unsigned char* blocks, unsigned char* out, std::uint32_t channels, std::uint32_t block)
{
    for (std::uint32_t i = 0; i < block; ++i)
        for (std::uint32_t c = 0; c < channels; ++c)
            out[i * channels + c] = blocks[c * block + i];
    CDSDRenderer::DSFBitReverse(out, static_cast<int>(channels * block));
}

void InterleavedToBlocks(const unsigned char* in, std::size_t bytes, unsigned char* blocks, std::uint32_t channels,
                         std::uint32_t block)
{
    for (std::size_t k = 0; k < bytes; ++k)
        blocks[(k % channels) * block + k / channels] = in[k];
    CDSDRenderer::DSFBitReverse(blocks, static_cast<int>(channels * block));
}

bool WriteAll(HFILE_D file, const unsigned char* data, std::uint64_t bytes)
{
    return mmioWrite_D(file, data, static_cast<std::int64_t>(bytes)) == static_cast<std::int64_t>(bytes);
}

bool ReadAll(HFILE_D file, unsigned char* data, std::uint64_t bytes)
{
    return mmioRead_D(file, data, static_cast<std::int64_t>(bytes)) == static_cast<std::int64_t>(bytes);
}

}  // namespace

int CDSDRenderer::Convert(const char* source, const char* destination, const void* infoRecord, void* tag, bool fromDsf,
                          int outputKind)
{
    const auto* info = static_cast<const DSD_INFO*>(infoRecord);
    if (info == nullptr || destination == nullptr)
        return 0;
    const bool opened = OpenAndSeek(source, 0, 0) == 1;
    // The source must be the kind this conversion reads, and the counts it
    // divides by must be usable.
    const std::uint32_t channels = info->channels > 0 ? static_cast<std::uint32_t>(info->channels) : 0;
    const std::uint32_t block = fromDsf ? info->blockSize : kInterleavedBlock;
    if (!opened || (m_kind == 0) != fromDsf || channels == 0 || channels > kMaxChannels || block == 0 ||
        block > kMaxBlockSize || info->sampleCount < 0 ||
        mmioSeek_D(m_readFile, static_cast<std::int64_t>(m_dataStart), 0) != static_cast<std::int64_t>(m_dataStart)) {
        ReleaseReading();
        return 0;
    }
    const std::uint64_t piece = static_cast<std::uint64_t>(channels) * block;
    const std::uint64_t total = channels * (static_cast<std::uint64_t>(info->sampleCount) / 8);
    const std::uint64_t pieces = total / piece;
    const std::uint64_t rest = total % piece;
    const dsdheaders::Shape shape{channels, static_cast<std::uint32_t>(info->sampleRate),
                                  info->bitsPerSample > 0 ? static_cast<std::uint32_t>(info->bitsPerSample) : 1u,
                                  static_cast<std::uint64_t>(info->sampleCount), block};
    const std::uint64_t dataChunkSize = 12 + piece * (pieces + (rest != 0 ? 1 : 0));
    std::vector<unsigned char> header = outputKind == 0   ? dsdheaders::Dsf(shape, dataChunkSize)
                                        : outputKind == 1 ? dsdheaders::Diff(shape, total)
                                                          : dsdheaders::Wsd(shape, total);
    const std::uint64_t dataChunkPos = header.size() - 12;

    const HFILE_D out = mmioOpenWrite_D(destination, nullptr, kCreateReadWriteExclusive, 1);
    bool ok = (out & 0xFFFFFFFFu) != 0 && WriteAll(out, header.data(), header.size());
    std::vector<unsigned char> in(piece), converted(piece);
    const bool toDsf = outputKind == 0;
    for (std::uint64_t i = 0; ok && i < pieces; ++i) {
        // A short source read would write whatever the buffer held.
        ok = ReadAll(m_readFile, in.data(), piece);
        if (!ok)
            break;
        const unsigned char* result = in.data();
        if (toDsf && !fromDsf) {
            InterleavedToBlocks(in.data(), piece, converted.data(), channels, block);
            result = converted.data();
        } else if (!toDsf && fromDsf) {
            BlocksToInterleaved(in.data(), converted.data(), channels, block);
            result = converted.data();
        }
        ok = WriteAll(out, result, piece) && !Cancelled(static_cast<int>(100 * i / pieces));
    }
    if (ok && rest != 0) {
        if (toDsf && !fromDsf) {
            ok = ReadAll(m_readFile, in.data(), rest);
            InterleavedToBlocks(in.data(), rest, converted.data(), channels, block);
            for (std::uint32_t c = 0; c < channels; ++c)
                std::memset(converted.data() + c * block + rest / channels, kSilence, block - rest / channels);
            ok = ok && WriteAll(out, converted.data(), piece) && !Cancelled(100);
        } else if (toDsf) {
            ok = ReadAll(m_readFile, in.data(), piece);
            for (std::uint32_t c = 0; ok && c < channels; ++c) {
                std::vector<unsigned char> padded(block, kSilence);
                std::memcpy(padded.data(), in.data() + c * block, rest / channels);
                ok = WriteAll(out, padded.data(), block);
            }
            ok = ok && !Cancelled(100);
        } else if (fromDsf) {
            ok = ReadAll(m_readFile, in.data(), piece);
            BlocksToInterleaved(in.data(), converted.data(), channels, block);
            ok = ok && WriteAll(out, converted.data(), rest);
        } else {
            ok = ReadAll(m_readFile, in.data(), rest) && WriteAll(out, in.data(), rest);
        }
    }
    if (ok && toDsf) {
        const std::int64_t tagAt = mmioSeek_D(out, 0, 1);
        int tagLength = 0;
        if (tag != nullptr) {
            tagLength = id3tag_write_v2(out, tag);
            ok = tagLength >= 0;
        }
        std::vector<unsigned char> sizes;
        for (std::uint64_t v : {std::uint64_t{28}, dataChunkPos + dataChunkSize + static_cast<std::uint64_t>(tagLength),
                                tag != nullptr ? static_cast<std::uint64_t>(tagAt) : 0})
            for (int b = 0; b < 8; ++b)
                sizes.push_back(static_cast<unsigned char>(v >> (8 * b)));
        ok = ok && mmioSeek_D(out, 4, 0) == 4 && WriteAll(out, sizes.data(), sizes.size());
    }
    if ((out & 0xFFFFFFFFu) != 0)
        mmioClose_D(out, 0);
    ReleaseReading();
    if (!ok && (out & 0xFFFFFFFFu) != 0)
        std::remove(destination);
    return ok ? 1 : 0;
}

int CDSDRenderer::SaveDSFFromDIFFOrWSD(const char* s, const char* d, void* info, void* tag) { return Convert(s, d, info, tag, false, 0); }
int CDSDRenderer::SaveDSFFromDSF(const char* s, const char* d, void* info, void* tag) { return Convert(s, d, info, tag, true, 0); }
int CDSDRenderer::SaveDIFFFromDIFF(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, false, 1); }
int CDSDRenderer::SaveDIFFFromWSD(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, false, 1); }
int CDSDRenderer::SaveDIFFFromDSF(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, true, 1); }
int CDSDRenderer::SaveWSDFromDSF(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, true, 2); }
int CDSDRenderer::SaveWSDFromDIFF(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, false, 2); }
int CDSDRenderer::SaveWSDFromWSD(const char* s, const char* d, void* info, void*) { return Convert(s, d, info, nullptr, false, 2); }
