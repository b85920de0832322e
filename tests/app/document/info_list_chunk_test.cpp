#include <gtest/gtest.h>

#include <string>

#include "ChunkFixtures.h"
#include "TempDir.h"
#include "document/InfoListChunk.h"

namespace {

std::string IdOf(const ChunkImage& item)
{
    return std::string(reinterpret_cast<const char*>(&item.id), 4);
}

TEST(InfoListChunk, SoftwareNameFirstThenTheNonEmptyTexts)
{
    CWaveInfoText texts;
    texts.copyright = "(c) us";
    texts.title = "Song";
    texts.comment = "";
    std::vector<ChunkImage> items = BuildInfoListItems(texts, 5);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(IdOf(items[0]), "ISFT");
    EXPECT_EQ(items[0].bytes, BytesOf(std::string("Quor len! Ace\0", 14)));
    EXPECT_EQ(IdOf(items[1]), "ICOP");
    EXPECT_EQ(items[1].bytes, BytesOf(std::string("(c) us\0", 7)));
    EXPECT_EQ(IdOf(items[2]), "INAM");
    const QVTFILECHUNKINFO entry = items[2].Entry();
    EXPECT_EQ(entry.cksize, 5u);
    EXPECT_EQ(entry.pData, items[2].bytes.data());

    texts.artist = "Band";
    texts.comment = "Note";
    const struct {
        int capacity;
        std::vector<std::string> ids;
    } cases[] = {
        {0, {}},
        {1, {"ISFT"}},
        {3, {"ISFT", "ICOP", "IART"}},
        {5, {"ISFT", "ICOP", "IART", "INAM", "ICMT"}},
        {9, {"ISFT", "ICOP", "IART", "INAM", "ICMT"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> ids;
        for (const auto& item : BuildInfoListItems(texts, c.capacity))
            ids.push_back(IdOf(item));
        EXPECT_EQ(ids, c.ids) << c.capacity;
    }
}

TEST(InfoListChunk, ReadsTheFourTextsUpToTheirNul)
{
    TempDir dir;
    const Bytes list = InfoList({{"ISFT", BytesOf(std::string("Other\0", 6))},
                                 {"IART", BytesOf(std::string("Artist\0junk", 11))},
                                 {"ICMT", BytesOf("no terminator")},
                                 {"IGNR", BytesOf(std::string("Rock\0", 5))},
                                 {"INAM", BytesOf(std::string("Title\0", 6))}});
    WriteAllBytes(dir.file("tags.wav"), WaveFileWith({{"LIST", list}}));

    CWaveInfoText texts;
    texts.copyright = "kept";
    ASSERT_TRUE(ReadInfoListChunk(dir.file("tags.wav").c_str(), &texts));
    EXPECT_EQ(texts.copyright, "kept");
    EXPECT_EQ(texts.artist, "Artist");
    EXPECT_EQ(texts.title, "Title");
    EXPECT_EQ(texts.comment, "no terminator");
}

TEST(InfoListChunk, FalseWithoutAnyOfTheFourItems)
{
    TempDir dir;
    WriteAllBytes(dir.file("none.wav"), WaveFileWith({}));
    WriteAllBytes(dir.file("empty.wav"), WaveFileWith({{"LIST", InfoList({})}}));
    WriteAllBytes(dir.file("other.wav"), WaveFileWith({{"LIST", InfoList({{"ISFT", BytesOf("x")}})}}));
    for (const char* name : {"none.wav", "empty.wav", "other.wav", "missing.wav"}) {
        CWaveInfoText texts;
        EXPECT_FALSE(ReadInfoListChunk(dir.file(name).c_str(), &texts)) << name;
        EXPECT_TRUE(texts.artist.empty());
    }
}

TEST(InfoListChunk, AnItemSizePastTheEndStopsTheWalk)
{
    TempDir dir;
    Bytes list = InfoList({{"INAM", BytesOf(std::string("Title\0", 6))}});
    AppendChunk(list, "IART", BytesOf("x"), 0x7FFFFF00u);
    Bytes trailing;
    AppendChunk(trailing, "LIST", list);
    WriteAllBytes(dir.file("damaged.wav"), WaveFileAround(trailing));

    CWaveInfoText texts;
    EXPECT_TRUE(ReadInfoListChunk(dir.file("damaged.wav").c_str(), &texts));
    EXPECT_EQ(texts.title, "Title");
    EXPECT_EQ(texts.artist, "");
}

} // namespace
