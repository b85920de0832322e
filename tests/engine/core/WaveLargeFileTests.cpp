// RF64 and QRIF files whose data chunk passes 4 GiB. The files are sparse:
// only the first and last samples are ever written.
#include <gtest/gtest.h>

#include <fstream>

#include "WaveTestFiles.h"

namespace {

struct LargeCase {
    const char* name;
    int mode64;
    int rf64;
    WAVEFORMATEX format;
    std::int64_t dataLength;
    std::int64_t dataPosition;
};

// Writes head, skips to the end of the data, writes tail, closes with one tag.
std::int64_t WriteLarge(const std::string& path, const LargeCase& c, const Bytes& head, const Bytes& tail,
                        std::string& title)
{
    MMCKINFO_D container;
    MMCKINFO_D chunk;
    const Bytes ds64(28, 0);
    const HFILE_D file = wvMakeEmptyWaveFile_D(&container, &chunk, path.c_str(), &c.format, MMIO_CREATE | MMIO_WRITE,
                                               1, c.mode64, nullptr, nullptr, c.rf64, ds64.data());
    EXPECT_NE(file, 0u);
    EXPECT_EQ(mmioWrite_D(file, head.data(), static_cast<std::int64_t>(head.size())),
              static_cast<std::int64_t>(head.size()));
    const std::int64_t tailAt = c.dataPosition + c.dataLength - static_cast<std::int64_t>(tail.size());
    EXPECT_EQ(mmioSeek_D(file, tailAt, SEEK_SET_MMIO), tailAt);
    EXPECT_EQ(mmioWrite_D(file, tail.data(), static_cast<std::int64_t>(tail.size())),
              static_cast<std::int64_t>(tail.size()));
    const QVTFILECHUNKINFO tag{mmioFOURCC('I', 'N', 'A', 'M'), static_cast<DWORD>(title.size()), title.data()};
    std::int64_t fileSize = 0;
    EXPECT_EQ(wvClose_D(path.c_str(), file, &container, &chunk, 0, &tag, 1, nullptr, 0, nullptr, &fileSize), 1);
    return fileSize;
}

TEST(WaveLargeFile, DataChunkBeyondFourGiBRoundTrips)
{
    const LargeCase cases[] = {
        // Odd, so a pad byte must follow the data far beyond 4 GiB.
        {"big.wav", 0, 1, Pcm(1, 8000, 8), 0x100000001ll, 80},
        {"big.qrw", 1, 0, Pcm(2, 44100, 16), 0x100000008ll, 56},
    };
    for (const LargeCase& c : cases) {
        TempDir dir;
        const std::string path = dir.file(c.name);
        const Bytes head = Text("headhead");
        const Bytes tail = Text("tailtail");
        std::string title = "Big";
        const std::int64_t fileSize = WriteLarge(path, c, head, tail, title);

        const std::int64_t listAt = c.dataPosition + c.dataLength + (c.dataLength & 1);
        const Form form = c.mode64 ? Form::Qrif : Form::Classic;
        const Bytes list = Container(form, "LIST", "INFO", {Chunk(form, "INAM", Text(title))});
        const std::int64_t length = listAt + static_cast<std::int64_t>(list.size());
        EXPECT_EQ(fileSize, length) << c.name;
        EXPECT_EQ(ReadBytesAt(path, listAt, list.size() + 1), list) << c.name;

        const Bytes start = ReadBytesAt(path, 0, static_cast<std::size_t>(c.dataPosition));
        const std::uint64_t frames = static_cast<std::uint64_t>(c.dataLength) / c.format.nBlockAlign;
        if (c.rf64) {
            EXPECT_EQ(LEAt(start, 4, 4), 0xFFFFFFFFu);
            EXPECT_EQ(LEAt(start, 20, 8), static_cast<std::uint64_t>(length - 8));
            EXPECT_EQ(LEAt(start, 28, 8), static_cast<std::uint64_t>(c.dataLength));
            EXPECT_EQ(LEAt(start, 36, 8), frames);
            // The 32-bit size cannot hold it, so it defers to ds64.
            EXPECT_EQ(LEAt(start, 76, 4), 0xFFFFFFFFu);
        } else {
            EXPECT_EQ(LEAt(start, 4, 8), static_cast<std::uint64_t>(length - 12));
            EXPECT_EQ(LEAt(start, c.dataPosition - 8, 8), static_cast<std::uint64_t>(c.dataLength));
        }
        EXPECT_EQ(LEAt(start, c.mode64 ? 12 : 8, 4), kWaveId);

        const std::int64_t tailFrames = static_cast<std::int64_t>(tail.size()) / c.format.nBlockAlign;
        const Opened opened = OpenAt(path, static_cast<std::int64_t>(frames) - tailFrames);
        OpenWave close(opened.file);
        ASSERT_NE(opened.file, 0u) << c.name;
        EXPECT_EQ(opened.total, static_cast<std::int64_t>(frames)) << c.name;
        EXPECT_EQ(opened.dataPosition, c.dataPosition) << c.name;
        Bytes read(tail.size());
        int bits = 0;
        EXPECT_EQ(_wvRead_D(opened.file, opened.sampleCode, nullptr, read.data(), &bits,
                            static_cast<std::int64_t>(read.size())),
                  static_cast<std::int64_t>(read.size()));
        EXPECT_EQ(read, tail) << c.name;
        EXPECT_EQ(OpenAt(path, static_cast<std::int64_t>(frames) + 1).file, 0u) << c.name;
    }
}

} // namespace
