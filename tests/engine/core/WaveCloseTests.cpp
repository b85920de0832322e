// Finishing wave files: samples, tag list, extra and last chunks, sizes,
// the RF64 ds64, extending a file that was opened again, and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VxWaveCore/FreeSpaceGuard.h"
#include "WaveTestFiles.h"

namespace {

constexpr DWORD kCreate = MMIO_CREATE | MMIO_WRITE;

QVTFILECHUNKINFO Item(const char* id, std::string& data)
{
    return QVTFILECHUNKINFO{mmioFOURCC(id[0], id[1], id[2], id[3]), static_cast<DWORD>(data.size()), data.data()};
}

Bytes FormatBytes(const WAVEFORMATEX& format)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&format);
    return Bytes(bytes, bytes + 16);
}

struct Written {
    int result = 0;
    std::int64_t fileSize = -1;
};

class WaveClose : public ::testing::Test {
protected:
    // Creates the file, writes the samples and closes it with the lists.
    Written WriteFile(const std::string& path, const WAVEFORMATEX& format, int mode64, int rf64, bool markData,
                      const Bytes& samples, const std::vector<QVTFILECHUNKINFO>& tags,
                      const std::vector<QVTFILECHUNKINFO>& extras, const QVTFILECHUNKINFO* last)
    {
        MMCKINFO_D container;
        MMCKINFO_D chunk;
        const Bytes ds64(28, 0);
        const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format, kCreate, 1, mode64,
                                                   nullptr, nullptr, rf64, ds64.data());
        EXPECT_NE(file, 0u);
        chunk.bRF64Data = markData ? 1 : 0;
        EXPECT_EQ(mmioWrite_D(file, samples.data(), static_cast<std::int64_t>(samples.size())),
                  static_cast<std::int64_t>(samples.size()));
        Written out;
        out.result = wvClose_D(path.c_str(), file, &container, &chunk, 0, tags.data(), static_cast<int>(tags.size()),
                               extras.data(), static_cast<int>(extras.size()), last, &out.fileSize);
        return out;
    }

    TempDir dir_;
};

TEST_F(WaveClose, ClassicFileGetsListExtrasAndLastChunkInOrder)
{
    std::string name = "Title";  // odd: padded
    std::string artist = "Band";
    std::string view = "view-properties";
    std::string markers = "mk";
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const Bytes samples = Counting(9);
    const std::string path = dir_.file("tags.wav");
    const QVTFILECHUNKINFO last = Item("qwem", markers);
    const Written written = WriteFile(path, format, 0, 0, false, samples,
                                      {Item("INAM", name), Item("IART", artist)}, {Item("qwep", view)}, &last);
    EXPECT_EQ(written.result, 1);

    const Bytes list =
        Container(Form::Classic, "LIST", "INFO",
                  {Chunk(Form::Classic, "INAM", Text(name)), Chunk(Form::Classic, "IART", Text(artist))});
    EXPECT_EQ(LEAt(list, 4, 4), 4u + 8 + 5 + 1 + 8 + 4);
    const Bytes expected = Riff({Chunk(Form::Classic, "fmt ", FormatBytes(format)),
                                 Chunk(Form::Classic, "data", samples), list, Chunk(Form::Classic, "qwep", Text(view)),
                                 Chunk(Form::Classic, "qwem", Text(markers))});
    EXPECT_EQ(ReadAllBytes(path), expected);
    EXPECT_EQ(written.fileSize, static_cast<std::int64_t>(expected.size()));
}

TEST_F(WaveClose, QrifFileUsesWideHeadersThroughout)
{
    std::string name = "abc";
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    const Bytes samples = Counting(8);
    const std::string path = dir_.file("tags.qrw");
    const Written written = WriteFile(path, format, 1, 0, false, samples, {Item("INAM", name)}, {}, nullptr);
    EXPECT_EQ(written.result, 1);
    const Bytes expected =
        Container(Form::Qrif, "QRIF", "WAVE",
                  {Chunk(Form::Qrif, "fmt ", FormatBytes(format)), Chunk(Form::Qrif, "data", samples),
                   Container(Form::Qrif, "LIST", "INFO", {Chunk(Form::Qrif, "INAM", Text(name))})});
    EXPECT_EQ(ReadAllBytes(path), expected);
    EXPECT_EQ(written.fileSize, static_cast<std::int64_t>(expected.size()));
}

TEST_F(WaveClose, Rf64Ds64DescribesWhatWasWritten)
{
    std::string name = "odd";
    const WAVEFORMATEX format = Pcm(1, 8000, 16);
    // Odd on purpose: the data gets its pad byte before the list.
    const Bytes samples = Counting(11);
    for (const bool marker : {false, true}) {
        const std::string path = dir_.file(marker ? "marked.wav" : "sized.wav");
        const Written written = WriteFile(path, format, 0, 1, marker, samples, {Item("INAM", name)}, {}, nullptr);
        EXPECT_EQ(written.result, 1);
        const Bytes list = Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "INAM", Text(name))});
        const std::size_t fileLength = 80 + samples.size() + 1 + list.size();
        const Bytes expected =
            Container(Form::Classic, "RF64", "WAVE",
                      {Chunk(Form::Classic, "ds64", Ds64(fileLength - 8, samples.size(), samples.size() / 2)),
                       Chunk(Form::Classic, "fmt ", FormatBytes(format)),
                       Chunk(Form::Classic, "data", samples, marker ? 0xFFFFFFFFu : samples.size()), list},
                      0xFFFFFFFFu);
        EXPECT_EQ(ReadAllBytes(path), expected) << marker;
        EXPECT_EQ(written.fileSize, static_cast<std::int64_t>(fileLength)) << marker;

        const Opened opened = OpenAt(path, 0);
        OpenWave close(opened.file);
        EXPECT_EQ(opened.total, 5) << marker;
        EXPECT_EQ(opened.dataPosition, 80) << marker;
    }
}

TEST_F(WaveClose, ReopenedFileIsExtendedInPlace)
{
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    const Bytes samples = Counting(16);
    for (const int rf64 : {0, 1}) {
        const std::string path = dir_.file(rf64 ? "rf64.wav" : "riff.wav");
        std::string old = "old";
        ASSERT_EQ(WriteFile(path, format, 0, rf64, false, samples, {Item("INAM", old)}, {}, nullptr).result, 1);

        MMCKINFO_D container;
        MMCKINFO_D chunk;
        const Opened opened = OpenAt(path, 0, MMIO_READWRITE, &container, &chunk);
        ASSERT_NE(opened.file, 0u);
        const std::int64_t dataEnd = opened.dataPosition + opened.total * opened.format.nBlockAlign;
        ASSERT_EQ(mmioSeek_D(opened.file, dataEnd, SEEK_SET_MMIO), dataEnd);
        container.dwFlags(0, container.dwFlags(0) | MMIO_DIRTY);
        std::string title = "A new title";
        const QVTFILECHUNKINFO tag = Item("INAM", title);
        std::int64_t fileSize = 0;
        ASSERT_EQ(wvClose_D(path.c_str(), opened.file, &container, &chunk, 0, &tag, 1, nullptr, 0, nullptr, &fileSize),
                  1);

        const Bytes list = Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "INAM", Text(title))});
        const std::int64_t newLength = dataEnd + static_cast<std::int64_t>(list.size());
        EXPECT_EQ(fileSize, newLength) << rf64;
        Bytes head = ReadAllBytes(path);
        ASSERT_GE(head.size(), static_cast<std::size_t>(newLength));
        head.resize(static_cast<std::size_t>(newLength));
        const Bytes fmt = Chunk(Form::Classic, "fmt ", FormatBytes(format));
        const Bytes data = Chunk(Form::Classic, "data", samples);
        const Bytes expected =
            rf64 ? Container(Form::Classic, "RF64", "WAVE",
                             {Chunk(Form::Classic, "ds64", Ds64(newLength - 8, samples.size(), samples.size() / 4)),
                              fmt, data, list},
                             0xFFFFFFFFu)
                 : Riff({fmt, data, list});
        EXPECT_EQ(head, expected) << rf64;
    }
}

TEST_F(WaveClose, FailureDeletesTheFileOnlyWhenAPathIsGiven)
{
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const QVTFILECHUNKINFO broken{mmioFOURCC('I', 'N', 'A', 'M'), 4, nullptr};
    for (const bool withPath : {true, false}) {
        const std::string path = dir_.file("fail.wav");
        MMCKINFO_D container;
        MMCKINFO_D chunk;
        const HFILE_D file =
            wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &format, kCreate, 1, 0, nullptr, nullptr);
        ASSERT_NE(file, 0u);
        EXPECT_EQ(wvClose_D(withPath ? path.c_str() : nullptr, file, &container, &chunk, 0, &broken, 1, nullptr, 0,
                            nullptr, nullptr),
                  0);
        EXPECT_EQ(std::filesystem::exists(path), !withPath);
        std::filesystem::remove(path);
    }
}

TEST_F(WaveClose, ClassicSystemMmioFormWritesTheSameFile)
{
    std::string name = "Title";
    std::string view = "vp";
    const QVTFILECHUNKINFO tag = Item("INAM", name);
    const QVTFILECHUNKINFO extra = Item("qwep", view);
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const Bytes signedSamples = {0x00, 0x7F, 0x80, 0xFF, 0x01};

    const std::string path = dir_.file("classic.wav");
    MMCKINFO container{};
    MMCKINFO chunk{};
    int status = -1;
    HMMIO mmio = wvMakeEmptyWaveFile(&container, &chunk, path.c_str(), &format, kCreate, 1, nullptr, &status);
    ASSERT_NE(mmio, nullptr);
    EXPECT_EQ(status, WAVEEDOPEN_OK);
    Bytes buffer = signedSamples;
    EXPECT_EQ(_wvWrite(mmio, &format, buffer.data(), static_cast<LONG>(buffer.size())), 5);
    // 8-bit samples were flipped in the caller's buffer on the way.
    EXPECT_EQ(buffer, (Bytes{0x80, 0xFF, 0x00, 0x7F, 0x81}));
    DWORD fileSize = 0;
    EXPECT_EQ(wvClose(path.c_str(), mmio, &container, &chunk, 0, &tag, 1, &extra, 1, &fileSize), 1);

    const Bytes expected = Riff({Chunk(Form::Classic, "fmt ", FormatBytes(format)),
                                 Chunk(Form::Classic, "data", buffer),
                                 Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "INAM", Text(name))}),
                                 Chunk(Form::Classic, "qwep", Text(view))});
    EXPECT_EQ(ReadAllBytes(path), expected);
    EXPECT_EQ(fileSize, expected.size());

    const std::string empty = dir_.file("empty.wav");
    EXPECT_NE(wvMakeEmptyWaveFile(nullptr, nullptr, empty.c_str(), &format, kCreate, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(ReadAllBytes(empty),
              Riff({Chunk(Form::Classic, "fmt ", FormatBytes(format)), Chunk(Form::Classic, "data", {})}));
}

TEST_F(WaveClose, ClassicCloseRefusedByTheFreeSpaceGuardDeletesTheFile)
{
    std::string name = "Title";
    const QVTFILECHUNKINFO tag = Item("INAM", name);
    const WAVEFORMATEX format = Pcm(1, 8000, 8);
    const std::string path = dir_.file("guarded.wav");
    MMCKINFO container{};
    MMCKINFO chunk{};
    HMMIO mmio = wvMakeEmptyWaveFile(&container, &chunk, path.c_str(), &format, kCreate, 1, nullptr, nullptr);
    ASSERT_NE(mmio, nullptr);
    CheckFreespace(1);
    HDRestCheckMmioInit(dir_.path().c_str(), 1e30);
    Bytes samples = Counting(4);
    EXPECT_EQ(_wvWrite(mmio, &format, samples.data(), 4), -1);
    EXPECT_EQ(wvClose(path.c_str(), mmio, &container, &chunk, 0, &tag, 1, nullptr, 0, nullptr), 0);
    HDRestCheckMmioEnd();
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
