// Windows Media files written by the engine, read back by ffprobe and
// ffmpeg, with their tags; and tags of files the ffmpeg command line made.
#include "MediaTools.h"
#include "PcmFormat.h"
#include "SineFit.h"
#include "TempDir.h"

#include "VxWaveCore/MovieAudioStream.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "VxWaveCore/WindowsMediaTags.h"
#include "VxWaveCore/WindowsMediaWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr DWORD kVersion8 = 0x80000;

QVTMASTERINGINFO Settings(DWORD index)
{
    QVTMASTERINGINFO s{};
    s.wfx = PcmFormat(2, 44100, 16);
    s.dwProfileVersion = kVersion8;
    s.dwProfileIndex = index;
    s.dwInputSampleSize = 4;
    return s;
}

// Index of the named system profile of version 8 under no conditions of rate.
int ProfileIndex(const std::string& name, bool video)
{
    void* handle = vdGetWmvProfileBegin();
    QVTPROFILECONDITIONSTRUCT any{video ? 1 : 0, 1, 0, 0, {}};
    char text[256];
    int found = -1;
    for (int i = 0; vdGetWmvProfileGetName(handle, &any, i, text, sizeof text, nullptr); ++i)
        if (name == text)
            found = i;
    vdGetWmvProfileEnd(handle);
    return found;
}

std::string WriteSine(const TempDir& dir, int profile, double seconds)
{
    const std::string path = dir.file("out.wma");
    CQVTDirectXMovieManager manager;
    QVTMASTERINGINFO settings = Settings(static_cast<DWORD>(profile));
    std::string target = path;
    EXPECT_EQ(manager.Create(target.data(), &settings), 1);
    const int frames = static_cast<int>(44100 * seconds);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
    for (int n = 0; n < frames; ++n)
        pcm[2 * n] = pcm[2 * n + 1] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 1000.0 * n / 44100));
    for (int at = 0; at < frames; at += 4410) {
        const int count = std::min(4410, frames - at);
        EXPECT_EQ(manager.SetFrameAudio(0, reinterpret_cast<char*>(pcm.data() + 2 * at), count, 0), 1);
    }
    EXPECT_EQ(manager.GetFramesWritten(), static_cast<DWORD>(frames));
    EXPECT_EQ(manager.GetSampleTime(), static_cast<std::uint64_t>(frames / 4410) * 1'000'000u);
    EXPECT_EQ(manager.CreateClose(), 1);
    return path;
}

class WindowsMediaWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(wvIsWMAAvailable(), 1); }
    TempDir dir;
};

TEST_F(WindowsMediaWriterTest, WrittenFileDecodesToTheSine)
{
    const int profile = ProfileIndex("CD quality (stereo, 44 kHz, 128 kbps)", false);
    ASSERT_GE(profile, 0);
    const std::string path = WriteSine(dir, profile, 2.0);
    EXPECT_EQ(ProbeStream(path, "codec_name"), "wmav2");
    EXPECT_EQ(ProbeStream(path, "sample_rate"), "44100");
    EXPECT_EQ(ProbeStream(path, "channels"), "2");
    EXPECT_NEAR(ProbeDuration(path), 2.0, 0.15);
    const std::vector<std::int16_t> decoded = FfmpegDecode(path, 44100, 2);
    std::vector<double> left;
    for (std::size_t i = 0; i < decoded.size(); i += 2)
        left.push_back(decoded[i]);
    ASSERT_GT(left.size(), 80000u);
    const SineFitResult fit = FitSines(left, {1000.0 / 44100}, 10000, 70000);
    EXPECT_NEAR(fit.amplitudes[0], 8000.0, 400.0);
}

TEST_F(WindowsMediaWriterTest, AVideoProfileWritesOnlyAudioAndNothingIsDeliveredWithoutData)
{
    const int profile = ProfileIndex("Video with audio (stereo, 44 kHz, 64 kbps)", true);
    ASSERT_GE(profile, 0);
    const std::string path = WriteSine(dir, profile, 1.0);
    EXPECT_EQ(CaptureTool("ffprobe -v error -show_entries stream=codec_type -of default=nw=1:nk=1 '" + path + "'"),
              "audio");

    CQVTDirectXMovieManager manager;
    EXPECT_EQ(manager.SetFrameAudio(0, nullptr, 100, 0), 1);
    QVTMASTERINGINFO settings = Settings(999);
    std::string other = dir.file("other.wma");
    EXPECT_EQ(manager.Create(other.data(), &settings), 0);
    // The encoders offer no preprocessing pass.
    settings = Settings(static_cast<DWORD>(profile));
    ASSERT_EQ(manager.Create(other.data(), &settings), 1);
    EXPECT_EQ(manager.BeginPreprocessingPass(), 0);
    EXPECT_EQ(manager.GetMaxPass(), 0);
    char pcm[400] = {};
    EXPECT_EQ(manager.SetFrameAudio(0, pcm, 0, 0), 1);
    EXPECT_EQ(manager.GetFramesWritten(), 0u);
}

TEST_F(WindowsMediaWriterTest, ProfileTextChoosesTheEncoding)
{
    const std::u16string text =
        u"<profile version=\"589824\" name=\"custom\"><streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\">"
        u"<wmmediatype><waveformatex wFormatTag=\"352\" nChannels=\"1\" nSamplesPerSec=\"22050\" "
        u"nAvgBytesPerSec=\"4000\" nBlockAlign=\"743\" wBitsPerSample=\"16\"/></wmmediatype></streamconfig></profile>";
    QVTMASTERINGINFO settings = Settings(0);
    settings.pszProfileText = text.c_str();
    std::string path = dir.file("custom.wma");
    CQVTDirectXMovieManager manager;
    ASSERT_EQ(manager.Create(path.data(), &settings), 1);
    std::vector<std::int16_t> silence(44100 * 2);
    EXPECT_EQ(manager.SetFrameAudio(0, reinterpret_cast<char*>(silence.data()), 44100, 0), 1);
    EXPECT_EQ(manager.CreateClose(), 1);
    EXPECT_EQ(ProbeStream(path, "codec_name"), "wmav1");
    EXPECT_EQ(ProbeStream(path, "sample_rate"), "22050");
    EXPECT_EQ(ProbeStream(path, "channels"), "1");

    const std::u16string otherKind = u"<profile><streamconfig majortype=\"{12345678-0000-0010-8000-00AA00389B71}\">"
                                     u"</streamconfig></profile>";
    settings.pszProfileText = otherKind.c_str();
    CQVTDirectXMovieManager refused;
    EXPECT_EQ(refused.Create(path.data(), &settings), 0);
}

TEST_F(WindowsMediaWriterTest, ProfileConditionsFilterByRateAndStreams)
{
    void* handle = vdGetWmvProfileBegin();
    ASSERT_NE(handle, nullptr);
    QVTPROFILECONDITIONSTRUCT audioOnly{0, 1, 11025, 48000, {}};
    char name[256];
    GUID id{};
    int named = 0;
    int index = 0;
    for (; vdGetWmvProfileGetName(handle, &audioOnly, index, name, sizeof name, &id); ++index) {
        const std::string text = name;
        // 8 kHz is outside the range and the video profiles have video.
        if (text.find(", 8 kHz") != std::string::npos || text.find("Video") != std::string::npos)
            ADD_FAILURE() << text;
        if (!text.empty()) {
            ++named;
            EXPECT_GE(audioOnly.wfxAudio.nSamplesPerSec, 11025u);
            EXPECT_EQ(audioOnly.wfxAudio.wFormatTag, 0x161);
            EXPECT_GT(audioOnly.wfxAudio.nBlockAlign, 0);
        }
    }
    EXPECT_GT(index, named);
    EXPECT_GE(named, 8);
    // The first profile (8 kHz) reads but matches nothing under these conditions.
    EXPECT_EQ(vdGetWmvProfileGetName(handle, &audioOnly, 0, name, sizeof name, nullptr), 1);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(vdGetWmvProfileGetName(handle, &audioOnly, index, name, sizeof name, nullptr), 0);
    EXPECT_EQ(vdSetWmvProfileVersion(handle, 0x70000), 1);
    EXPECT_EQ(vdSetWmvProfileVersion(handle, 0x90000), 0);
    EXPECT_EQ(vdGetWmvProfileEnd(handle), 1);
}

struct TagBuffers {
    char title[256], artist[256], album[256], comment[256], genre[256], copyright[256];
    CWMMeta_ID3TagV1AndCopyright record{title,  256, artist, 256, album, 256, -1, comment, 256, -1,
                                        genre,  256, -1,     copyright, 256};
};

TEST_F(WindowsMediaWriterTest, TagsWrittenAreWhatFfprobeReads)
{
    std::string path = dir.file("tagged.wma");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=duration=1 -c:a wmav2 '" + path + "'"));
    char title[] = "Title \xC3\xA9t\xC3\xA9", artist[] = "Artist", album[] = "Album", comment[] = "Note",
         genre[] = "rock", copyright[] = "(c) us";
    // A genre number with a known genre name stores that name's number.
    CWMMeta_ID3TagV1AndCopyright put{title, 0, artist, 0, album, 0, 1999, comment, 0, 5, genre, 0, 3, copyright, 0};
    ASSERT_EQ(vdPutWmIDTagV1AndCopyright(path.c_str(), &put), 1);
    EXPECT_EQ(ProbeTag(path, "title"), "Title \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(ProbeTag(path, "artist"), "Artist");
    EXPECT_EQ(ProbeTag(path, "album"), "Album");
    EXPECT_EQ(ProbeTag(path, "comment"), "Note");
    EXPECT_EQ(ProbeTag(path, "copyright"), "(c) us");
    EXPECT_EQ(ProbeTag(path, "genre"), "rock");
    EXPECT_EQ(ProbeTag(path, "WM/GenreID"), "17");
    // The audio is untouched by the header's growth.
    EXPECT_NEAR(ProbeDuration(path), 1.0, 0.1);
    EXPECT_GT(FfmpegDecode(path, 44100, 1).size(), 40000u);

    TagBuffers got;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &got.record), 1);
    EXPECT_STREQ(got.title, title);
    EXPECT_STREQ(got.copyright, "(c) us");
    EXPECT_EQ(got.record.nYear, 1999);
    EXPECT_EQ(got.record.nTrack, 5);
    EXPECT_EQ(got.record.nGenre, 17);

    // A null title removes it; an empty artist stays, empty.
    char empty[] = "";
    CWMMeta_ID3TagV1AndCopyright change{nullptr, 0, empty, 0, album, 0, -1, comment, 0, -1, genre, 0, -1,
                                        copyright, 0};
    ASSERT_EQ(vdPutWmIDTagV1AndCopyright(path.c_str(), &change), 1);
    TagBuffers again;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &again.record), 1);
    EXPECT_STREQ(again.title, "");
    EXPECT_EQ(ProbeTag(path, "title"), "");
    EXPECT_STREQ(again.artist, "");
    EXPECT_EQ(again.record.nYear, 1999);
}

TEST_F(WindowsMediaWriterTest, TagsOfAnOutsideFileAndTheirFallbacks)
{
    std::string path = dir.file("outside.wma");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=duration=1 -metadata title=Song -metadata artist=Band "
                        "-metadata genre=JAZZ -metadata WM/Track=4 -c:a wmav2 '" + path + "'"));
    TagBuffers got;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &got.record), 1);
    EXPECT_STREQ(got.title, "Song");
    EXPECT_STREQ(got.artist, "Band");
    // Only the 0-based track, and a genre name in other letter case.
    EXPECT_EQ(got.record.nTrack, 5);
    EXPECT_EQ(got.record.nGenre, 8);
    EXPECT_EQ(got.record.nYear, -1);

    // A file without audio has no stream to carry the tags.
    std::string video = dir.file("video.wmv");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i testsrc=size=32x32:duration=1 -c:v wmv2 '" + video + "'"));
    TagBuffers none;
    EXPECT_EQ(vdGetWmIDTagV1AndCopyright(video.c_str(), &none.record), 0);
    EXPECT_EQ(vdPutWmIDTagV1AndCopyright(video.c_str(), &got.record), 0);
}

// A description object with one entry added to the file's header by hand.
void AddDescriptionEntry(const std::string& path, const std::string& name, int type,
                         const std::vector<std::uint8_t>& value)
{
    std::vector<std::uint8_t> bytes = FileBytes(path);
    auto put = [](std::vector<std::uint8_t>& out, std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    std::vector<std::uint8_t> body;
    put(body, 1, 2);
    put(body, (name.size() + 1) * 2, 2);
    for (char c : name)
        put(body, static_cast<std::uint8_t>(c), 2);
    put(body, 0, 2);
    put(body, static_cast<std::uint64_t>(type), 2);
    put(body, value.size(), 2);
    body.insert(body.end(), value.begin(), value.end());
    const std::uint8_t guid[16] = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                   0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
    std::vector<std::uint8_t> object(guid, guid + 16);
    put(object, 24 + body.size(), 8);
    object.insert(object.end(), body.begin(), body.end());
    std::uint64_t header = 0;
    std::uint32_t count = 0;
    std::memcpy(&header, bytes.data() + 16, 8);
    std::memcpy(&count, bytes.data() + 24, 4);
    header += object.size();
    ++count;
    std::memcpy(bytes.data() + 16, &header, 8);
    std::memcpy(bytes.data() + 24, &count, 4);
    bytes.insert(bytes.begin() + 30, object.begin(), object.end());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void AddNumberAttribute(const std::string& path, const std::string& name, std::uint32_t value)
{
    AddDescriptionEntry(path, name, 3, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)});
}

// An ASCII text entry, UTF-16 with its terminator.
void AddTextAttribute(const std::string& path, const std::string& name, const std::string& text)
{
    std::vector<std::uint8_t> value;
    for (char c : text) {
        value.push_back(static_cast<std::uint8_t>(c));
        value.push_back(0);
    }
    value.insert(value.end(), {0, 0});
    AddDescriptionEntry(path, name, 0, value);
}

// The stored type of the first description entry of that name.
int StoredType(const std::string& path, const std::string& name)
{
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    std::vector<std::uint8_t> wide;
    for (char c : name) {
        wide.push_back(static_cast<std::uint8_t>(c));
        wide.push_back(0);
    }
    wide.push_back(0);
    wide.push_back(0);
    const auto at = std::search(bytes.begin(), bytes.end(), wide.begin(), wide.end());
    if (at == bytes.end() || bytes.end() - at < static_cast<long>(wide.size()) + 2)
        return -1;
    return at[static_cast<long>(wide.size())] | (at[static_cast<long>(wide.size()) + 1] << 8);
}

TEST_F(WindowsMediaWriterTest, NumbersStayNumbersWhenWrittenAsText)
{
    std::string path = dir.file("numbers.wma");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=duration=1 -c:a wmav2 '" + path + "'"));
    AddNumberAttribute(path, "WM/Year", 1990);
    EXPECT_EQ(ProbeTag(path, "WM/Year"), "1990");
    TagBuffers got;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &got.record), 1);
    EXPECT_EQ(got.record.nYear, 1990);
    got.record.nYear = 2001;
    ASSERT_EQ(vdPutWmIDTagV1AndCopyright(path.c_str(), &got.record), 1);
    EXPECT_EQ(StoredType(path, "WM/Year"), 3);
    EXPECT_EQ(StoredType(path, "WM/TrackNumber"), -1);
    EXPECT_EQ(ProbeTag(path, "WM/Year"), "2001");
    EXPECT_NEAR(ProbeDuration(path), 1.0, 0.1);
}

TEST_F(WindowsMediaWriterTest, LowerCaseNamesOfOtherWritersStandInAndFollowOurWrites)
{
    // ffmpeg keeps the date, and a twin of the title and the copyright, under lower-case names.
    std::string path = dir.file("lower.wma");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=duration=1 -metadata title=Song "
                        "-metadata date=2003-05-01 -metadata copyright=Them -c:a wmav2 '" + path + "'"));
    EXPECT_EQ(ProbeTag(path, "date"), "2003-05-01");
    TagBuffers got;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &got.record), 1);
    EXPECT_STREQ(got.title, "Song");
    EXPECT_STREQ(got.copyright, "Them");
    EXPECT_EQ(got.record.nYear, 2003);

    // Our title goes under the standard name and into the twin, so ffprobe sees it too; the date stays whole.
    char title[] = "Ours";
    CWMMeta_ID3TagV1AndCopyright ours = got.record;
    ours.pszTitle = title;
    ASSERT_EQ(vdPutWmIDTagV1AndCopyright(path.c_str(), &ours), 1);
    EXPECT_EQ(ProbeTag(path, "title"), "Ours");
    EXPECT_EQ(ProbeTag(path, "date"), "2003-05-01");
    EXPECT_EQ(StoredType(path, "title"), 0) << "the twin stays a text of its own name";
    TagBuffers again;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(path.c_str(), &again.record), 1);
    EXPECT_STREQ(again.title, "Ours");
    EXPECT_EQ(again.record.nYear, 2003);

    // A file with only the lower-case title.
    std::string lower = dir.file("only-lower.wma");
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=duration=1 -c:a wmav2 '" + lower + "'"));
    AddTextAttribute(lower, "title", "Lower");
    AddTextAttribute(lower, "TRACK", "6");
    ASSERT_EQ(ProbeTag(lower, "title"), "Lower");
    TagBuffers fallback;
    ASSERT_EQ(vdGetWmIDTagV1AndCopyright(lower.c_str(), &fallback.record), 1);
    EXPECT_STREQ(fallback.title, "Lower");
    EXPECT_EQ(fallback.record.nTrack, 6);
}

}  // namespace
