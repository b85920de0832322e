#include <gtest/gtest.h>

#include <cstring>

#include "ChunkFixtures.h"
#include "TempDir.h"
#include "document/DocumentChunks.h"

namespace {

Bytes AcidBody(std::uint32_t flags, std::uint16_t root, std::uint32_t at12, std::uint16_t numerator,
               std::uint16_t denominator, float tempo)
{
    Bytes body;
    AppendLE32(body, flags);
    body.push_back(static_cast<unsigned char>(root));
    body.push_back(static_cast<unsigned char>(root >> 8));
    body.insert(body.end(), {0xAA, 0xBB, 1, 2, 3, 4}); // kept as read
    AppendLE32(body, at12);
    body.insert(body.end(), {static_cast<unsigned char>(numerator), 0, static_cast<unsigned char>(denominator), 0});
    unsigned char bytes[4];
    std::memcpy(bytes, &tempo, 4);
    body.insert(body.end(), bytes, bytes + 4);
    return body;
}

ACID_WaveInfo Parsed(const Bytes& body, std::uint32_t rate = 44100)
{
    ACID_WaveInfo info;
    info.sampleRate = rate;
    info.CopyRawChunk(body.data(), static_cast<int>(body.size()));
    info.ParseRawChunk();
    return info;
}

Bytes Built(const ACID_WaveInfo& info)
{
    Bytes out(24, 0xEE);
    info.BuildChunk(out.data(), 24, 0xFFFFFFFFu);
    return out;
}

TEST(AcidInfo, ParsesTheTypeFromTheFlags)
{
    const struct {
        std::uint32_t flags;
        std::uint32_t at12;
        int type, rootValid, stretch, beats, offset;
    } cases[] = {
        {0x01, 8, 1, 0, 0, 8, 44099},         // one-shot: root and stretch never count
        {0x03, 8, 1, 0, 0, 8, 44099},
        {0x00, 8, 2, 0, 1, 8, 44099},         // loop: always stretched
        {0x02, 8, 2, 1, 1, 8, 44099},
        {0x1C, 500000, 3, 0, 1, 500000, 22050}, // beat-mapped, down beat in microseconds
        {0x1E, 500000, 3, 1, 1, 500000, 22050},
        {0x0A, 500000, 3, 0, 0, 500000, 0},   // no stretch: root does not count; no offset flag
    };
    for (const auto& c : cases) {
        const ACID_WaveInfo info = Parsed(AcidBody(c.flags, 60, c.at12, 3, 4, 87.5f));
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(info.Type(), c.type);
        EXPECT_EQ(info.RootValid(), c.rootValid);
        EXPECT_EQ(info.Stretch(), c.stretch);
        EXPECT_EQ(info.Beats(), static_cast<int>(c.at12));
        EXPECT_EQ(info.DownBeatOffset(), c.offset);
        EXPECT_EQ(info.RootNote(), 60);
        EXPECT_EQ(info.Numerator(), 3);
        EXPECT_EQ(info.Denominator(), 4);
        EXPECT_EQ(info.Tempo(), 87.5);
        EXPECT_EQ(info.Modified(), 0);
    }
}

TEST(AcidInfo, AnUnchangedRecordWritesTheBytesItRead)
{
    const Bytes body = AcidBody(0x1C, 61, 500000, 7, 8, 133.25f);
    const ACID_WaveInfo info = Parsed(body);
    EXPECT_EQ(Built(info), body);

    ACID_WaveInfo copy = info;
    EXPECT_EQ(Built(copy), body);
}

TEST(AcidInfo, AChangedRecordWritesItsFields)
{
    ACID_WaveInfo loop = Parsed(AcidBody(0x00, 0, 16, 4, 4, 120.0f));
    loop.SetBeats(32);
    ASSERT_EQ(loop.Modified(), 1);
    Bytes expected = AcidBody(0x00, 0, 32, 4, 4, 120.0f);
    EXPECT_EQ(Built(loop), expected);
    loop.SetRootNote(62);
    expected = AcidBody(0x02, 62, 32, 4, 4, 120.0f);
    EXPECT_EQ(Built(loop), expected);

    // A beat-mapped record of its own: down beat back to microseconds.
    ACID_WaveInfo beatmap;
    beatmap.sampleRate = 44100;
    beatmap.SetType(3);
    beatmap.SetBeats(0);
    beatmap.SetDownBeatOffset(22050);
    Bytes out = Built(beatmap);
    EXPECT_EQ(out[0], 0x0C);
    std::uint32_t micros = 0;
    std::memcpy(&micros, out.data() + 12, 4);
    EXPECT_EQ(micros, 500000u);
    beatmap.SetRootNote(60);
    EXPECT_EQ(Built(beatmap)[0], 0x0E);
    beatmap.SetBeats(8);
    EXPECT_EQ(Built(beatmap)[0], 0x1E);
    // Upper flag bytes and the uninterpreted fields of a read chunk survive a change.
    ACID_WaveInfo read = Parsed(AcidBody(0xAB000001, 0, 4, 4, 4, 100.0f));
    read.SetTempo(90.0);
    out = Built(read);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 12), Bytes({0x01, 0, 0, 0xAB, 0, 0, 0xAA, 0xBB, 1, 2, 3, 4}));
}

TEST(AcidInfo, SettersMarkOnlyRealChanges)
{
    ACID_WaveInfo info;
    info.SetTempo(120.0 + 1e-17);
    info.SetNumerator(4);
    info.SetBeats(4);
    EXPECT_EQ(info.Modified(), 0);
    info.SetTempo(120.001);
    EXPECT_EQ(info.Modified(), 1);
}

TEST(AcidInfo, LoopInfoPacksMeterAndRoundsTempo)
{
    ACID_WaveInfo info;
    std::uint8_t meter = 0;
    std::uint16_t tempo = 0;
    std::int64_t offset = -5;
    EXPECT_EQ(info.GetLoopInfo(&meter, &tempo, &offset), 0);
    EXPECT_EQ(offset, -5);

    info.SetFromBeatBar(0x57, 8750, 1000);
    EXPECT_EQ(info.Type(), 3);
    EXPECT_EQ(info.Numerator(), 6);
    EXPECT_EQ(info.Denominator(), 8);
    ASSERT_EQ(info.GetLoopInfo(&meter, &tempo, &offset), 1);
    EXPECT_EQ(meter, 0x57);
    EXPECT_EQ(tempo, 8750);
    EXPECT_EQ(offset, 1000);

    info.SetTempo(99.996);
    info.SetType(2);
    info.GetLoopInfo(&meter, &tempo, &offset);
    EXPECT_EQ(tempo, 10000);
    EXPECT_EQ(offset, 0);
}

TEST(AcidInfo, IgnoresWrongSizesAndParsesOnlyWithARate)
{
    const Bytes body = AcidBody(0x01, 0, 8, 3, 4, 90.0f);
    ACID_WaveInfo info;
    info.CopyRawChunk(body.data(), 23);
    EXPECT_FALSE(info.HasData());
    info.CopyRawChunk(body.data(), 24);
    info.ParseRawChunk(); // rate not set yet
    EXPECT_TRUE(info.HasData());
    EXPECT_EQ(info.Type(), 0);
    EXPECT_EQ(info.Numerator(), 4);
    EXPECT_EQ(info.Tempo(), 120.0);
    ChunkImage image;
    EXPECT_FALSE(BuildAcidChunkImage(info, &image)); // no type: not written
}

TEST(AcidInfo, ReadsTheChunkOfAFileIntoThe24ByteImage)
{
    TempDir dir;
    const Bytes body = AcidBody(0x02, 64, 16, 4, 4, 128.0f);
    WriteAllBytes(dir.file("loop.wav"), WaveFileWith({{"acid", body}}));
    WriteAllBytes(dir.file("short.wav"), WaveFileWith({{"acid", Bytes(20, 1)}}));
    WriteAllBytes(dir.file("plain.wav"), WaveFileWith({}));

    ACID_WaveInfo info;
    info.sampleRate = 44100;
    ASSERT_EQ(ReadAcidChunk(dir.file("loop.wav").c_str(), &info), 1);
    EXPECT_EQ(info.Type(), 2);
    EXPECT_EQ(info.RootNote(), 64);
    ChunkImage image;
    ASSERT_TRUE(BuildAcidChunkImage(info, &image));
    EXPECT_EQ(image.id, mmioFOURCC('a', 'c', 'i', 'd'));
    EXPECT_EQ(image.bytes, body);

    ACID_WaveInfo other;
    other.sampleRate = 44100;
    EXPECT_EQ(ReadAcidChunk(dir.file("short.wav").c_str(), &other), 1); // read, but not taken
    EXPECT_FALSE(other.HasData());
    EXPECT_EQ(ReadAcidChunk(dir.file("plain.wav").c_str(), &other), 0);
    EXPECT_EQ(other.Tempo(), 120.0);
}

} // namespace
