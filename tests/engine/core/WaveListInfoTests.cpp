// The tag-list reader on classic, QRIF and RF64 files, crafted ones included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkReaders.h"

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');

struct Item {
    FOURCC id;
    std::string data;
};

const char* RiffId(Form form)
{
    return form == Form::Qrif ? "QRIF" : "RIFF";
}

Bytes InfoList(Form form, const char* type = "INFO")
{
    return Container(form, "LIST", type,
                     {Chunk(form, "INAM", Text(std::string("Title\0", 6))), Chunk(form, "IART", Text("Who")),
                      Chunk(form, "ICMT", Text(""))});
}

// Walks the whole list, reading each item into a buffer of the reported size.
std::vector<Item> Walk(CQVTWaveListInfo& reader)
{
    std::vector<Item> items;
    EXPECT_EQ(reader.InitChunkInfo(), 1);
    FOURCC id = 0;
    int size = 0;
    while (reader.NextChunkInfo(&id, &size)) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
        EXPECT_EQ(reader.GetChunkInfo(&chunk), 1);
        EXPECT_EQ(chunk.ckid, id);
        EXPECT_EQ(chunk.cksize, static_cast<DWORD>(size));
        items.push_back({id, std::string(buffer.data(), static_cast<std::size_t>(size))});
    }
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(size, 0);
    return items;
}

const std::vector<Item> kExpected = {
    {mmioFOURCC('I', 'N', 'A', 'M'), std::string("Title\0", 6)},
    {mmioFOURCC('I', 'A', 'R', 'T'), "Who"},
    {mmioFOURCC('I', 'C', 'M', 'T'), ""},
};

void ExpectItems(const std::vector<Item>& items)
{
    ASSERT_EQ(items.size(), kExpected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, kExpected[i].id) << i;
        EXPECT_EQ(items[i].data, kExpected[i].data) << i;
    }
}

TEST(WaveListInfo, WalksTheItemsInFileOrderInBothForms)
{
    for (Form form : {Form::Classic, Form::Qrif}) {
        SCOPED_TRACE(RiffId(form));
        TempDir dir;
        const std::string path = dir.file("tags.wav");
        WriteAllBytes(path, Container(form, RiffId(form), "WAVE",
                                      {Chunk(form, "fmt ", PcmFormat(1, 8000, 8)), Chunk(form, "data", Text("abc")),
                                       InfoList(form), Chunk(form, "qwem", Text("m"))}));
        CQVTWaveListInfo reader;
        ASSERT_EQ(reader.Open(path.c_str()), 1);
        int count = -1;
        EXPECT_EQ(reader.GetCount(&count), 1);
        EXPECT_EQ(count, 3);
        ExpectItems(Walk(reader));
        // A second walk starts over.
        ExpectItems(Walk(reader));
        EXPECT_EQ(reader.Close(), 1);
    }
}

TEST(WaveListInfo, OnlyTheFirstListCounts)
{
    TempDir dir;
    const std::string path = dir.file("adtl.wav");
    WriteAllBytes(path, Container(Form::Classic, "RIFF", "WAVE",
                                  {Chunk(Form::Classic, "data", Text("ab")), InfoList(Form::Classic, "adtl"),
                                   InfoList(Form::Classic)}));
    CQVTWaveListInfo reader;
    EXPECT_EQ(reader.Open(path.c_str()), 0);
    int count = -1;
    EXPECT_EQ(reader.GetCount(&count), 0);
    EXPECT_EQ(count, 0);
}

// An RF64 writer leaves 0xFFFFFFFF in the data size, so the list behind the
// samples is found by the ds64 frame count; odd data has its pad byte.
TEST(WaveListInfo, FindsTheListBehindRf64Data)
{
    struct Case {
        const char* name;
        int channels;
        int bits;
        Bytes samples;
        std::size_t ds64Extra;
    } cases[] = {
        {"odd 8-bit mono", 1, 8, Text("abc"), 0},
        {"16-bit stereo", 2, 16, Text("abcdefgh"), 0},
        {"ds64 with a table", 1, 8, Text("abcde"), 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("big.wav");
        const std::uint64_t frames = c.samples.size() / static_cast<std::size_t>(c.channels * c.bits / 8);
        WriteAllBytes(path, Container(Form::Classic, "RF64", "WAVE",
                                      {Chunk(Form::Classic, "ds64", Ds64(0, 0, frames, c.ds64Extra)),
                                       Chunk(Form::Classic, "fmt ", PcmFormat(c.channels, 8000, c.bits)),
                                       Chunk(Form::Classic, "data", c.samples, 0xFFFFFFFF), InfoList(Form::Classic)},
                                      0xFFFFFFFF));
        CQVTWaveListInfo reader;
        ASSERT_EQ(reader.Open(path.c_str()), 1);
        ExpectItems(Walk(reader));
    }
}

TEST(WaveListInfo, CraftedRf64FilesFailCleanly)
{
    struct Case {
        const char* name;
        Bytes ds64;
    } cases[] = {
        {"frame count overflows", Ds64(0, 0, UINT64_MAX / 2)},
        {"frame count past the file", Ds64(0, 0, 1000)},
        {"short ds64", Bytes(10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("bad.wav");
        WriteAllBytes(path, Container(Form::Classic, "RF64", "WAVE",
                                      {Chunk(Form::Classic, "ds64", c.ds64),
                                       Chunk(Form::Classic, "fmt ", PcmFormat(2, 8000, 16)),
                                       Chunk(Form::Classic, "data", Text("abcd"), 0xFFFFFFFF), InfoList(Form::Classic)},
                                      0xFFFFFFFF));
        CQVTWaveListInfo reader;
        EXPECT_EQ(reader.Open(path.c_str()), 0);
    }
}

TEST(WaveListInfo, TruncatedItemReadsShort)
{
    TempDir dir;
    const std::string path = dir.file("cut.wav");
    Bytes image = Container(Form::Classic, "RIFF", "WAVE",
                            {Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "ICMT", Bytes(100, 'c'))})});
    image.resize(image.size() - 60);
    WriteAllBytes(path, image);
    CQVTWaveListInfo reader;
    ASSERT_EQ(reader.Open(path.c_str()), 1);
    ASSERT_EQ(reader.InitChunkInfo(), 1);
    FOURCC id = 0;
    int size = 0;
    ASSERT_EQ(reader.NextChunkInfo(&id, &size), 1);
    EXPECT_EQ(size, 100);
    std::vector<char> buffer(100);
    QVTFILECHUNKINFO chunk{0, 0, buffer.data()};
    EXPECT_EQ(reader.GetChunkInfo(&chunk), 0);
    EXPECT_EQ(chunk.cksize, 100u);
    EXPECT_EQ(reader.NextChunkInfo(&id, &size), 0);
}

TEST(WaveListInfo, WithoutAFileEverythingFailsAndClearsOutputs)
{
    CQVTWaveListInfo reader;
    TempDir dir;
    EXPECT_EQ(reader.Open(dir.file("missing.wav").c_str()), 0);
    WriteAllBytes(dir.file("text.wav"), Text("not a wave file at all"));
    EXPECT_EQ(reader.Open(dir.file("text.wav").c_str()), 0);
    int count = 7;
    EXPECT_EQ(reader.GetCount(&count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(reader.InitChunkInfo(), 0);
    FOURCC id = 1;
    int size = 1;
    EXPECT_EQ(reader.NextChunkInfo(&id, &size), 0);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(size, 0);
    char byte = 0;
    QVTFILECHUNKINFO chunk{5, 5, &byte};
    EXPECT_EQ(reader.GetChunkInfo(&chunk), 0);
    EXPECT_EQ(chunk.ckid, 0u);
    EXPECT_EQ(chunk.cksize, 0u);
}

TEST(WaveListInfo, BorrowedHandleIsRewoundAndStaysOpen)
{
    TempDir dir;
    const std::string path = dir.file("tags.wav");
    WriteAllBytes(path, Container(Form::Qrif, "QRIF", "WAVE", {InfoList(Form::Qrif)}));
    const HFILE_D file = mmioOpenRead_D(path.c_str(), nullptr, MMIO_READ, 0);
    ASSERT_NE(file, 0u);
    mmioSeek_D(file, 20, SEEK_SET_MMIO);
    {
        CQVTWaveListInfo reader;
        ASSERT_EQ(reader.Open(file), 1);
        ExpectItems(Walk(reader));
        EXPECT_EQ(reader.Close(), 1);
    }
    MMCKINFO_D container;
    mmioSeek_D(file, 0, SEEK_SET_MMIO);
    EXPECT_EQ(mmioDescend_D(file, &container, nullptr, 0), 0u);
    EXPECT_EQ(container.fccType(1), kWave);
    EXPECT_EQ(mmioClose_D(file, 0), 0u);
}

} // namespace
