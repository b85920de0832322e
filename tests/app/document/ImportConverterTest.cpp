// The MP3, Ogg Vorbis, FLAC and movie converters on files made by the tools:
// work-file names, samples, progress displays, cancel and failure.
#include "document/ImportConverters.h"
#include "document/ImportFileFilters.h"

#include "ImportFixtures.h"
#include "VxMP3/VxMP3.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/Session.h"

#include <functional>

namespace {

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ImportConverters : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        if (!HaveTool("sox") || !HaveTool("lame") || !HaveTool("oggenc") || !HaveTool("flac") || !HaveTool("ffmpeg"))
            GTEST_SKIP() << "sox, lame, vorbis-tools, flac and ffmpeg are needed";
        tone = media.file("tone.wav");
        ASSERT_TRUE(MakeToneWave(tone, 2.0, 44100, 2, 16));
    }

    std::string Encode(const std::string& command, const std::string& name)
    {
        const std::string out = media.file(name);
        EXPECT_TRUE(RunTool(command + " " + Quoted(out)));
        return out;
    }
    std::string Mp3() { return Encode("lame --quiet -b 128 " + Quoted(tone), "tone.mp3"); }
    std::string Ogg() { return Encode("oggenc -Q -q 3 " + Quoted(tone) + " -o", "tone.ogg"); }
    std::string Flac()
    {
        return Encode("flac -s -f -T TITLE=Tone -T ARTIST=Sox " + Quoted(tone) + " -o", "tone.flac");
    }
    std::string Movie()
    {
        return Encode("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=2 -i " +
                          Quoted(tone) + " -c:a aac -c:v mpeg4 -shortest",
                      "movie.mp4");
    }

    std::string Garbage()
    {
        const std::string path = media.file("garbage.bin");
        WriteAllBytes(path, std::vector<unsigned char>(6000, 'g'));
        return path;
    }

    // What the MP3 library alone makes of the file.
    std::vector<unsigned char> LibraryMp3Pcm(const std::string& mp3)
    {
        const std::string out = media.file("direct.wav");
        int status = 0;
        EXPECT_NE(MP3Decode(mp3.c_str(), out.c_str(), &status), 0);
        return ReadWave(out).data;
    }

    std::string tone;
};

TEST_F(ImportConverters, Mp3FileDecodeWithWaitDialog)
{
    const std::string mp3 = Mp3();
    std::string workPath, error;
    int status = 7;
    ASSERT_EQ(DecodeMp3File(mp3.c_str(), workPath, &status, Owner(), true, error), 1) << error;
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_EQ(workPath, work.path() + "/QR_0000.tmp.wav");
    const WaveData w = ReadWave(workPath);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.data, LibraryMp3Pcm(mp3));
    EXPECT_EQ(displays.r.dialogCaptions, std::vector<UINT>{20420});
    ASSERT_FALSE(displays.r.percents.empty());
    EXPECT_EQ(displays.r.percents.back(), 100);
    EXPECT_GE(displays.r.pumps, static_cast<int>(displays.r.percents.size()));
    EXPECT_FALSE(displays.r.dialogAlive);
    EXPECT_EQ(GetImportWaitDialog(), nullptr);
    EXPECT_EQ(displays.r.statusBegins, 0);

    // The next conversion takes the next free number.
    std::string second;
    ASSERT_EQ(DecodeMp3File(mp3.c_str(), second, &status, nullptr, true, error), 1);
    EXPECT_EQ(second, work.path() + "/QR_0001.tmp.wav");
    EXPECT_EQ(displays.r.statusBegins, 1);
    EXPECT_EQ(displays.r.statusEnds, 1);
    ASSERT_FALSE(displays.r.statusSteps.empty());
    EXPECT_EQ(displays.r.statusSteps.back(), 100);
}

TEST_F(ImportConverters, CancelledDecodesLeaveNoWorkFileAndNoMessage)
{
    const std::string mp3 = Mp3();
    const std::string ogg = Ogg();
    const std::string flac = Flac();
    const std::string movie = Movie();
    displays.r.cancelAtPercent = 30;
    displays.r.cancelAtProgressCall = 20;
    MessageBoxes boxes;
    std::string error;
    const struct {
        const char* name;
        std::function<bool(std::string&, int&)> run;
    } cases[] = {
        {"mp3 file", [&](std::string& p, int& s) { return DecodeMp3File(mp3.c_str(), p, &s, Owner(), true, error) != 0; }},
        {"mp3 stream", [&](std::string& p, int& s) { return DecodeMp3Stream(mp3.c_str(), p, &s, Owner(), true, error) != 0; }},
        {"ogg", [&](std::string& p, int& s) { return DecodeOggFile(ogg.c_str(), p, &s, Owner()) != 0; }},
        {"flac", [&](std::string& p, int& s) { return DecodeFlacFile(flac.c_str(), p, nullptr, &s, Owner()) != 0; }},
        {"movie", [&](std::string& p, int& s) { return ExtractVideoAudio(movie.c_str(), p, &s, Owner(), true, error); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string workPath;
        int status = 0;
        EXPECT_FALSE(c.run(workPath, status));
        EXPECT_EQ(status, kImportStatusCancelled);
        EXPECT_TRUE(WorkFolderEmpty());
        EXPECT_EQ(GetImportWaitDialog(), nullptr);
    }
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(ImportConverters, UndecodableSourcesFailWithTheirTexts)
{
    const std::string garbage = Garbage();
    MessageBoxes boxes;
    std::string workPath, error;
    int status = 0;
    EXPECT_EQ(DecodeMp3File(garbage.c_str(), workPath, &status, nullptr, true, error), 0);
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], error);

    error.clear();
    EXPECT_EQ(DecodeMp3Stream(garbage.c_str(), workPath, &status, nullptr, false, error), 0);
    EXPECT_EQ(DecodeOggFile(garbage.c_str(), workPath, &status, nullptr), 0);
    EXPECT_EQ(DecodeFlacFile(garbage.c_str(), workPath, nullptr, &status, nullptr), 0);
    EXPECT_EQ(boxes.texts.size(), 1u) << "no box unless asked";

    std::string moviePath = "unchanged";
    EXPECT_FALSE(ExtractVideoAudio(garbage.c_str(), moviePath, &status, nullptr, true, error));
    EXPECT_EQ(error, "No codec exist.");
    EXPECT_EQ(moviePath, "unchanged");
    EXPECT_FALSE(ExtractVideoAudio(media.file("missing.mp4").c_str(), moviePath, &status, nullptr, false, error));
    EXPECT_EQ(error, "The system cannot find the file specified.");
    EXPECT_TRUE(WorkFolderEmpty());
}

TEST_F(ImportConverters, Mp3StreamWritesTheOwnLayout)
{
    const std::string mp3 = Mp3();
    std::string workPath, error;
    int status = 0;
    ASSERT_EQ(DecodeMp3Stream(mp3.c_str(), workPath, &status, Owner(), true, error), 1) << error;
    EXPECT_TRUE(EndsWith(workPath, "/QR_0000.tmp.qrw"));
    EXPECT_EQ(displays.r.ranges, (std::vector<std::pair<int, int>>{{0, 500}}));
    EXPECT_GT(displays.r.progressCalls, 10);
    const std::vector<unsigned char> head = ReadBytesAt(workPath, 0, 4);
    EXPECT_EQ(std::string(head.begin(), head.end()), "QRIF");

    WAVEFORMATEX format{};
    std::int64_t frames = 0, dataAt = 0;
    int openStatus = 0;
    const HFILE_D file = wvOpenFileAndSeek_D(workPath.c_str(), 0, &format, &frames, &dataAt, MMIO_READ, nullptr,
                                             nullptr, nullptr, &openStatus);
    ASSERT_NE(file, 0u);
    mmioClose_D(file, 0);
    EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.nSamplesPerSec, 44100u);
    EXPECT_EQ(format.wBitsPerSample, 16);
    const std::vector<unsigned char> expected = LibraryMp3Pcm(mp3);
    ASSERT_EQ(frames, static_cast<std::int64_t>(expected.size() / 4));
    EXPECT_EQ(ReadBytesAt(workPath, dataAt, expected.size()), expected);
}

TEST_F(ImportConverters, OggAndFlacMatchTheToolsDecode)
{
    const std::string ogg = Ogg();
    std::string workPath;
    int status = 0;
    ASSERT_NE(DecodeOggFile(ogg.c_str(), workPath, &status, nullptr), 0);
    EXPECT_TRUE(EndsWith(workPath, "/QR_0000.tmp.wav"));
    EXPECT_EQ(displays.r.statusBegins, 0) << "the Ogg converter shows no status-bar progress";
    const std::string raw = media.file("ogg.raw");
    ASSERT_TRUE(RunTool("oggdec -Q -R -o " + Quoted(raw) + " " + Quoted(ogg)));
    EXPECT_EQ(ReadWave(workPath).data, ReadAllBytes(raw));

    const std::string flac = Flac();
    FLACVorbisComment comment;
    ASSERT_NE(DecodeFlacFile(flac.c_str(), workPath, &comment, &status, Owner()), 0);
    EXPECT_EQ(status, kImportStatusNone);
    EXPECT_TRUE(EndsWith(workPath, "/QR_0001.tmp.wav"));
    EXPECT_EQ(ReadWave(workPath).data, ReadWave(tone).data) << "FLAC is lossless";
    EXPECT_STREQ(comment.title, "Tone");
    EXPECT_STREQ(comment.artist, "Sox");
}

TEST_F(ImportConverters, MovieAudioMatchesTheToolsDecode)
{
    const std::string movie = Movie();
    std::string workPath, error;
    int status = 0;
    ASSERT_TRUE(ExtractVideoAudio(movie.c_str(), workPath, &status, nullptr, true, error)) << error;
    EXPECT_TRUE(EndsWith(workPath, "/QR_0000.tmp.wav"));
    const WaveData w = ReadWave(workPath);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(AsS16(w.data), FfmpegS16(movie, media.file("movie.raw")));
    EXPECT_EQ(displays.r.statusEnds, 1);
}

TEST(ImportFileFilters, EnglishTextsAndTheirJapaneseTwins)
{
    InitOpenFileFilter(false);
    InitExportFileFilter(false);
    const std::string open = GetOpenFileFilter();
    const std::string exportFilter = GetExportFileFilter();
    EXPECT_EQ(exportFilter, "Audio file|*.wav; *.aif; *.aiff; *.mp3; *.m4a; |WAV (*.wav)|*.wav|AIFF (*.aif; *.aiff)|"
                            "*.aif; *.aiff|MP3 (*.mp3)|*.mp3|AAC (*.m4a)|*.m4a|");
    EXPECT_EQ(open.rfind("Audio file|*.wav; *.qrw; *.wma; *.mp3;", 0), 0u);
    EXPECT_TRUE(EndsWith(open, "|Video file|*.wmv; *.mp4|All file (*.*)|*.*|"));
    EXPECT_NE(open.find("|DSD Audio (*.dsf; *.dff; *.wsd)|*.dsf; *.dff; *.wsd|"), std::string::npos);

    InitOpenFileFilter(true);
    InitExportFileFilter(true);
    std::string japanese = GetOpenFileFilter();
    for (const auto& [ja, en] : {std::pair<std::string, std::string>{"オーディオファイル|", "Audio file|"},
                                 {"|ビデオファイル|", "|Video file|"},
                                 {"|すべてのファイル (*.*)|", "|All file (*.*)|"}}) {
        const std::size_t at = japanese.find(ja);
        ASSERT_NE(at, std::string::npos) << ja;
        japanese.replace(at, ja.size(), en);
    }
    EXPECT_EQ(japanese, open);
    EXPECT_EQ(std::string(GetExportFileFilter()), "オーディオファイル" + exportFilter.substr(10));
}

}  // namespace
