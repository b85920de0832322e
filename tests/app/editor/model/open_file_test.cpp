#include "DamagedWaveBytes.h"
#include "EditorModelFixture.h"
#include "document/DocumentWriter.h"
#include "document/FileKinds.h"
#include "document/G72xDecoders.h"
#include "editor/OpenFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

class OpenFileTest : public EditorModelFixture {
protected:
    // Interleaved stereo doubles in -0.5 .. 0.49 written by ffmpeg as float
    // WAVE in its own layout (extensible above 16 bits); false without ffmpeg.
    bool WriteWithFfmpeg(const std::string& path, const char* codec, bool pipe, std::vector<double>* samples)
    {
        const std::string raw = dir.file("in.f64");
        {
            std::ofstream out(raw, std::ios::binary);
            for (int i = 0; i < 400; ++i) {
                const double v = (i % 100) / 100.0 - 0.5;
                samples->push_back(v);
                out.write(reinterpret_cast<const char*>(&v), 8);
            }
        }
        const std::string command = std::string("ffmpeg -loglevel error -y -f f64le -ar 44100 -ac 2 -i '") + raw +
                                    "' -c:a " + codec + (pipe ? " -f wav pipe:1 > '" : " '") + path + "'";
        return std::system(command.c_str()) == 0;
    }
};

TEST_F(OpenFileTest, PcmWaveOpensInPlaceWithTheOpenRecord)
{
    const std::string path = MakeSource(1, 500);
    ASSERT_EQ(OpenFileInEditor(model, path.c_str(), OpenOptions{}), 1);
    EXPECT_EQ(model.fileKind, static_cast<std::uint32_t>(EDFILE_WAVE));
    EXPECT_EQ(model.workPath, path);
    EXPECT_EQ(model.GetLength(), 500);
    EXPECT_FALSE(model.modified);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    EXPECT_EQ(TopText(model), "Open");
    EXPECT_EQ(Render(model.Document()), SourceSamples(1, 500));
}

TEST_F(OpenFileTest, MarkersAndLoopTravelWithAWrittenFile)
{
    Open(model, 2, 300);
    model.AddMarker(10, MARK_GENERIC, false);
    model.AddMarker(200, MARK_REGION_START, false);
    DocumentWriteSource source;
    source.document = &model.Document();
    source.markers = &model.Markers();
    source.view.cursorFrame = 123;
    source.view.framesPerPixel = 4.0;
    const std::string written = dir.file("written.wav");
    ASSERT_EQ(FlattenDocumentToFile(source, written.c_str(), 0, 300, 100.0, 0, 0, 0, -1, -1, 0, 0), 1);
    WaveEditorModel opened;
    OpenedViewState view;
    ASSERT_EQ(OpenFileInEditor(opened, written.c_str(), OpenOptions{}, &view), 1);
    EXPECT_EQ(MarkerPositions(opened), (std::vector<std::int64_t>{10, 200}));
    EXPECT_EQ(opened.Markers().At(1)->type, MARK_REGION_START);
    EXPECT_EQ(opened.GetCursorFrame(), 123);
    EXPECT_DOUBLE_EQ(view.framesPerPixel, 4.0);
    EXPECT_EQ(Render(opened.Document()), SourceSamples(2, 300));
}

TEST_F(OpenFileTest, FloatWavesOpenThroughAWorkFile)
{
    for (const char* codec : {"pcm_f32le", "pcm_f64le"}) {
        for (bool pipe : {false, true}) {
            const std::string path = dir.file(std::string(codec) + (pipe ? "_pipe" : "") + ".wav");
            std::vector<double> samples;
            if (!WriteWithFfmpeg(path, codec, pipe, &samples))
                GTEST_SKIP() << "ffmpeg is not installed";
            EXPECT_EQ(DetectEditorFileKind(path.c_str(), nullptr), EDFILE_FLOAT) << path;
            WaveEditorModel opened;
            ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1) << path;
            EXPECT_NE(opened.workPath, path);
            ASSERT_EQ(opened.GetLength(), 200) << path;
            EXPECT_EQ(opened.Document().GetBits(), 24);
            std::vector<std::int32_t> rendered(400);
            ASSERT_TRUE(opened.Document().ReadFrames(0, 200, rendered.data(), 1600, 3));
            // The converter rounds by truncating x + 0.5, so negative values
            // may land up to 1.5 steps off.
            for (std::size_t i = 0; i < samples.size(); ++i)
                ASSERT_NEAR(rendered[i], samples[i] * 8388608.0, 1.5) << path << " sample " << i;
        }
    }
}

// The other containers and codecs, written by ffmpeg from one source: the
// plain ones give its samples back exactly, the coded ones about them.
TEST_F(OpenFileTest, EveryKindOfFileOpensWithItsSamples)
{
    const int frames = 4410;
    const std::string source = MakeSource(1, frames);
    const Channels expected = SourceSamples(1, frames);
    struct Case {
        const char* name;
        const char* options;
        std::uint32_t kind;
        double tolerance; // of the difference's RMS against the source's; 0: exact
    };
    const Case cases[] = {
        {"a.aiff", "-c:a pcm_s16be", EDFILE_AIFF, 0},
        {"a.au", "-c:a pcm_s16be", EDFILE_AU, 0},
        {"rf64.wav", "-c:a pcm_s16le -rf64 always", EDFILE_WAVE, 0}, // read by the 64-bit wave reader
        {"ima.wav", "-c:a adpcm_ima_wav", EDFILE_IMAADPCM, 0.25},
        {"ms.wav", "-c:a adpcm_ms", EDFILE_MSADPCM, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        const std::string command =
            std::string("ffmpeg -loglevel error -y -i '") + source + "' " + c.options + " '" + path + "'";
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "ffmpeg is not installed";
        EXPECT_EQ(DetectEditorFileKind(path.c_str(), nullptr), static_cast<int>(c.kind));
        WaveEditorModel opened;
        ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1);
        EXPECT_EQ(opened.fileKind, c.kind);
        ASSERT_GE(opened.GetLength(), frames);
        ASSERT_LT(opened.GetLength(), frames + 2048); // coded blocks end in padding
        const Channels got = Render(opened.Document(), 0, frames);
        ASSERT_EQ(got.size(), expected.size());
        if (c.tolerance == 0) {
            EXPECT_EQ(got, expected);
            continue;
        }
        for (std::size_t ch = 0; ch < got.size(); ++ch) {
            double diff = 0, power = 0;
            for (int n = 0; n < frames; ++n) {
                const double e = expected[ch][static_cast<std::size_t>(n)];
                diff += (got[ch][static_cast<std::size_t>(n)] - e) * (got[ch][static_cast<std::size_t>(n)] - e);
                power += e * e;
            }
            EXPECT_LT(std::sqrt(diff / power), c.tolerance) << "channel " << ch;
        }
    }
}

// G.721 and G.726 WAVEs (tags 64 and 100, 8 kHz mono, four-bit codes) open
// through a work file with what the built-in decoders make of their codes.
TEST_F(OpenFileTest, G72xWavesOpenWithTheirDecodedSamples)
{
    std::vector<std::uint8_t> codes(4000);
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<std::uint8_t>((i * 37 + (i >> 5)) & 0xFF);
    const auto le = [](std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    const auto tag = [](std::vector<std::uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); };
    const struct {
        std::uint16_t formatTag;
        EditorFileKind kind;
    } cases[] = {{64, EDFILE_G721}, {100, EDFILE_G726}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatTag);
        std::vector<std::uint8_t> file;
        tag(file, "RIFF");
        le(file, static_cast<std::uint32_t>(4 + 8 + 20 + 8 + 4 + 8 + codes.size()), 4);
        tag(file, "WAVE");
        tag(file, "fmt ");
        le(file, 20, 4);
        le(file, c.formatTag, 2);
        le(file, 1, 2);    // mono
        le(file, 8000, 4); // rate
        le(file, 4000, 4); // bytes per second
        le(file, 1, 2);    // block
        le(file, 4, 2);    // bits
        le(file, 2, 2);    // extra size
        le(file, 0, 2);
        tag(file, "fact");
        le(file, 4, 4);
        le(file, static_cast<std::uint32_t>(2 * codes.size()), 4);
        tag(file, "data");
        le(file, static_cast<std::uint32_t>(codes.size()), 4);
        file.insert(file.end(), codes.begin(), codes.end());
        const std::string path = dir.file("g" + std::to_string(c.formatTag) + ".wav");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));

        ASSERT_EQ(DetectEditorFileKind(path.c_str(), nullptr), static_cast<int>(c.kind));
        WaveEditorModel opened;
        ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1);
        EXPECT_EQ(opened.fileKind, static_cast<std::uint32_t>(c.kind));
        ASSERT_EQ(opened.GetLength(), static_cast<std::int64_t>(2 * codes.size()));
        EXPECT_EQ(opened.Document().GetRate(), 8000u);
        G72xState state;
        InitG72xState(&state);
        std::vector<std::int16_t> expected(2 * codes.size());
        if (c.kind == EDFILE_G721) {
            G721DecodeBuffer(codes.data(), expected.data(), codes.size(), &state);
        } else {
            std::vector<std::int16_t> nibbles;
            for (std::uint8_t code : codes)
                nibbles.insert(nibbles.end(),
                               {static_cast<std::int16_t>(code >> 4), static_cast<std::int16_t>(code & 15)});
            G726DecodeBuffer(nibbles.data(), expected.data(), nibbles.size(), true, &state);
        }
        const Channels got = Render(opened.Document());
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], std::vector<std::int32_t>(expected.begin(), expected.end()));
    }
}

// A movie's sound track is extracted; PCM in Matroska gives the samples back exactly.
TEST_F(OpenFileTest, AMoviesSoundOpensWithItsSamples)
{
    const int frames = 44100;
    const std::string source = MakeSource(1, frames);
    const std::string path = dir.file("clip.mkv");
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=1 -i '" +
                                source + "' -c:v mpeg4 -c:a pcm_s16le -shortest '" + path + "'";
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    WaveEditorModel opened;
    ASSERT_EQ(OpenFileInEditor(opened, path.c_str(), OpenOptions{}), 1);
    EXPECT_EQ(opened.fileKind, static_cast<std::uint32_t>(EDFILE_MP4));
    ASSERT_GE(opened.GetLength(), frames);
    EXPECT_EQ(Render(opened.Document(), 0, frames), SourceSamples(1, frames));
}

TEST_F(OpenFileTest, DamagedHeadersOpenWithTheRealLengthOrAreRefused)
{
    DamagedWave w;
    for (int i = 0; i < 40; ++i)
        w.samples.push_back(static_cast<unsigned char>(i * 3));
    w.riffSize = 0;
    w.dataSize = 1000000;
    const std::string path = dir.file("stream.wav");
    w.Write(path);
    ASSERT_EQ(OpenFileInEditor(model, path.c_str(), OpenOptions{}), 1);
    EXPECT_EQ(model.GetLength(), 10);

    DamagedWave zero = w;
    zero.rate = 0;
    const std::string zeroPath = dir.file("zero.wav");
    zero.Write(zeroPath);
    WaveEditorModel refused;
    messages.clear();
    EXPECT_EQ(OpenFileInEditor(refused, zeroPath.c_str(), OpenOptions{}), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("0 Hz"), std::string::npos);
}

TEST_F(OpenFileTest, UnreadableFilesSayWhy)
{
    const std::string missing = dir.file("missing.wav");
    messages.clear();
    EXPECT_EQ(OpenFileInEditor(model, missing.c_str(), OpenOptions{}), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("File not found"), std::string::npos);

    // A float width the converter cannot take.
    DamagedWave odd;
    odd.tag = 3;
    odd.bits = 16;
    odd.samples.assign(40, 0);
    const std::string oddPath = dir.file("float16.wav");
    odd.Write(oddPath);
    messages.clear();
    EXPECT_EQ(OpenFileInEditor(model, oddPath.c_str(), OpenOptions{}), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("disk"), std::string::npos) << messages[0];
}

} // namespace
