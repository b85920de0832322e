// Writing chunks in both forms: header layouts, size rewrites, pad bytes and
// the RF64 size marker.
#include <gtest/gtest.h>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkFile.h"

namespace {

constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kInfo = mmioFOURCC('I', 'N', 'F', 'O');

MMRESULT WriteChunk(HFILE_D file, FOURCC id, const Bytes& data, std::uint64_t presetSize = 0)
{
    MMCKINFO_D chunk;
    const DWORD mode = static_cast<DWORD>(file >> 32);
    chunk.ckid(mode, id);
    chunk.cksize(mode, presetSize);
    if (MMRESULT r = mmioCreateChunk_D(file, &chunk, 0))
        return r;
    if (mmioWrite_D(file, data.data(), static_cast<std::int64_t>(data.size())) != static_cast<std::int64_t>(data.size()))
        return MMIOERR_CANNOTWRITE;
    return mmioAscend_D(file, &chunk, 0);
}

class ChunkWrite : public ::testing::TestWithParam<Form> {
protected:
    Form form() const { return GetParam(); }
    DWORD mode() const { return form() == Form::Qrif ? 1 : 0; }
    std::uint64_t header() const { return form() == Form::Qrif ? 12 : 8; }
    const char* riff() const { return form() == Form::Qrif ? "QRIF" : "RIFF"; }

    HFILE_D Create()
    {
        file_ = mmioOpenWrite_D(path().c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, static_cast<int>(mode()));
        return file_;
    }
    void CloseFile()
    {
        mmioClose_D(file_, 0);
        file_ = 0;
    }
    std::string path() const { return dir_.file("out"); }
    std::int64_t Position() const { return mmioSeek_D(file_, 0, SEEK_CUR_MMIO); }
    void TearDown() override
    {
        if (file_)
            CloseFile();
    }

    TempDir dir_;
    HFILE_D file_ = 0;
};

TEST_P(ChunkWrite, OddDataGetsItsSizeAndOnePadByte)
{
    for (std::uint64_t preset : {std::uint64_t{0}, std::uint64_t{3}}) {
        SCOPED_TRACE(preset);
        ASSERT_NE(Create() & 0xFFFFFFFFu, 0u);
        MMCKINFO_D chunk;
        chunk.ckid(mode(), mmioFOURCC('a', 'b', 'c', 'd'));
        chunk.cksize(mode(), preset);
        ASSERT_EQ(mmioCreateChunk_D(file_, &chunk, 0), 0u);
        EXPECT_EQ(chunk.ulDataOffset(mode()), header());
        EXPECT_EQ(chunk.dwFlags(mode()), static_cast<DWORD>(MMIO_DIRTY));
        ASSERT_EQ(mmioWrite_D(file_, "xyz", 3), 3);
        ASSERT_EQ(mmioAscend_D(file_, &chunk, 0), 0u);
        EXPECT_EQ(chunk.cksize(mode()), 3u);
        EXPECT_EQ(Position(), static_cast<std::int64_t>(chunk.ulDataOffset(mode()) + 4));
        CloseFile();
        EXPECT_EQ(ReadAllBytes(path()), Chunk(form(), "abcd", Text("xyz")));
    }
}

TEST_P(ChunkWrite, WholeWaveFileMatchesTheLayoutByteForByte)
{
    ASSERT_NE(Create() & 0xFFFFFFFFu, 0u);
    MMCKINFO_D riffChunk;
    riffChunk.fccType(mode(), kWave);
    ASSERT_EQ(mmioCreateChunk_D(file_, &riffChunk, MMIO_CREATERIFF), 0u);
    EXPECT_EQ(Position(), static_cast<std::int64_t>(header() + 4));
    ASSERT_EQ(WriteChunk(file_, kFmt, PcmFormat(1, 8000, 8), 16), 0u);
    ASSERT_EQ(WriteChunk(file_, kData, Text("12345")), 0u);
    MMCKINFO_D list;
    list.fccType(mode(), kInfo);
    ASSERT_EQ(mmioCreateChunk_D(file_, &list, MMIO_CREATELIST), 0u);
    ASSERT_EQ(WriteChunk(file_, mmioFOURCC('I', 'N', 'A', 'M'), Text("abc"), 3), 0u);
    ASSERT_EQ(mmioAscend_D(file_, &list, 0), 0u);
    ASSERT_EQ(mmioAscend_D(file_, &riffChunk, 0), 0u);
    CloseFile();

    const Bytes expected = Container(form(), riff(), "WAVE",
                                     {Chunk(form(), "fmt ", PcmFormat(1, 8000, 8)), Chunk(form(), "data", Text("12345")),
                                      Container(form(), "LIST", "INFO", {Chunk(form(), "INAM", Text("abc"))})});
    EXPECT_EQ(ReadAllBytes(path()), expected);
}

TEST_P(ChunkWrite, ReopenedFileGrowsWhenTheCallerMarksTheContainerDirty)
{
    WriteAllBytes(path(), Container(form(), riff(), "WAVE", {Chunk(form(), "data", Text("ab"))}));
    file_ = mmioOpenRead_D(path().c_str(), nullptr, MMIO_READWRITE, 0);
    ASSERT_NE(file_, 0u);
    MMCKINFO_D container;
    ASSERT_EQ(mmioDescend_D(file_, &container, nullptr, 0), 0u);
    mmioSeek_D(file_, 0, SEEK_END_MMIO);
    container.dwFlags(mode(), container.dwFlags(mode()) | MMIO_DIRTY);
    ASSERT_EQ(WriteChunk(file_, mmioFOURCC('q', 'w', 'e', 'm'), Text("m")), 0u);
    ASSERT_EQ(mmioAscend_D(file_, &container, 0), 0u);
    CloseFile();
    EXPECT_EQ(ReadAllBytes(path()),
              Container(form(), riff(), "WAVE", {Chunk(form(), "data", Text("ab")), Chunk(form(), "qwem", Text("m"))}));
}

TEST_P(ChunkWrite, AscendOfAFoundChunkOnlyMovesPastItsData)
{
    const Bytes image = Container(form(), riff(), "WAVE",
                                  {Chunk(form(), "odd ", Text("xyz")), Chunk(form(), "data", Text("ab"))});
    WriteAllBytes(path(), image);
    // Read-only: any write attempt would fail the ascend.
    file_ = mmioOpenRead_D(path().c_str(), nullptr, MMIO_READ, 0);
    ASSERT_NE(file_, 0u);
    MMCKINFO_D container;
    ASSERT_EQ(mmioDescend_D(file_, &container, nullptr, 0), 0u);
    MMCKINFO_D odd;
    ASSERT_EQ(mmioDescend_D(file_, &odd, &container, 0), 0u);
    mmioSeek_D(file_, 1, SEEK_CUR_MMIO);
    ASSERT_EQ(mmioAscend_D(file_, &odd, 0), 0u);
    EXPECT_EQ(Position(), static_cast<std::int64_t>(odd.ulDataOffset(mode()) + 4));
    MMCKINFO_D next;
    ASSERT_EQ(mmioDescend_D(file_, &next, &container, 0), 0u);
    EXPECT_EQ(next.ckid(mode()), kData);
    CloseFile();
    EXPECT_EQ(ReadAllBytes(path()), image);
}

TEST_P(ChunkWrite, FailedWritesAndSeeksAreReported)
{
    Bytes image = Container(form(), riff(), "WAVE", {});
    image.resize(32, 0);
    WriteAllBytes(path(), image);
    file_ = mmioOpenRead_D(path().c_str(), nullptr, MMIO_READ, 0);
    ASSERT_EQ(file_ >> 32, mode());
    MMCKINFO_D chunk;
    EXPECT_EQ(mmioCreateChunk_D(file_, &chunk, MMIO_CREATELIST), static_cast<MMRESULT>(MMIOERR_CANNOTWRITE));
    mmioSeek_D(file_, 16, SEEK_SET_MMIO);
    chunk.ulDataOffset(mode(), 8);
    chunk.cksize(mode(), 1);
    chunk.dwFlags(mode(), MMIO_DIRTY);
    EXPECT_EQ(mmioAscend_D(file_, &chunk, 0), static_cast<MMRESULT>(MMIOERR_CANNOTWRITE));
    CloseFile();

    ASSERT_NE(Create() & 0xFFFFFFFFu, 0u);
    mmioWrite_D(file_, "0123456789", 10);
    // The size field of a chunk at offset 2 would lie before the file start.
    chunk.ulDataOffset(mode(), 2);
    chunk.cksize(mode(), 0);
    chunk.dwFlags(mode(), MMIO_DIRTY);
    EXPECT_EQ(mmioAscend_D(file_, &chunk, 0), static_cast<MMRESULT>(MMIOERR_CANNOTSEEK));
}

INSTANTIATE_TEST_SUITE_P(BothForms, ChunkWrite, ::testing::Values(Form::Classic, Form::Qrif),
                         [](const auto& info) { return info.param == Form::Qrif ? "Qrif" : "Classic"; });

// RF64: the container and a data chunk flagged by the writer get the size
// marker; odd data still gets its pad byte so the next chunk starts where a
// reader skipping by the ds64 frame count looks for it.
TEST(ChunkWriteRf64, SizeMarkerKeepsPositionAndPadsOddData)
{
    TempDir dir;
    const std::string path = dir.file("rf64.wav");
    for (const Bytes& samples : {Text("abcd"), Text("abc")}) {
        SCOPED_TRACE(samples.size());
        const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, 0);
        ASSERT_NE(file & 0xFFFFFFFFu, 0u);
        MMCKINFO_D container;
        container.ckid(0, FOURCC_RF64);
        container.fccType(0, kWave);
        ASSERT_EQ(mmioCreateChunk_D(file, &container, MMIO_CREATERIFF), 0u);
        ASSERT_EQ(WriteChunk(file, mmioFOURCC('d', 's', '6', '4'), Ds64(0, 0, samples.size()), 28), 0u);
        MMCKINFO_D data;
        data.ckid(0, kData);
        data.bRF64Data = 1;
        ASSERT_EQ(mmioCreateChunk_D(file, &data, 0), 0u);
        mmioWrite_D(file, samples.data(), static_cast<std::int64_t>(samples.size()));
        const std::int64_t end = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
        ASSERT_EQ(mmioAscend_D(file, &data, 0), 0u);
        EXPECT_EQ(data.cksize(0), 0xFFFFFFFFu);
        EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), end + static_cast<std::int64_t>(samples.size() & 1));
        ASSERT_EQ(WriteChunk(file, mmioFOURCC('q', 'w', 'e', 'm'), Text("mm")), 0u);
        ASSERT_EQ(mmioAscend_D(file, &container, 0), 0u);
        EXPECT_EQ(container.cksize(0), 0xFFFFFFFFu);
        mmioClose_D(file, 0);

        const Bytes expected = Container(Form::Classic, "RF64", "WAVE",
                                         {Chunk(Form::Classic, "ds64", Ds64(0, 0, samples.size())),
                                          Chunk(Form::Classic, "data", samples, 0xFFFFFFFF),
                                          Chunk(Form::Classic, "qwem", Text("mm"))},
                                         0xFFFFFFFF);
        EXPECT_EQ(ReadAllBytes(path), expected);
    }
}

TEST(ChunkWriteRf64, DataChunkWithoutTheFlagGetsItsRealSize)
{
    TempDir dir;
    const std::string path = dir.file("riff.wav");
    const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, 0);
    ASSERT_EQ(WriteChunk(file, kData, Text("abc")), 0u);
    mmioClose_D(file, 0);
    EXPECT_EQ(ReadAllBytes(path), Chunk(Form::Classic, "data", Text("abc")));
}

} // namespace
