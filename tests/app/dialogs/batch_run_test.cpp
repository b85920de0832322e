// The batch run over folders of files made by sox: every step's effect on
// real output read back by sox and ffprobe, failing files told in the log
// while the run goes on, and the sources left as they were.
#include "TempDir.h"
#include "dialogs/BatchAudio.h"
#include "dialogs/BatchRun.h"
#include "dialogs/ConvertFormats.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "VxWaveCore/WindowsMediaWriter.h"

#include <gtest/gtest.h>

#include <cctype>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Piped(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

void Sox(const std::string& arguments)
{
    ASSERT_EQ(std::system(("sox " + arguments + " 2>/dev/null").c_str()), 0) << arguments;
}

// sox --i's one value (rate -r, channels -c, bits -b, samples -s).
long SoxInfo(const std::string& path, const char* option)
{
    return std::atol(Piped("sox --i " + std::string(option) + " '" + path + "' 2>/dev/null").c_str());
}

// The largest absolute sample in sox's stat report, 1.0 full scale.
double PeakIn(const std::string& stat)
{
    const auto high = stat.find("Maximum amplitude:");
    const auto low = stat.find("Minimum amplitude:");
    if (high == std::string::npos || low == std::string::npos)
        return -1;
    return std::max(std::fabs(std::atof(stat.c_str() + high + 18)), std::fabs(std::atof(stat.c_str() + low + 18)));
}

double PeakOf(const std::string& path, const std::string& trim = {})
{
    return PeakIn(Piped("sox '" + path + "' -n " + trim + " stat 2>&1"));
}

// Through ffmpeg's decoder, for kinds sox does not read.
double DecodedPeakOf(const std::string& path, const std::string& trim)
{
    return PeakIn(Piped("ffmpeg -v error -i '" + path + "' -f wav - 2>/dev/null | sox -t wav - -n " + trim + " stat 2>&1"));
}

std::string Probe(const std::string& path, const char* entry)
{
    std::string out = Piped("ffprobe -v error -show_entries stream=" + std::string(entry) +
                            " -of default=nw=1:nk=1 '" + path + "'");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::map<std::string, std::vector<unsigned char>> Snapshot(const std::string& folder)
{
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().string()] = ReadAllBytes(entry.path().string());
    return files;
}

BatchStep Step(int kind, std::vector<int> ints, std::vector<double> reals)
{
    BatchStep step;
    step.name = BatchStepKindNames()[static_cast<std::size_t>(kind)];
    step.intCount = static_cast<int>(ints.size());
    std::copy(ints.begin(), ints.end(), step.ints.begin());
    step.realCount = static_cast<int>(reals.size());
    std::copy(reals.begin(), reals.end(), step.reals.begin());
    return step;
}

class BatchRunTest : public ::testing::Test {
protected:
    std::string in() const { return dir.file("in"); }
    std::string out() const { return dir.file("out"); }

    void SetUp() override { fs::create_directories(in()); }

    BatchRunResult Run(const BatchChain& chain)
    {
        log.clear();
        return RunBatch(chain, BatchStepKindNames(), in(), out(), [this](const std::string& line) { log += line + "\n"; });
    }

    TempDir dir;
    std::string log;
};

TEST_F(BatchRunTest, TwentyFilesGoThroughEveryStepWhileABrokenOneIsLoggedAndTheSourcesStayAsTheyWere)
{
    // Twenty sources of several kinds and depths, a sine at half scale.
    for (int i = 0; i < 20; ++i) {
        char name[32];
        const char* const kinds[] = {".wav", ".aif", ".au", ".wav"};
        std::snprintf(name, sizeof name, "take%02d%s", i, kinds[i % 4]);
        const std::string bits = i % 4 == 3 ? "24" : "16";
        Sox("-n -r 44100 -c " + std::string(i % 2 ? "1" : "2") + " -b " + bits + " '" + in() + "/" + name +
            "' synth 1 sine 440 vol 0.5");
    }
    // Not audio at all, under an audio name; and a file the run leaves alone.
    std::ofstream(in() + "/broken.wav") << "this is no wave file";
    std::ofstream(in() + "/notes.txt") << "not taken";
    const auto before = Snapshot(in());

    const BatchChain chain = {Step(1, {}, {-3.0}), Step(0, {}, {-6.0}), Step(3, {22050, 24, 1}, {}),
                              Step(4, {0, 100, 100}, {1.0}), Step(5, {100, 0, 200}, {1.0})};
    const BatchRunResult result = Run(chain);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.written, 20) << log;
    EXPECT_EQ(result.failed, 1) << log;
    EXPECT_NE(log.find("broken.wav: failed"), std::string::npos) << log;
    EXPECT_NE(log.find("20 file(s) written, 1 failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("notes"), std::string::npos) << log;
    EXPECT_EQ(Snapshot(in()), before) << "a source changed";

    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "take%02d.wav", i);
        const std::string path = out() + "/" + name;
        ASSERT_TRUE(fs::exists(path)) << name << "\n" << log;
        EXPECT_EQ(SoxInfo(path, "-r"), 22050) << name;
        EXPECT_EQ(SoxInfo(path, "-c"), 1) << name;
        EXPECT_EQ(SoxInfo(path, "-b"), 24) << name;
        EXPECT_NEAR(SoxInfo(path, "-s"), 22050, 2) << name;
        // Normalized to -3 dB, then 6 dB down; the fades quiet both ends.
        EXPECT_NEAR(PeakOf(path, "trim 0.3 0.4"), std::pow(10.0, -9.0 / 20), 0.01) << name;
        EXPECT_LT(PeakOf(path, "trim 0 0.005"), 0.05) << name;
        EXPECT_LT(PeakOf(path, "trim 0.99 0.01"), 0.05) << name;
    }
}

TEST_F(BatchRunTest, ConversionWritesTheChosenKindWithItsSettings)
{
    Sox("-n -r 44100 -c 2 -b 16 '" + in() + "/tone.wav' synth 2 sine 1000 vol 0.25");
    struct Case {
        int code;
        std::vector<int> ints;
        const char* file;
        const char* codec;
    } cases[] = {
        {CONVERT_MP3, {CONVERT_MP3, 192}, "tone.mp3", "mp3"},
        {CONVERT_AIFF, {CONVERT_AIFF}, "tone.aif", "pcm_s16be"},
        {CONVERT_AU, {CONVERT_AU}, "tone.au", "pcm_s16be"},
        {CONVERT_WAV, {CONVERT_WAV}, "tone.wav", "pcm_s16le"},
    };
    for (const Case& c : cases) {
        fs::remove_all(out());
        const BatchRunResult result = Run({Step(0, {}, {6.0}), Step(6, c.ints, {})});
        EXPECT_EQ(result.written, 1) << c.file << "\n" << log;
        const std::string path = out() + "/" + c.file;
        ASSERT_TRUE(fs::exists(path)) << c.file;
        EXPECT_EQ(Probe(path, "codec_name"), c.codec) << c.file;
        EXPECT_EQ(Probe(path, "sample_rate"), "44100") << c.file;
        EXPECT_EQ(Probe(path, "channels"), "2") << c.file;
        // The 6 dB gain doubled the quarter-scale tone.
        EXPECT_NEAR(DecodedPeakOf(path, "trim 0.5 1"), 0.5, 0.03) << c.file;
    }
    EXPECT_NEAR(std::atof(Probe(out() + "/tone.wav", "duration").c_str()), 2.0, 0.01);
    fs::remove_all(out());
    Run({Step(6, {CONVERT_MP3, 192}, {})});
    EXPECT_NEAR(std::atol(Probe(out() + "/tone.mp3", "bit_rate").c_str()), 192000, 1000);

    // FLAC at the step's level: a higher level packs noise no larger.
    Sox("-n -r 44100 -c 2 -b 24 '" + in() + "/noise.wav' synth 2 pinknoise vol 0.3");
    std::uintmax_t sizes[2] = {};
    for (int level : {0, 8}) {
        Run({Step(6, {CONVERT_FLAC, level}, {})});
        const std::string path = out() + "/noise.flac";
        EXPECT_EQ(Probe(path, "codec_name"), "flac") << log;
        EXPECT_EQ(Piped("metaflac --show-bps --show-sample-rate --show-total-samples '" + path + "'"),
                  "24\n44100\n88200\n");
        EXPECT_NEAR(DecodedPeakOf(out() + "/tone.flac", "trim 0.5 1"), 0.25, 0.01);
        sizes[level == 8] = fs::file_size(path);
    }
    EXPECT_LE(sizes[1], sizes[0]);
    fs::remove(in() + "/noise.wav");

    // Ogg Vorbis at a bit rate the step specifies, and at a quality.
    Run({Step(6, {CONVERT_OGG, 192, 3, 1}, {})});
    EXPECT_EQ(Probe(out() + "/tone.ogg", "codec_name"), "vorbis") << log;
    EXPECT_NEAR(std::atol(Probe(out() + "/tone.ogg", "bit_rate").c_str()), 192000, 2000);
    EXPECT_NEAR(DecodedPeakOf(out() + "/tone.ogg", "trim 0.5 1"), 0.25, 0.02);
    Run({Step(6, {CONVERT_OGG, 192, 0, 0}, {})});
    EXPECT_NEAR(std::atol(Probe(out() + "/tone.ogg", "bit_rate").c_str()), 64000, 8000) << "quality 0";

    // DSD at the step's rate: ffprobe gives the rate in bytes per channel.
    for (const auto& [code, file, codec] : {std::tuple{CONVERT_DSF, "tone.dsf", "dsd_lsbf_planar"},
                                            std::tuple{CONVERT_DFF, "tone.dff", "dsd_msbf"}}) {
        Run({Step(6, {code, 5644800}, {})});
        const std::string path = out() + "/" + file;
        EXPECT_EQ(Probe(path, "codec_name"), codec) << file << "\n" << log;
        EXPECT_EQ(Probe(path, "sample_rate"), "705600") << file;
        EXPECT_NEAR(std::atof(Probe(path, "duration").c_str()), 2.0, 0.02) << file;
    }
    EXPECT_FALSE(fs::exists(out() + "/tone.dsf.pcm")) << "the work file is removed";

    // The program's own 64-bit layout, which only the program reads back.
    Run({Step(6, {CONVERT_QRW}, {})});
    BatchAudio back;
    std::string error;
    ASSERT_TRUE(LoadBatchAudio(out() + "/tone.qrw", &back, &error)) << error;
    EXPECT_EQ(back.Frames(), 2 * 44100);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.bits, 16);
}

// A sine at the level, written by the program's own encoders.
void WriteTone(const std::string& path, BatchOutputKind kind, std::uint32_t rate, int channels, int bits, double level)
{
    BatchAudio tone;
    tone.rate = rate;
    tone.channels = channels;
    tone.bits = bits;
    tone.samples.resize(static_cast<std::size_t>(rate) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < tone.samples.size(); ++i)
        tone.samples[i] = static_cast<float>(level * std::sin(2 * M_PI * 1000.0 * static_cast<double>(i / channels) / rate));
    BatchOutput output;
    output.kind = kind;
    std::string error;
    ASSERT_TRUE(WriteBatchAudio(path, tone, output, &error)) << path << ": " << error;
}

TEST_F(BatchRunTest, CompressedSourcesAreDecodedAndGoThroughTheStepsLikePcmOnes)
{
    WriteTone(in() + "/a.mp3", BatchOutputKind::mp3, 44100, 2, 16, 0.25);
    WriteTone(in() + "/b.ogg", BatchOutputKind::ogg, 48000, 1, 16, 0.25);
    WriteTone(in() + "/c.flac", BatchOutputKind::flac, 96000, 2, 24, 0.25);
    // Not audio at all: told, and the run goes on.
    std::ofstream(in() + "/d.mp3") << "no frames in here";
    std::ofstream(in() + "/e.flac") << "fLaC but nothing after";
    const auto sources = Snapshot(in());

    const BatchRunResult result = Run({Step(0, {}, {6.0}), Step(6, {CONVERT_WAV}, {})});
    EXPECT_EQ(result.written, 3) << log;
    EXPECT_EQ(result.failed, 2) << log;
    EXPECT_NE(log.find("d.mp3: failed"), std::string::npos) << log;
    EXPECT_NE(log.find("e.flac: failed"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(out() + "/d.wav"));

    const struct {
        const char* file;
        long rate;
        long channels;
        long bits;
        double tolerance; // lossy sources come back near the level, not at it
    } expected[] = {{"a.wav", 44100, 2, 16, 0.03}, {"b.wav", 48000, 1, 16, 0.03}, {"c.wav", 96000, 2, 24, 0.001}};
    for (const auto& e : expected) {
        const std::string path = out() + "/" + e.file;
        ASSERT_TRUE(fs::exists(path)) << e.file << "\n" << log;
        EXPECT_EQ(SoxInfo(path, "-r"), e.rate) << e.file;
        EXPECT_EQ(SoxInfo(path, "-c"), e.channels) << e.file;
        EXPECT_EQ(SoxInfo(path, "-b"), e.bits) << e.file;
        EXPECT_NEAR(static_cast<double>(SoxInfo(path, "-s")) / static_cast<double>(e.rate), 1.0, 0.06) << e.file;
        EXPECT_NEAR(PeakOf(path, "trim 0.2 0.6"), 0.25 * std::pow(10.0, 6.0 / 20), e.tolerance) << e.file;
    }
    EXPECT_EQ(SoxInfo(out() + "/c.wav", "-s"), 96000) << "FLAC is lossless to the frame";
    EXPECT_EQ(Snapshot(in()), sources) << "sources are only read";
}

TEST_F(BatchRunTest, TheSourcesTagsReachMp3AndFlacOutputsAsToolsReadThem)
{
    // Tagged by independent tools: Vorbis comments by metaflac, an ID3v2 tag
    // by lame, a wave's INFO list by ffmpeg.
    Sox("-n -r 44100 -c 2 -b 16 '" + in() + "/a.flac' synth 1 sine 440 vol 0.25");
    ASSERT_EQ(std::system(("metaflac --remove-all-tags --set-tag=TITLE='Flac Title' --set-tag=ARTIST='Flac Artist' "
                           "--set-tag=ALBUM='Flac Album' --set-tag=COMMENT='Flac note' '" + in() + "/a.flac'")
                              .c_str()),
              0);
    Sox("-n -r 44100 -c 2 -b 16 '" + dir.file("b.wav") + "' synth 1 sine 440 vol 0.25");
    ASSERT_EQ(std::system(("lame --quiet --add-id3v2 --tt 'Title b' --ta 'Artist b' --tl 'Album b' --tc 'Note b' '" +
                           dir.file("b.wav") + "' '" + in() + "/b.mp3'")
                              .c_str()),
              0);
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i sine=frequency=440:duration=1:sample_rate=44100 -ac 2 "
                           "-metadata title='Title c' -metadata artist='Artist c' -metadata comment='Note c' '" +
                           in() + "/c.wav'")
                              .c_str()),
              0);
    // A wave's INFO list holds no album in the editor either.
    const struct {
        const char* stem;
        const char* title;
        const char* artist;
        const char* album;
        const char* comment;
    } sources[] = {{"a", "Flac Title", "Flac Artist", "Flac Album", "Flac note"},
                   {"b", "Title b", "Artist b", "Album b", "Note b"},
                   {"c", "Title c", "Artist c", nullptr, "Note c"}};

    const BatchRunResult mp3 = Run({Step(6, {CONVERT_MP3, 128}, {})});
    EXPECT_EQ(mp3.written, 3) << log;
    for (const auto& source : sources) {
        const std::string path = out() + "/" + source.stem + ".mp3";
        const std::string tags = Piped("ffprobe -v error -show_entries format_tags=title,artist,album,comment "
                                       "-of default=noprint_wrappers=1 '" + path + "'");
        EXPECT_NE(tags.find(std::string("TAG:title=") + source.title), std::string::npos) << path << "\n" << tags;
        EXPECT_NE(tags.find(std::string("TAG:artist=") + source.artist), std::string::npos) << tags;
        if (source.album != nullptr) {
            EXPECT_NE(tags.find(std::string("TAG:album=") + source.album), std::string::npos) << tags;
        }
        EXPECT_NE(tags.find(std::string("TAG:comment=") + source.comment), std::string::npos) << tags;
    }

    fs::remove_all(out());
    const BatchRunResult flac = Run({Step(6, {CONVERT_FLAC, 5}, {})});
    EXPECT_EQ(flac.written, 3) << log;
    for (const auto& source : sources) {
        const std::string path = out() + "/" + source.stem + ".flac";
        const std::string tags = Piped("metaflac --export-tags-to=- '" + path + "'");
        EXPECT_NE(tags.find(std::string("TITLE=") + source.title), std::string::npos) << path << "\n" << tags;
        EXPECT_NE(tags.find(std::string("ARTIST=") + source.artist), std::string::npos) << tags;
        if (source.album != nullptr) {
            EXPECT_NE(tags.find(std::string("ALBUM=") + source.album), std::string::npos) << tags;
        }
        // A comment comes as the editor's own comment item, whatever the letters' case.
        std::string lower = tags;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string note = std::string("comment=") + source.comment;
        for (char& ch : note)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(lower.find(note), std::string::npos) << tags;
    }
}

TEST_F(BatchRunTest, AacAnd3gpFilesCarryTheSettingsRateChannelsAndBitRate)
{
    Sox("-n -r 48000 -c 2 -b 16 '" + in() + "/tone.wav' synth 1 sine 1000 vol 0.25");
    auto step = [](int code, const char* setting) {
        BatchStep s = Step(6, {code}, {});
        s.parameterString = setting;
        return s;
    };
    const struct {
        int code;
        const char* setting;
        const char* file;
        const char* container; // ffprobe's format name
        int rate;
        int channels;
        int bitRate;
    } cases[] = {
        {CONVERT_AAC, "64kbps 22050Hz mono", "tone.m4a", "mov,mp4", 22050, 1, 64000}, // the list's own case aside
        {CONVERT_3G2, "96kbps 32000Hz STEREO", "tone.3g2", "mov,mp4", 32000, 2, 96000},
        // FULL: a bit rate alone keeps the audio's rate and channels.
        {CONVERT_3GP, "48kbps", "tone.3gp", "mov,mp4", 48000, 2, 48000},
    };
    for (const auto& c : cases) {
        fs::remove_all(out());
        const BatchRunResult result = Run({Step(0, {}, {6.0}), step(c.code, c.setting)});
        const std::string path = out() + "/" + c.file;
        ASSERT_EQ(result.written, 1) << c.setting << "\n" << log;
        // One probe for all: "codec,rate,channels,duration,bit rate" and the container's name.
        const std::string probe = Piped("ffprobe -v error -show_entries stream=codec_name,sample_rate,channels,duration,"
                                        "bit_rate:format=format_name -of csv=p=0 '" + path + "'");
        char codec[16] = {}, container[64] = {};
        int rate = 0, channels = 0, bitRate = 0;
        double seconds = 0;
        ASSERT_EQ(std::sscanf(probe.c_str(), "%15[^,],%d,%d,%lf,%d %63s", codec, &rate, &channels, &seconds, &bitRate,
                              container),
                  6)
            << probe;
        EXPECT_STREQ(codec, "aac") << c.setting;
        EXPECT_EQ(rate, c.rate) << c.setting;
        EXPECT_EQ(channels, c.channels) << c.setting;
        EXPECT_NEAR(seconds, 1.0, 0.1) << c.setting;
        EXPECT_NEAR(bitRate, c.bitRate, c.bitRate / 5) << c.setting;
        EXPECT_NE(std::string(container).find(c.container), std::string::npos) << probe;
        // Decoded back: the tone with the 6 dB gain applied, mixed down at the same level.
        EXPECT_NEAR(DecodedPeakOf(path, "trim 0.3 0.4"), 0.25 * std::pow(10.0, 6.0 / 20), 0.06) << c.setting;
        EXPECT_FALSE(fs::exists(path + ".pcm.wav")) << "the work file is removed";
    }

    // A setting the encoder cannot take is told for the file; nothing is left.
    fs::remove_all(out());
    const BatchRunResult bad = Run({step(CONVERT_AAC, "fast please")});
    EXPECT_EQ(bad.failed, 1);
    EXPECT_NE(log.find("tone.wav: failed (the AAC setting \"fast please\""), std::string::npos) << log;
    EXPECT_TRUE(fs::is_empty(out()));
}

TEST_F(BatchRunTest, WindowsMediaFilesFollowTheStepsSystemProfileOrItsProfileText)
{
    if (!wvIsWMAAvailable())
        GTEST_SKIP() << "no Windows Media runtime";
    Sox("-n -r 44100 -c 2 -b 16 '" + in() + "/tone.wav' synth 1 sine 1000 vol 0.25");
    // The first audio-only system profile of the second encoder, as the profile dialog lists them.
    void* profiles = vdGetWmvProfileBegin();
    ASSERT_NE(profiles, nullptr);
    QVTPROFILECONDITIONSTRUCT conditions{};
    conditions.bWithAudio = 1;
    conditions.dwMinRate = 11025;
    conditions.dwMaxRate = 48000;
    int index = 0;
    char name[256] = {};
    GUID id{};
    while (vdGetWmvProfileGetName(profiles, &conditions, index, name, sizeof name, &id) == 1 && !name[0])
        ++index;
    vdGetWmvProfileEnd(profiles);
    ASSERT_NE(name[0], '\0') << "no usable system profile";
    const WAVEFORMATEX profileFormat = conditions.wfxAudio;

    const std::string custom = "<profile version=\"589824\" name=\"Custom\">\r\n"
                               " <streamconfig majortype=\"{73647561-0000-0010-8000-00AA00389B71}\" streamnumber=\"1\">\r\n"
                               "  <wmmediatype><waveformatex wFormatTag=\"353\" nChannels=\"1\" nSamplesPerSec=\"22050\"\r\n"
                               "   nAvgBytesPerSec=\"4000\" nBlockAlign=\"742\" wBitsPerSample=\"16\"/></wmmediatype>\r\n"
                               " </streamconfig>\r\n</profile>";
    BatchStep system = Step(6, {CONVERT_WMA, 0x80000, index, 0, 0, 0, index}, {});
    BatchStep text = Step(6, {CONVERT_WMA, 0x90000, 0, 0, 1, 2, 3}, {});
    text.parameterString = custom;
    const struct {
        const BatchStep& step;
        long rate;
        long channels;
    } cases[] = {{system, static_cast<long>(profileFormat.nSamplesPerSec), profileFormat.nChannels},
                 {text, 22050, 1}};
    for (const auto& c : cases) {
        fs::remove_all(out());
        const BatchRunResult result = Run({Step(0, {}, {6.0}), c.step});
        const std::string path = out() + "/tone.wma";
        ASSERT_EQ(result.written, 1) << name << "\n" << log;
        const std::string probe =
            Piped("ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 '" + path + "'");
        EXPECT_EQ(probe, "wmav2," + std::to_string(c.rate) + "," + std::to_string(c.channels) + "\n") << name;
        EXPECT_NEAR(DecodedPeakOf(path, "trim 0.3 0.4"), 0.25 * std::pow(10.0, 6.0 / 20), 0.06) << probe;
    }
}

TEST_F(BatchRunTest, AFileThatCannotBeWrittenIsLoggedAndTheNextStillComes)
{
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        Sox("-n -r 8000 -c 1 -b 16 '" + in() + "/" + name + "' synth 0.1 sine 300");
    // A folder where b's output would go: its write fails.
    fs::create_directories(out() + "/b.wav");
    const BatchRunResult result = Run({Step(2, {}, {})});
    EXPECT_EQ(result.written, 2) << log;
    EXPECT_EQ(result.failed, 1) << log;
    EXPECT_NE(log.find("b.wav: failed"), std::string::npos) << log;
    EXPECT_TRUE(fs::is_regular_file(out() + "/c.wav"));
    // Auto level brings the peak to full scale.
    EXPECT_NEAR(PeakOf(out() + "/c.wav"), 1.0, 0.001);
}

TEST_F(BatchRunTest, FoldersAndFormatsThatRefuseTheRun)
{
    Sox("-n -r 8000 -c 1 -b 16 '" + in() + "/a.wav' synth 0.1 sine 300");
    // The same folder for both, however spelled: nothing runs.
    log.clear();
    BatchRunResult same = RunBatch({}, BatchStepKindNames(), in(), in() + "/", [this](const std::string& line) { log += line; });
    EXPECT_FALSE(same.started);
    EXPECT_NE(log.find("cannot be the same folder"), std::string::npos);
    EXPECT_EQ(fs::directory_iterator(in())->path().filename(), "a.wav");

    log.clear();
    BatchRunResult missing =
        RunBatch({}, BatchStepKindNames(), dir.file("none"), out(), [this](const std::string& line) { log += line; });
    EXPECT_FALSE(missing.started);
    EXPECT_NE(log.find("cannot be read"), std::string::npos);

    // A Windows Media step without its profile cannot be written: told for each file.
    const BatchRunResult wma = Run({Step(6, {CONVERT_WMA}, {})});
    EXPECT_EQ(wma.written, 0);
    EXPECT_EQ(wma.failed, 1);
    EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
}

TEST(BatchOutputNames, TheSourceNameWithTheOutputsExtensionNumberedWhenTaken)
{
    std::vector<std::string> taken;
    EXPECT_EQ(BatchOutputPath("/o", "/i/song.aif", ".wav", taken), "/o/song.wav");
    EXPECT_EQ(BatchOutputPath("/o", "/i/song.wav", ".wav", taken), "/o/song (2).wav");
    EXPECT_EQ(BatchOutputPath("/o", "/i/song.au", ".wav", taken), "/o/song (3).wav");
    EXPECT_EQ(BatchOutputPath("/o", "/i/other.wav", ".mp3", taken), "/o/other.mp3");
}

} // namespace
