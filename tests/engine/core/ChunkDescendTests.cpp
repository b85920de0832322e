// Finding chunks in both forms: what descend fills in and where it leaves the file.
#include <gtest/gtest.h>

#include "ChunkImage.h"
#include "TempDir.h"
#include "VxWaveCore/ChunkFile.h"

namespace {

constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kInfo = mmioFOURCC('I', 'N', 'F', 'O');
constexpr FOURCC kAdtl = mmioFOURCC('a', 'd', 't', 'l');

class ChunkDescend : public ::testing::TestWithParam<Form> {
protected:
    Form form() const { return GetParam(); }
    DWORD mode() const { return form() == Form::Qrif ? 1 : 0; }
    std::uint64_t header() const { return form() == Form::Qrif ? 12 : 8; }
    const char* riff() const { return form() == Form::Qrif ? "QRIF" : "RIFF"; }

    HFILE_D OpenImage(const Bytes& bytes)
    {
        WriteAllBytes(dir_.file("image"), bytes);
        file_ = mmioOpenRead_D(dir_.file("image").c_str(), nullptr, MMIO_READ, 0);
        return file_;
    }
    std::int64_t Position() const { return mmioSeek_D(file_, 0, SEEK_CUR_MMIO); }
    void TearDown() override
    {
        if (file_)
            mmioClose_D(file_, 0);
    }

    // Enters the container at the start of the file.
    MMCKINFO_D EnterContainer()
    {
        MMCKINFO_D container;
        EXPECT_EQ(mmioDescend_D(file_, &container, nullptr, 0), 0u);
        return container;
    }

    TempDir dir_;
    HFILE_D file_ = 0;
};

TEST_P(ChunkDescend, FlagsZeroEntersTheContainerAfterItsType)
{
    const Bytes image = Container(form(), riff(), "WAVE", {Chunk(form(), "fmt ", PcmFormat(2, 44100, 16))});
    ASSERT_NE(OpenImage(image), 0u);
    EXPECT_EQ(file_ >> 32, mode());
    const MMCKINFO_D container = EnterContainer();
    EXPECT_EQ(container.ckid(mode()), mmioFOURCC(riff()[0], riff()[1], riff()[2], riff()[3]));
    EXPECT_EQ(container.cksize(mode()), image.size() - header());
    EXPECT_EQ(container.fccType(mode()), kWave);
    EXPECT_EQ(container.ulDataOffset(mode()), header());
    EXPECT_EQ(container.dwFlags(mode()), 0u);
    EXPECT_EQ(Position(), static_cast<std::int64_t>(header() + 4));
}

TEST_P(ChunkDescend, FindChunkSkipsOtherChunksAndTheirPadBytes)
{
    const Bytes image = Container(form(), riff(), "WAVE",
                                  {Chunk(form(), "fmt ", PcmFormat(1, 8000, 8)), Chunk(form(), "odd ", Text("xyz")),
                                   Chunk(form(), "data", Text("DATA"))});
    ASSERT_NE(OpenImage(image), 0u);
    const MMCKINFO_D container = EnterContainer();

    MMCKINFO_D data;
    data.ckid(mode(), kData);
    ASSERT_EQ(mmioDescend_D(file_, &data, &container, MMIO_FINDCHUNK), 0u);
    // RIFF header, type, fmt chunk, odd chunk with its pad, then the data header.
    const std::uint64_t expected = header() + 4 + (header() + 16) + (header() + 4) + header();
    EXPECT_EQ(data.ulDataOffset(mode()), expected);
    EXPECT_EQ(data.cksize(mode()), 4u);
    EXPECT_EQ(data.fccType(mode()), 0u);
    EXPECT_EQ(Position(), static_cast<std::int64_t>(expected));

    // With neither id nor type set, the next chunk is taken.
    mmioSeek_D(file_, static_cast<std::int64_t>(header() + 4), SEEK_SET_MMIO);
    MMCKINFO_D any;
    ASSERT_EQ(mmioDescend_D(file_, &any, &container, MMIO_FINDCHUNK), 0u);
    EXPECT_EQ(any.ckid(mode()), kFmt);
}

TEST_P(ChunkDescend, FindListTakesTheWantedFormOrTheFirstList)
{
    const Bytes image = Container(form(), riff(), "WAVE",
                                  {Chunk(form(), "fmt ", PcmFormat(1, 8000, 8)),
                                   Container(form(), "LIST", "adtl", {Chunk(form(), "labl", Text("12345"))}),
                                   Container(form(), "LIST", "INFO", {Chunk(form(), "INAM", Text("ab"))})});
    ASSERT_NE(OpenImage(image), 0u);
    const MMCKINFO_D container = EnterContainer();
    const std::int64_t afterType = Position();

    MMCKINFO_D info;
    info.fccType(mode(), kInfo);
    ASSERT_EQ(mmioDescend_D(file_, &info, &container, MMIO_FINDLIST), 0u);
    EXPECT_EQ(info.fccType(mode()), kInfo);
    EXPECT_EQ(info.cksize(mode()), 4 + header() + 2);
    EXPECT_EQ(Position(), static_cast<std::int64_t>(info.ulDataOffset(mode()) + 4));
    EXPECT_EQ(info.ulDataOffset(mode()) + info.cksize(mode()), image.size());

    mmioSeek_D(file_, afterType, SEEK_SET_MMIO);
    MMCKINFO_D first;
    ASSERT_EQ(mmioDescend_D(file_, &first, &container, MMIO_FINDLIST), 0u);
    EXPECT_EQ(first.fccType(mode()), kAdtl);
}

TEST_P(ChunkDescend, ParentEndStopsTheSearchWithoutReading)
{
    // Bytes after the container look like a chunk but lie outside it.
    Bytes image = Container(form(), riff(), "WAVE", {Chunk(form(), "fmt ", PcmFormat(1, 8000, 8))});
    const Bytes outside = Chunk(form(), "data", Text("zz"));
    image.insert(image.end(), outside.begin(), outside.end());
    ASSERT_NE(OpenImage(image), 0u);
    const MMCKINFO_D container = EnterContainer();

    MMCKINFO_D data;
    data.ckid(mode(), kData);
    EXPECT_EQ(mmioDescend_D(file_, &data, &container, MMIO_FINDCHUNK), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    const auto end = static_cast<std::int64_t>(container.ulDataOffset(mode()) + container.cksize(mode()));
    EXPECT_EQ(Position(), end);
    EXPECT_EQ(mmioDescend_D(file_, &data, &container, 0), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    EXPECT_EQ(Position(), end);
    EXPECT_EQ(data.ckid(mode()), kData);
    EXPECT_EQ(data.ulDataOffset(mode()), 0u);
}

TEST_P(ChunkDescend, ShortOrCraftedHeadersEndTheSearch)
{
    const std::uint64_t huge = form() == Form::Qrif ? UINT64_MAX : 0xFFFFFFFFu;
    struct Case {
        const char* name;
        Bytes tail;
    } cases[] = {
        {"truncated header", Bytes{'f', 'm', 't', ' ', 16, 0}},
        {"size beyond the file", Chunk(form(), "junk", Text("ab"), huge)},
        // A size that wraps the skip around to this very chunk must not loop.
        {"wrapping size", Chunk(form(), "junk", {}, UINT64_MAX - header() + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes image = Container(form(), riff(), "WAVE", {}, 0x7FFFFFFF);
        image.insert(image.end(), c.tail.begin(), c.tail.end());
        ASSERT_NE(OpenImage(image), 0u);
        const MMCKINFO_D container = EnterContainer();
        MMCKINFO_D data;
        data.ckid(mode(), kData);
        EXPECT_EQ(mmioDescend_D(file_, &data, &container, MMIO_FINDCHUNK),
                  static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
        EXPECT_EQ(data.ulDataOffset(mode()), 0u);
        mmioClose_D(file_, 0);
        file_ = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, ChunkDescend, ::testing::Values(Form::Classic, Form::Qrif),
                         [](const auto& info) { return info.param == Form::Qrif ? "Qrif" : "Classic"; });

TEST(ChunkDescendClassic, FindRiffPassesOverRf64ButFlagsZeroTakesIt)
{
    TempDir dir;
    WriteAllBytes(dir.file("rf64"),
                  Container(Form::Classic, "RF64", "WAVE", {Chunk(Form::Classic, "ds64", Ds64(0, 0, 0))}, 0xFFFFFFFF));
    const HFILE_D file = mmioOpenRead_D(dir.file("rf64").c_str(), nullptr, MMIO_READ, 0);
    ASSERT_NE(file, 0u);
    MMCKINFO_D riff;
    EXPECT_EQ(mmioDescend_D(file, &riff, nullptr, MMIO_FINDRIFF), static_cast<MMRESULT>(MMIOERR_CHUNKNOTFOUND));
    mmioSeek_D(file, 0, SEEK_SET_MMIO);
    ASSERT_EQ(mmioDescend_D(file, &riff, nullptr, 0), 0u);
    EXPECT_EQ(riff.ckid(0), FOURCC_RF64);
    EXPECT_EQ(riff.fccType(0), kWave);
    EXPECT_EQ(riff.cksize(0), 0xFFFFFFFFu);
    mmioClose_D(file, 0);
}

} // namespace
