#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Append(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void Append32(Bytes& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A chunk as it lies in a file: id, size, data and the pad byte of odd sizes.
void Chunk(Bytes& out, const std::string& id, const std::string& data)
{
    Append(out, id);
    Append32(out, static_cast<DWORD>(data.size()));
    Append(out, data);
    if (data.size() % 2)
        out.push_back(0);
}

std::string Container(const std::string& id, const std::string& type, const Bytes& body)
{
    Bytes out;
    Append(out, id);
    Append32(out, static_cast<DWORD>(body.size() + 4));
    Append(out, type);
    out.insert(out.end(), body.begin(), body.end());
    return std::string(out.begin(), out.end());
}

HMMIO Open(const std::string& path, DWORD flags)
{
    return mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, flags);
}

class Mmio : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("t.wav");
};

TEST_F(Mmio, CreateAndAscendWriteRiffLayoutWithPads)
{
    HMMIO mmio = Open(path, MMIO_CREATE | MMIO_WRITE | MMIO_ALLOCBUF);
    ASSERT_NE(mmio, nullptr);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioCreateChunk(mmio, &riff, MMIO_CREATERIFF), 0u);
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    EXPECT_EQ(riff.dwDataOffset, 8u);
    EXPECT_EQ(riff.dwFlags, static_cast<DWORD>(MMIO_DIRTY));

    MMCKINFO fmt{};
    fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
    ASSERT_EQ(mmioCreateChunk(mmio, &fmt, 0), 0u);
    EXPECT_EQ(mmioWrite(mmio, "abc", 3), 3);
    ASSERT_EQ(mmioAscend(mmio, &fmt, 0), 0u);
    EXPECT_EQ(fmt.cksize, 3u);
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), static_cast<LONG>(fmt.dwDataOffset + 4));

    // A size given ahead that matches what is written is left alone.
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    data.cksize = 4;
    ASSERT_EQ(mmioCreateChunk(mmio, &data, 0), 0u);
    EXPECT_EQ(mmioWrite(mmio, "wxyz", 4), 4);
    ASSERT_EQ(mmioAscend(mmio, &data, 0), 0u);

    MMCKINFO list{};
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    ASSERT_EQ(mmioCreateChunk(mmio, &list, MMIO_CREATELIST), 0u);
    MMCKINFO name{};
    name.ckid = mmioFOURCC('I', 'N', 'A', 'M');
    ASSERT_EQ(mmioCreateChunk(mmio, &name, 0), 0u);
    EXPECT_EQ(mmioWrite(mmio, "t", 1), 1);
    ASSERT_EQ(mmioAscend(mmio, &name, 0), 0u);
    ASSERT_EQ(mmioAscend(mmio, &list, 0), 0u);
    ASSERT_EQ(mmioAscend(mmio, &riff, 0), 0u);
    EXPECT_EQ(mmioClose(mmio, 0), 0u);

    Bytes info, body;
    Chunk(info, "INAM", "t");
    Chunk(body, "fmt ", "abc");
    Chunk(body, "data", "wxyz");
    const std::string listBytes = Container("LIST", "INFO", info);
    Append(body, listBytes);
    const std::string expected = Container("RIFF", "WAVE", body);
    const Bytes written = ReadAllBytes(path);
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    EXPECT_EQ(riff.cksize, expected.size() - 8);
}

TEST_F(Mmio, DescendFindsChunksWithinTheParent)
{
    Bytes other, info, body;
    Chunk(other, "ISFT", "x");
    Chunk(info, "INAM", "name");
    Chunk(body, "fmt ", "odd");
    Append(body, Container("LIST", "adtl", other));
    Append(body, Container("LIST", "INFO", info));
    Chunk(body, "data", "0123");
    Bytes file;
    Append(file, Container("RIFF", "WAVE", body));
    Chunk(file, "junk", "after the container");
    WriteAllBytes(path, file);

    HMMIO mmio = Open(path, MMIO_READ);
    ASSERT_NE(mmio, nullptr);
    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF), 0u);
    EXPECT_EQ(riff.dwDataOffset, 8u);
    EXPECT_EQ(riff.cksize, body.size() + 4);
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 12);

    MMCKINFO list{};
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    ASSERT_EQ(mmioDescend(mmio, &list, &riff, MMIO_FINDLIST), 0u);
    EXPECT_EQ(list.ckid, FOURCC_LIST);
    MMCKINFO item{};
    ASSERT_EQ(mmioDescend(mmio, &item, &list, 0), 0u); // flags 0: the next chunk, whatever it is
    EXPECT_EQ(item.ckid, mmioFOURCC('I', 'N', 'A', 'M'));
    EXPECT_EQ(item.fccType, 0u);
    ASSERT_EQ(mmioAscend(mmio, &item, 0), 0u);
    MMCKINFO none{};
    EXPECT_EQ(mmioDescend(mmio, &none, &list, 0), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    EXPECT_EQ(none.ckid, 0u);

    // From the start again: FINDCHUNK skips the odd chunk with its pad and both lists.
    ASSERT_EQ(mmioSeek(mmio, 12, SEEK_SET_MMIO), 12);
    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    ASSERT_EQ(mmioDescend(mmio, &data, &riff, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(data.cksize, 4u);
    char samples[4];
    EXPECT_EQ(mmioRead(mmio, samples, 4), 4);
    EXPECT_EQ(std::string(samples, 4), "0123");
    ASSERT_EQ(mmioAscend(mmio, &data, 0), 0u);

    // The chunk after the container is out of the parent's reach, but not of a free search.
    ASSERT_EQ(mmioSeek(mmio, 12, SEEK_SET_MMIO), 12);
    MMCKINFO junk{};
    junk.ckid = mmioFOURCC('j', 'u', 'n', 'k');
    EXPECT_EQ(mmioDescend(mmio, &junk, &riff, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    ASSERT_EQ(mmioSeek(mmio, 0, SEEK_SET_MMIO), 0);
    EXPECT_EQ(mmioDescend(mmio, &junk, nullptr, MMIO_FINDCHUNK), 0u);
    ASSERT_EQ(mmioAscend(mmio, &junk, 0), 0u); // past the odd data and its pad: the end of the file
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), static_cast<LONG>(file.size()));
    EXPECT_EQ(mmioDescend(mmio, &junk, nullptr, 0), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    EXPECT_EQ(mmioClose(mmio, 0), 0u);
}

TEST_F(Mmio, AscendRewritesTheSizeOnlyForDirtyChunks)
{
    Bytes file;
    Chunk(file, "abcd", "12");
    WriteAllBytes(path, file);
    HMMIO mmio = Open(path, MMIO_READWRITE);
    ASSERT_NE(mmio, nullptr);
    MMCKINFO chunk{};
    ASSERT_EQ(mmioDescend(mmio, &chunk, nullptr, 0), 0u);
    EXPECT_EQ(mmioWrite(mmio, "12345", 5), 5); // grows the data, but the record is clean
    ASSERT_EQ(mmioAscend(mmio, &chunk, 0), 0u);
    EXPECT_EQ(ReadAllBytes(path)[4], 2u);

    ASSERT_EQ(mmioSeek(mmio, 13, SEEK_SET_MMIO), 13);
    chunk.dwFlags |= MMIO_DIRTY; // an extended file: its writer marks the record itself
    ASSERT_EQ(mmioAscend(mmio, &chunk, 0), 0u);
    EXPECT_EQ(chunk.cksize, 5u);
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 14);
    EXPECT_EQ(mmioClose(mmio, 0), 0u);
    Bytes expected;
    Chunk(expected, "abcd", "12345");
    EXPECT_EQ(ReadAllBytes(path), expected);
}

TEST_F(Mmio, WritesOnAReadOnlyFileFail)
{
    WriteAllBytes(path, Bytes(16, 0));
    HMMIO mmio = Open(path, MMIO_READ);
    ASSERT_NE(mmio, nullptr);
    MMCKINFO chunk{};
    chunk.ckid = mmioFOURCC('d', 'a', 't', 'a');
    EXPECT_EQ(mmioCreateChunk(mmio, &chunk, 0), static_cast<MMRESULT>(MMIOERR_CANNOTWRITE));
    EXPECT_EQ(mmioWrite(mmio, "x", 1), -1);
    ASSERT_EQ(mmioSeek(mmio, 11, SEEK_SET_MMIO), 11); // three bytes of data, one pad byte due
    EXPECT_EQ(mmioAscend(mmio, &chunk, 0), static_cast<MMRESULT>(MMIOERR_CANNOTWRITE));
    EXPECT_EQ(mmioClose(mmio, 0), 0u);
    EXPECT_EQ(ReadAllBytes(path), Bytes(16, 0));
}

TEST_F(Mmio, ReadSeekAndTheFileCallsShareOneHandle)
{
    WriteAllBytes(path, {'0', '1', '2', '3', '4', '5'});
    HMMIO mmio = Open(path, MMIO_READ);
    ASSERT_NE(mmio, nullptr);
    char buffer[8];
    EXPECT_EQ(mmioSeek(mmio, -2, SEEK_END_MMIO), 4);
    EXPECT_EQ(mmioRead(mmio, buffer, 8), 2);
    EXPECT_EQ(mmioRead(mmio, buffer, 8), 0);
    EXPECT_EQ(mmioRead(mmio, buffer, -1), -1);
    EXPECT_EQ(mmioSeek(mmio, -7, SEEK_END_MMIO), -1);
    EXPECT_EQ(mmioSeek(mmio, 0, 3), -1);
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 6);
    // Positions stop at 2^31 - 1; a step past it fails and does not move.
    EXPECT_EQ(mmioSeek(mmio, 0x7FFFFFFF, SEEK_SET_MMIO), 0x7FFFFFFF);
    EXPECT_EQ(mmioSeek(mmio, 1, SEEK_CUR_MMIO), -1);
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 0x7FFFFFFF);
    EXPECT_EQ(mmioSeek(mmio, 6, SEEK_SET_MMIO), 6);

    // Widened to a plain handle, as the engine does.
    const auto wide = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mmio));
    ASSERT_LE(wide, 0xFFFFFFFFu);
    HANDLE file = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(wide & 0xFFFFFFFF));
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), 1u);
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 2, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "12");
    EXPECT_EQ(mmioSeek(mmio, 0, SEEK_CUR_MMIO), 3);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(mmioClose(mmio, 0), static_cast<MMRESULT>(MMIOERR_CANNOTCLOSE));
}

TEST_F(Mmio, OpenFlagsDeleteAndExist)
{
    MMIOINFO info{};
    EXPECT_EQ(mmioOpenA(const_cast<LPSTR>(path.c_str()), &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, static_cast<UINT>(MMIOERR_FILENOTFOUND));
    EXPECT_EQ(Open(path, MMIO_EXIST), nullptr);

    WriteAllBytes(path, {'x'});
    EXPECT_NE(Open(path, MMIO_EXIST), nullptr);
    EXPECT_EQ(ReadAllBytes(path).size(), 1u);
    HMMIO created = Open(path, MMIO_CREATE | MMIO_READWRITE);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(ReadAllBytes(path).size(), 0u);
    EXPECT_EQ(mmioClose(created, 0), 0u);

    EXPECT_NE(Open(path, MMIO_DELETE), nullptr);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    info.wErrorRet = 0;
    EXPECT_EQ(mmioOpenA(const_cast<LPSTR>(path.c_str()), &info, MMIO_DELETE), nullptr);
    EXPECT_EQ(info.wErrorRet, static_cast<UINT>(MMIOERR_FILENOTFOUND));
    EXPECT_EQ(Open(path, 3), nullptr);
}

TEST(MmioFourCC, PadsWithSpacesAndUpperCasesOnRequest)
{
    EXPECT_EQ(mmioStringToFOURCCA("fmt", 0), mmioFOURCC('f', 'm', 't', ' '));
    EXPECT_EQ(mmioStringToFOURCCA("wave!", MMIO_TOUPPER), mmioFOURCC('W', 'A', 'V', 'E'));
    EXPECT_EQ(mmioStringToFOURCCA("", 0), mmioFOURCC(' ', ' ', ' ', ' '));
}

} // namespace
