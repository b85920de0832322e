// Creating empty wave files: the three layouts, format blocks and templates.
#include <gtest/gtest.h>

#include <filesystem>

#include "WaveTestFiles.h"

namespace {

constexpr DWORD kCreate = MMIO_CREATE | MMIO_WRITE;

Bytes FormatBytes(const WAVEFORMATEX& format)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&format);
    return Bytes(bytes, bytes + 16);
}

class WaveCreate : public ::testing::Test {
protected:
    TempDir dir_;
};

TEST_F(WaveCreate, EmptyClassicFileIsComplete)
{
    const std::string path = dir_.file("empty.wav");
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    int status = -1;
    EXPECT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), &format, kCreate, 0, 0, nullptr, &status), 0u);
    EXPECT_EQ(status, WAVEEDOPEN_OK);
    const Bytes expected =
        Riff({Chunk(Form::Classic, "fmt ", FormatBytes(format)), Chunk(Form::Classic, "data", {})});
    ASSERT_EQ(expected.size(), 44u);
    EXPECT_EQ(LEAt(expected, 4, 4), 36u);
    EXPECT_EQ(ReadAllBytes(path), expected);
}

TEST_F(WaveCreate, EmptyFilesOfEachFormLayOutTheirHeaders)
{
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const Bytes fmt = FormatBytes(format);
    struct Case {
        const char* name;
        int mode64;
        int rf64;
        Bytes expected;
        std::int64_t dataPosition;
    };
    const Case cases[] = {
        {"riff.wav", 0, 0, Riff({Chunk(Form::Classic, "fmt ", fmt), Chunk(Form::Classic, "data", {})}), 44},
        {"rf64.wav", 0, 1,
         Container(Form::Classic, "RF64", "WAVE",
                   {Chunk(Form::Classic, "ds64", Ds64(72, 0, 0)), Chunk(Form::Classic, "fmt ", fmt),
                    Chunk(Form::Classic, "data", {})},
                   0xFFFFFFFFu),
         80},
        {"qrif.qrw", 1, 0,
         Container(Form::Qrif, "QRIF", "WAVE", {Chunk(Form::Qrif, "fmt ", fmt), Chunk(Form::Qrif, "data", {})}), 56},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.file(c.name);
        const Bytes ds64 = Ds64(1, 2, 3);
        EXPECT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), &format, kCreate, 0, c.mode64, nullptr,
                                        nullptr, c.rf64, ds64.data()),
                  0u)
            << c.name;
        EXPECT_EQ(ReadAllBytes(path), c.expected) << c.name;
        const Opened opened = OpenAt(path, 0);
        OpenWave close(opened.file);
        EXPECT_EQ(opened.status, WAVEEDOPEN_OK) << c.name;
        EXPECT_EQ(opened.dataPosition, c.dataPosition) << c.name;
        EXPECT_EQ(opened.total, 0) << c.name;
    }
}

TEST_F(WaveCreate, KeptOpenFileStandsAtTheDataWithRecordsReady)
{
    const std::string path = dir_.file("open.wav");
    const WAVEFORMATEX format = Pcm(2, 48000, 24);
    const Bytes ds64(28, 0);
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    const HFILE_D file =
        wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format, kCreate, 1, 0, nullptr, nullptr, 1,
                              ds64.data());
    ASSERT_NE(file, 0u);
    EXPECT_EQ(mmioSeek_D(file, 0, SEEK_CUR_MMIO), 80);
    EXPECT_EQ(container.ckid(0), FOURCC_RF64);
    EXPECT_EQ(container.dwFlags(0) & MMIO_DIRTY, static_cast<DWORD>(MMIO_DIRTY));
    EXPECT_EQ(chunk.ckid(0), kDataId);
    EXPECT_EQ(chunk.ulDataOffset(0), 80u);
    EXPECT_EQ(wvClose_D(path.c_str(), file, &container, &chunk, 0, nullptr, 0, nullptr, 0, nullptr, nullptr), 1);
}

TEST_F(WaveCreate, FormatBlockHoldsTheExtraBytesOfOtherTags)
{
    struct Case {
        Bytes format;
        std::size_t fmtSize;
    };
    Bytes adpcm = PcmFormat(1, 8000, 4);
    adpcm[0] = 2;
    AppendLE(adpcm, 1, 2);
    adpcm.push_back(0x5A);
    Bytes floats = PcmFormat(2, 44100, 32);
    floats[0] = 3;
    const Case cases[] = {
        {ExtensibleFormat(2, 44100, 24, 24, 1), 40},
        {adpcm, 19},
        {floats, 16},
    };
    for (const Case& c : cases) {
        const std::string path = dir_.file("fmt.wav");
        Bytes record = c.format;
        record.resize(std::max<std::size_t>(record.size(), 18), 0);
        const auto* format = reinterpret_cast<const WAVEFORMATEX*>(record.data());
        ASSERT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), format, kCreate, 0, 0, nullptr, nullptr),
                  0u);
        const Bytes block(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(c.fmtSize));
        EXPECT_EQ(ReadAllBytes(path),
                  Riff({Chunk(Form::Classic, "fmt ", block), Chunk(Form::Classic, "data", {})}))
            << c.fmtSize;
    }
}

TEST_F(WaveCreate, TemplateChunksAroundItsFormatAreCopied)
{
    const Bytes junk = Chunk(Form::Classic, "JUNK", Counting(5));
    const Bytes list = Container(Form::Classic, "LIST", "adtl", {Chunk(Form::Classic, "labl", Counting(6))});
    const Bytes tail = Chunk(Form::Classic, "smpl", Counting(4));
    const std::string model = dir_.file("model.wav");
    WriteAllBytes(model, Riff({junk, Chunk(Form::Classic, "fmt ", PcmFormat(2, 8000, 16)), list,
                               Chunk(Form::Classic, "data", Counting(12)), tail}));

    const WAVEFORMATEX format = Pcm(1, 22050, 16);
    const Bytes fmt = FormatBytes(format);
    const std::string classic = dir_.file("classic.wav");
    ASSERT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, classic.c_str(), &format, kCreate, 0, 0, model.c_str(),
                                    nullptr),
              0u);
    EXPECT_EQ(ReadAllBytes(classic), Riff({junk, Chunk(Form::Classic, "fmt ", fmt), list,
                                           Chunk(Form::Classic, "data", {})}));

    // Into the QRIF form every copied chunk gets a 12-byte header.
    const std::string wide = dir_.file("wide.qrw");
    ASSERT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, wide.c_str(), &format, kCreate, 0, 1, model.c_str(), nullptr),
              0u);
    EXPECT_EQ(ReadAllBytes(wide),
              Container(Form::Qrif, "QRIF", "WAVE",
                        {Chunk(Form::Qrif, "JUNK", Counting(5)), Chunk(Form::Qrif, "fmt ", fmt),
                         Container(Form::Qrif, "LIST", "adtl", {Chunk(Form::Classic, "labl", Counting(6))}),
                         Chunk(Form::Qrif, "data", {})}));
}

TEST_F(WaveCreate, TemplateChunkThatCannotBeReadEndsTheCopy)
{
    Bytes image = Riff({Chunk(Form::Classic, "JUNK", Counting(4)), Chunk(Form::Classic, "fmt ", PcmFormat(1, 8000, 8)),
                        Chunk(Form::Classic, "bext", Counting(8), 5000)});
    const std::string model = dir_.file("model.wav");
    WriteAllBytes(model, image);
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const std::string path = dir_.file("out.wav");
    ASSERT_NE(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), &format, kCreate, 0, 0, model.c_str(), nullptr),
              0u);
    EXPECT_EQ(ReadAllBytes(path), Riff({Chunk(Form::Classic, "JUNK", Counting(4)),
                                        Chunk(Form::Classic, "fmt ", FormatBytes(format)),
                                        Chunk(Form::Classic, "data", {})}));
}

TEST_F(WaveCreate, FailuresLeaveNoFile)
{
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const std::string notWave = dir_.file("model.txt");
    WriteAllBytes(notWave, Text("plain text, not a wave file"));
    const std::string path = dir_.file("out.wav");
    int status = -1;
    EXPECT_EQ(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), &format, kCreate, 1, 0, notWave.c_str(), &status),
              0u);
    EXPECT_EQ(status, WAVEEDOPEN_CANNOTREAD);
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string missingTemplate = dir_.file("none.wav");
    EXPECT_EQ(wvMakeEmptyWaveFile_D(nullptr, nullptr, path.c_str(), &format, kCreate, 1, 0, missingTemplate.c_str(),
                                    nullptr),
              0u);
    EXPECT_FALSE(std::filesystem::exists(path));

    const std::string noFolder = dir_.file("no/such/folder.wav");
    status = -1;
    EXPECT_EQ(wvMakeEmptyWaveFile_D(nullptr, nullptr, noFolder.c_str(), &format, kCreate, 1, 0, nullptr, &status),
              0u);
    EXPECT_EQ(status, WAVEEDOPEN_CANNOTREAD);
}

} // namespace
