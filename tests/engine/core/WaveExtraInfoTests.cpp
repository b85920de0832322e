// The reader of one top-level chunk by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkReaders.h"

namespace {

constexpr FOURCC kQwem = mmioFOURCC('q', 'w', 'e', 'm');

std::string ReadFound(CQVTWaveExtraInfo& reader)
{
    EXPECT_EQ(reader.InitChunkInfo(), 1);
    FOURCC id = 0;
    int size = -1;
    EXPECT_EQ(reader.NextChunkInfo(&id, &size), 1);
    EXPECT_EQ(id, kQwem);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
    EXPECT_EQ(reader.GetChunkInfo(&chunk), 1);
    EXPECT_EQ(chunk.ckid, kQwem);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

TEST(WaveExtraInfo, ReportsTheFirstOfTwoChunksInBothForms)
{
    for (Form form : {Form::Classic, Form::Qrif}) {
        TempDir dir;
        const std::string path = dir.file("m.wav");
        WriteAllBytes(path, Container(form, form == Form::Qrif ? "QRIF" : "RIFF", "WAVE",
                                      {Chunk(form, "data", Text("abc")), Chunk(form, "qwem", Text("first")),
                                       Chunk(form, "qwem", Text("second"))}));
        CQVTWaveExtraInfo reader;
        ASSERT_EQ(reader.Open(path.c_str(), kQwem), 1);
        EXPECT_EQ(ReadFound(reader), "first");
        // It does not move on: the same chunk again.
        EXPECT_EQ(ReadFound(reader), "first");
    }
}

TEST(WaveExtraInfo, RefusesRf64AndFilesWithoutTheChunk)
{
    TempDir dir;
    struct Case {
        const char* name;
        Bytes image;
    } cases[] = {
        {"rf64", Container(Form::Classic, "RF64", "WAVE", {Chunk(Form::Classic, "qwem", Text("m"))}, 0xFFFFFFFF)},
        {"absent", Container(Form::Classic, "RIFF", "WAVE", {Chunk(Form::Classic, "qwep", Text("p"))})},
        {"other form", Container(Form::Classic, "RIFF", "AVI ", {Chunk(Form::Classic, "qwem", Text("m"))})},
        {"outside the container",
         [] {
             Bytes b = Container(Form::Classic, "RIFF", "WAVE", {});
             const Bytes tail = Chunk(Form::Classic, "qwem", Text("m"));
             b.insert(b.end(), tail.begin(), tail.end());
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAllBytes(dir.file(c.name), c.image);
        CQVTWaveExtraInfo reader;
        EXPECT_EQ(reader.Open(dir.file(c.name).c_str(), kQwem), 0);
        FOURCC id = 1;
        int size = 1;
        EXPECT_EQ(reader.NextChunkInfo(&id, &size), 0);
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(size, 0);
        char byte = 0;
        QVTFILECHUNKINFO chunk{1, 1, &byte};
        EXPECT_EQ(reader.GetChunkInfo(&chunk), 0);
    }
}

TEST(WaveExtraInfo, BorrowedHandleStaysOpenAfterClose)
{
    TempDir dir;
    const std::string path = dir.file("m.wav");
    WriteAllBytes(path, Container(Form::Classic, "RIFF", "WAVE", {Chunk(Form::Classic, "qwem", Text("mark"))}));
    const HFILE_D file = mmioOpenRead_D(path.c_str(), nullptr, MMIO_READ, 0);
    ASSERT_NE(file, 0u);
    {
        CQVTWaveExtraInfo reader;
        ASSERT_EQ(reader.Open(file, kQwem), 1);
        EXPECT_EQ(ReadFound(reader), "mark");
    }
    EXPECT_EQ(mmioSeek_D(file, 0, SEEK_SET_MMIO), 0);
    char magic[4] = {};
    EXPECT_EQ(mmioRead_D(file, magic, 4), 4);
    EXPECT_EQ(std::string(magic, 4), "RIFF");
    EXPECT_EQ(mmioClose_D(file, 0), 0u);
}

TEST(WaveExtraInfo, ChunkRunningPastTheFileReadsShort)
{
    TempDir dir;
    const std::string path = dir.file("cut.wav");
    Bytes image = Container(Form::Classic, "RIFF", "WAVE", {Chunk(Form::Classic, "qwem", Bytes(64, 'm'))});
    image.resize(image.size() - 32);
    WriteAllBytes(path, image);
    CQVTWaveExtraInfo reader;
    ASSERT_EQ(reader.Open(path.c_str(), kQwem), 1);
    ASSERT_EQ(reader.InitChunkInfo(), 1);
    std::vector<char> buffer(64);
    QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
    EXPECT_EQ(reader.GetChunkInfo(&chunk), 0);
    EXPECT_EQ(chunk.cksize, 64u);
}

} // namespace

namespace {

// Callers on the system mmio functions hand their handle over as it is.
TEST(WaveChunkReaders, SystemMmioHandleIsBorrowed)
{
    TempDir dir;
    const std::string path = dir.file("m.wav");
    WriteAllBytes(path, Container(Form::Classic, "RIFF", "WAVE",
                                  {Chunk(Form::Classic, "qwem", Text("mark")),
                                   Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "INAM", Text("t"))})}));
    HMMIO mmio = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_READ);
    ASSERT_NE(mmio, nullptr);
    {
        CQVTWaveExtraInfo extra;
        ASSERT_EQ(extra.Open(mmio, kQwem), 1);
        EXPECT_EQ(ReadFound(extra), "mark");
        CQVTWaveListInfo list;
        ASSERT_EQ(list.Open(mmio), 1);
        int count = 0;
        EXPECT_EQ(list.GetCount(&count), 1);
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_SET), 0);
    EXPECT_EQ(mmioClose(mmio, 0), 0u);
}

} // namespace
