// Open, seek, read and write of the chunk file layer, and the form detection.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkFile.h"

namespace {

constexpr HFILE_D kModeBit = HFILE_D{1} << 32;

TEST(ChunkFileOpen, ReadOpenDetectsFormFromFirstFourBytes)
{
    TempDir dir;
    struct Case {
        const char* name;
        Bytes bytes;
        bool wide;
    } cases[] = {
        {"qrif", Container(Form::Qrif, "QRIF", "WAVE", {}), true},
        {"riff", Container(Form::Classic, "RIFF", "WAVE", {}), false},
        {"short", Text("QR"), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAllBytes(dir.file(c.name), c.bytes);
        const HFILE_D file = mmioOpenRead_D(dir.file(c.name).c_str(), nullptr, MMIO_READ, 0);
        ASSERT_NE(file & 0xFFFFFFFFu, 0u);
        EXPECT_EQ((file & kModeBit) != 0, c.wide);
        EXPECT_EQ(file >> 33, 0u);
        EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), 0);
        EXPECT_EQ(mmioClose_D(file, 0), 0u);
    }
    EXPECT_EQ(mmioOpenRead_D(dir.file("missing").c_str(), nullptr, MMIO_READ, 0), 0u);
}

TEST(ChunkFileOpen, WriteOpenCarriesTheCallersMode)
{
    TempDir dir;
    const std::string path = dir.file("out.wav");
    const HFILE_D file = mmioOpenWrite_D(path.c_str(), nullptr, MMIO_CREATE | MMIO_READWRITE, 1);
    ASSERT_NE(file & 0xFFFFFFFFu, 0u);
    EXPECT_EQ(file >> 32, 1u);
    EXPECT_EQ(mmioWrite_D(file, "abc", 3), 3);
    EXPECT_EQ(mmioClose_D(file, 0), 0u);
    EXPECT_EQ(ReadAllBytes(path), Text("abc"));

    const HFILE_D failed =
        mmioOpenWrite_D(dir.file("no/such/dir.wav").c_str(), nullptr, MMIO_CREATE | MMIO_WRITE, 1);
    EXPECT_EQ(failed & 0xFFFFFFFFu, 0u);
}

TEST(ChunkFileOpen, CreateTruncatesAndPlainOpenNeedsAnExistingFile)
{
    TempDir dir;
    const std::string path = dir.file("f");
    EXPECT_EQ(mmioOpen_64(path.c_str(), MMIO_READWRITE), nullptr);
    WriteAllBytes(path, Text("old contents"));
    HMMIO_64__* file = mmioOpen_64(path.c_str(), MMIO_CREATE | MMIO_WRITE);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(mmioClose_64(file, 0), 0u);
    EXPECT_TRUE(ReadAllBytes(path).empty());
}

TEST(ChunkFileOpen, DeleteFlagAloneRemovesTheFile)
{
    TempDir dir;
    const std::string path = dir.file("doomed");
    WriteAllBytes(path, Text("x"));
    EXPECT_NE(mmioOpen_64(path.c_str(), MMIO_DELETE), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ChunkFileIo, SeekOriginsAndErrors)
{
    TempDir dir;
    const std::string path = dir.file("f");
    WriteAllBytes(path, Text("0123456789"));
    HMMIO_64__* file = mmioOpen_64(path.c_str(), MMIO_READ);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(mmioSeek_64(file, 4, SEEK_SET_MMIO), 4);
    EXPECT_EQ(mmioSeek_64(file, 3, SEEK_CUR_MMIO), 7);
    EXPECT_EQ(mmioSeek_64(file, -2, SEEK_END_MMIO), 8);
    EXPECT_EQ(mmioSeek_64(file, -1, SEEK_SET_MMIO), -1);
    // Positions past 4 GiB keep their high half.
    EXPECT_EQ(mmioSeek_64(file, 0x1FFFFFFFFll, SEEK_SET_MMIO), 0x1FFFFFFFFll);
    EXPECT_EQ(mmioSeek_64(file, 0, SEEK_CUR_MMIO), 0x1FFFFFFFFll);
    mmioClose_64(file, 0);
}

TEST(ChunkFileIo, ReadsAndWritesReportWhatWasTransferred)
{
    TempDir dir;
    const std::string path = dir.file("f");
    WriteAllBytes(path, Text("abcdef"));
    HMMIO_64__* file = mmioOpen_64(path.c_str(), MMIO_READ);
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(mmioRead_64(file, buffer, 0), 0);
    EXPECT_EQ(mmioRead_64(file, buffer, -5), 0);
    EXPECT_EQ(mmioSeek_64(file, 0, SEEK_CUR_MMIO), 0);
    EXPECT_EQ(mmioRead_64(file, buffer, 4), 4);
    EXPECT_EQ(mmioRead_64(file, buffer + 4, 10), 2);
    EXPECT_STREQ(buffer, "abcdef");
    // A read-only handle takes no writes.
    EXPECT_EQ(mmioWrite_64(file, "zz", 2), 0);
    mmioClose_64(file, 0);
    EXPECT_EQ(ReadAllBytes(path), Text("abcdef"));
}

} // namespace
