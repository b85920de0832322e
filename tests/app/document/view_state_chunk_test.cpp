#include <gtest/gtest.h>

#include <string>

#include "ChunkFixtures.h"
#include "TempDir.h"
#include "document/ViewStateChunk.h"

namespace {

using namespace std::string_literals;

std::string ImageText(const CQVTWaveEditorProperty& property)
{
    return std::string(reinterpret_cast<const char*>(property.GetData()), static_cast<std::size_t>(property.GetSize()));
}

TEST(ViewStateChunk, ImageWithoutTempoHasFourItems)
{
    CQVTWaveEditorProperty property;
    property.framesPerPixel = 256.0;
    property.startSample = 0;
    property.cursorSample = 44100;
    property.BuildChunk();
    EXPECT_EQ(ImageText(property), "Version=1.00\0SamplePerDot=256\0StartSample=0\0CursorSample=44100\0"s);
}

TEST(ViewStateChunk, ImageWithTempoAddsTheBeatItems)
{
    CQVTWaveEditorProperty property;
    property.framesPerPixel = 0.125;
    property.startSample = 5000000000LL;
    property.cursorSample = -1;
    property.beats = 0x57;
    property.tempo = 12000;
    property.beatStartSample = 7;
    property.markCursors[0] = 99; // never written
    property.BuildChunk();
    const std::string expected = "Version=1.00\0SamplePerDot=0.125\0StartSample=5000000000\0"
                                 "CursorSample=-1\0BeatInfoBeat=87\0BeatInfoBPM=12000\0"
                                 "BeatInfoStartSample=7\0"s;
    EXPECT_EQ(ImageText(property), expected);
}

TEST(ViewStateChunk, FramesPerPixelLosesTrailingZerosAndPoint)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{256.0, "256"}, {2.5, "2.5"}, {1.0 / 64, "0.015625"}, {0.0, "0"}, {100.0, "100"}};
    for (const auto& c : cases) {
        CQVTWaveEditorProperty property;
        property.framesPerPixel = c.value;
        property.BuildChunk();
        EXPECT_EQ(property.GetValue("SamplePerDot"), c.text);
    }
}

TEST(ViewStateChunk, ParseRoundTripsEveryWrittenField)
{
    CQVTWaveEditorProperty written;
    written.framesPerPixel = 2.5;
    written.startSample = 5000000000LL;
    written.cursorSample = 123;
    written.beats = 0x33;
    written.tempo = 9050;
    written.beatStartSample = 4410;
    written.BuildChunk();

    CQVTWaveEditorProperty read;
    read.SetData(written.GetData(), written.GetSize());
    read.Parse();
    EXPECT_EQ(read.version, 1.0);
    EXPECT_EQ(read.framesPerPixel, 2.5);
    EXPECT_EQ(read.startSample, 5000000000LL);
    EXPECT_EQ(read.cursorSample, 123);
    EXPECT_EQ(read.beats, 0x33);
    EXPECT_EQ(read.tempo, 9050);
    EXPECT_EQ(read.beatStartSample, 4410);
}

TEST(ViewStateChunk, ParseKeepsMissingFieldsAndReadsDamageAsZero)
{
    const std::string data = "BeatInfoStartSample=77\0CursorSample=abc\0MarkCursor=10,20\0Version=\0"s;
    CQVTWaveEditorProperty property;
    property.startSample = 5;
    property.framesPerPixel = 8.0;
    property.SetData(data.data(), static_cast<int>(data.size()));
    property.Parse();
    // "StartSample=" is found inside the beat item when no plain item exists.
    EXPECT_EQ(property.startSample, 77);
    EXPECT_EQ(property.beatStartSample, 77);
    EXPECT_EQ(property.cursorSample, 0);
    EXPECT_EQ(property.framesPerPixel, 8.0);
    EXPECT_EQ(property.version, 1.0);
    EXPECT_EQ(property.markCursors[0], 10);
    EXPECT_EQ(property.markCursors[1], 20);
    EXPECT_EQ(property.markCursors[2], 0);
    EXPECT_EQ(property.markCursors[3], 0);
}

TEST(ViewStateChunk, ValueRunsToTheEndOfUnterminatedData)
{
    const std::string data = "CursorSample=42";
    CQVTWaveEditorProperty property;
    property.SetData(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(property.GetValue("CursorSample"), "42");
    EXPECT_EQ(property.GetValue("StartSample"), "");
    property.SetData(nullptr, 10); // ignored
    property.SetData(data.data(), 0);
    EXPECT_EQ(property.GetValue("CursorSample"), "42");
}

TEST(ViewStateChunk, ReadsTheChunkOfAFile)
{
    TempDir dir;
    CQVTWaveEditorProperty written;
    written.cursorSample = 44100;
    written.framesPerPixel = 16;
    written.BuildChunk();
    const Bytes body(written.GetData(), written.GetData() + written.GetSize());
    WriteAllBytes(dir.file("view.wav"), WaveFileWith({{"qwep", body}}));
    WriteAllBytes(dir.file("plain.wav"), WaveFileWith({}));

    CQVTWaveEditorProperty read;
    ASSERT_TRUE(ReadPropertyChunk(dir.file("view.wav").c_str(), &read));
    EXPECT_EQ(read.cursorSample, 44100);
    EXPECT_EQ(read.framesPerPixel, 16.0);

    CQVTWaveEditorProperty untouched;
    EXPECT_FALSE(ReadPropertyChunk(dir.file("plain.wav").c_str(), &untouched));
    EXPECT_FALSE(ReadPropertyChunk(dir.file("missing.wav").c_str(), &untouched));
    EXPECT_EQ(untouched.framesPerPixel, 0.0);
    EXPECT_EQ(untouched.markCursors[0], -1);
}

} // namespace
