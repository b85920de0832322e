// A QRIF data chunk beyond 4 GiB round-trips; the file is sparse, so only a
// few bytes are ever written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkFile.h"

namespace {

constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kQwem = mmioFOURCC('q', 'w', 'e', 'm');

// Odd and past 4 GiB, so the size needs all 64 bits and a pad byte follows.
constexpr std::int64_t kDataLength = 0x140000001ll;

TEST(ChunkLargeFile, QrifDataChunkBeyondFourGiBRoundTrips)
{
    TempDir dir;
    const std::string path = dir.file("big.qrw");
    {
        const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, 1);
        ASSERT_NE(file & 0xFFFFFFFFu, 0u);
        MMCKINFO_D container;
        container.fccType(1, kWave);
        ASSERT_EQ(mmioCreateChunk_D(file, &container, MMIO_CREATERIFF), 0u);
        MMCKINFO_D fmt;
        fmt.ckid(1, kFmt);
        fmt.cksize(1, 16);
        ASSERT_EQ(mmioCreateChunk_D(file, &fmt, 0), 0u);
        const Bytes format = PcmFormat(1, 8000, 8);
        ASSERT_EQ(mmioWrite_D(file, format.data(), 16), 16);
        ASSERT_EQ(mmioAscend_D(file, &fmt, 0), 0u);

        MMCKINFO_D data;
        data.ckid(1, kData);
        ASSERT_EQ(mmioCreateChunk_D(file, &data, 0), 0u);
        ASSERT_EQ(data.ulDataOffset(1), 56u);
        ASSERT_EQ(mmioWrite_D(file, "head", 4), 4);
        ASSERT_EQ(mmioSeek_D(file, kDataLength - 8, SEEK_CUR_MMIO), 56 + kDataLength - 4);
        ASSERT_EQ(mmioWrite_D(file, "tail", 4), 4);
        ASSERT_EQ(mmioAscend_D(file, &data, 0), 0u);
        EXPECT_EQ(data.cksize(1), static_cast<std::uint64_t>(kDataLength));
        EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), 56 + kDataLength + 1);

        MMCKINFO_D marker;
        marker.ckid(1, kQwem);
        ASSERT_EQ(mmioCreateChunk_D(file, &marker, 0), 0u);
        ASSERT_EQ(mmioWrite_D(file, "mm", 2), 2);
        ASSERT_EQ(mmioAscend_D(file, &marker, 0), 0u);
        ASSERT_EQ(mmioAscend_D(file, &container, 0), 0u);
        mmioClose_D(file, 0);
    }

    const std::int64_t fileSize = 56 + kDataLength + 1 + 14;
    ASSERT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), fileSize);
    Bytes expectedHeader;
    AppendId(expectedHeader, "QRIF");
    AppendLE(expectedHeader, fileSize - 12, 8);
    EXPECT_EQ(ReadBytesAt(path, 0, 12), expectedHeader);
    Bytes dataHeader;
    AppendId(dataHeader, "data");
    AppendLE(dataHeader, kDataLength, 8);
    EXPECT_EQ(ReadBytesAt(path, 44, 12), dataHeader);
    Bytes end = Text("tail");
    end.push_back(0);
    const Bytes markerChunk = Chunk(Form::Qrif, "qwem", Text("mm"));
    end.insert(end.end(), markerChunk.begin(), markerChunk.end());
    EXPECT_EQ(ReadBytesAt(path, 56 + kDataLength - 4, 64), end);

    const HFILE_D file = mmioOpenRead_D(path.c_str(), nullptr, MMIO_READ, 0);
    ASSERT_EQ(file >> 32, 1u);
    MMCKINFO_D container;
    ASSERT_EQ(mmioDescend_D(file, &container, nullptr, 0), 0u);
    EXPECT_EQ(container.cksize(1), static_cast<std::uint64_t>(fileSize - 12));
    MMCKINFO_D data;
    data.ckid(1, kData);
    ASSERT_EQ(mmioDescend_D(file, &data, &container, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(data.cksize(1), static_cast<std::uint64_t>(kDataLength));
    EXPECT_EQ(data.ulDataOffset(1), 56u);
    ASSERT_EQ(mmioAscend_D(file, &data, 0), 0u);
    EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), 56 + kDataLength + 1);
    MMCKINFO_D marker;
    marker.ckid(1, kQwem);
    ASSERT_EQ(mmioDescend_D(file, &marker, &container, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(marker.ulDataOffset(1), static_cast<std::uint64_t>(56 + kDataLength + 1 + 12));

    // A search from the start skips the whole data chunk by its 64-bit size.
    mmioSeek_D(file, 16, SEEK_SET_MMIO);
    marker = MMCKINFO_D();
    marker.ckid(1, kQwem);
    ASSERT_EQ(mmioDescend_D(file, &marker, &container, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(marker.ulDataOffset(1), static_cast<std::uint64_t>(56 + kDataLength + 1 + 12));
    char bytes[2] = {};
    EXPECT_EQ(mmioRead_D(file, bytes, 2), 2);
    EXPECT_EQ(std::string(bytes, 2), "mm");
    mmioClose_D(file, 0);
}

} // namespace
