#include "Bytes.h"
#include "Id3v2Tag.h"
#include "TempDir.h"
#include "VxDSD/VxDSD.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

Bytes Frame(const char* id, const std::vector<unsigned char>& body)
{
    Bytes f;
    f.id(id).be(body.size(), 4).be(0, 2).append(body);
    return f;
}

Bytes TextFrame(const char* id, const std::string& utf8)
{
    std::vector<unsigned char> body{3};
    body.insert(body.end(), utf8.begin(), utf8.end());
    return Frame(id, body);
}

Bytes Id3(const std::vector<Bytes>& frames, unsigned major = 3, std::size_t padding = 0)
{
    Bytes body;
    for (const Bytes& f : frames)
        body.append(f.b);
    body.fill(padding, 0);
    const std::size_t n = body.b.size();
    Bytes tag;
    tag.text("ID3").u8(major).u8(0).u8(0);
    tag.u8(n >> 21 & 0x7F).u8(n >> 14 & 0x7F).u8(n >> 7 & 0x7F).u8(n & 0x7F);
    return tag.append(body.b);
}

std::vector<unsigned char> Comm(const std::string& lang, const std::string& text)
{
    std::vector<unsigned char> body{3};
    body.insert(body.end(), lang.begin(), lang.end());
    body.push_back(0);
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

std::vector<unsigned char> Apic(unsigned type, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> body{0};
    const std::string mime = "image/png";
    body.insert(body.end(), mime.begin(), mime.end());
    body.push_back(0);
    body.push_back(static_cast<unsigned char>(type));
    body.insert(body.end(), {'c', 'o', 'v', 0});
    body.insert(body.end(), data.begin(), data.end());
    return body;
}

int Parse(const Bytes& tag, DSD_TAG& out)
{
    return vxdsd::ParseId3v2Tag(tag.b.data(), tag.b.size(), out);
}

TEST(Id3v2Read, TextFramesAndEncodings)
{
    DSD_TAG tag;
    // "Ä" in ISO-8859-1, UTF-16 with both marks and big-endian without one.
    const Bytes bytes = Id3({TextFrame("TIT2", "T\xC3\xADtulo"), Frame("TPE1", {0, 'A', 0xC4}),
                             Frame("TALB", {1, 0xFF, 0xFE, 'L', 0, 0xE9, 0, 0, 0}),
                             Frame("TCON", {1, 0xFE, 0xFF, 0, 'G', 0, 0}), Frame("TCOM", {2, 0, 'C', 0x20, 0xAC}),
                             TextFrame("TYER", "1999"), TextFrame("TRCK", "3/12"), TextFrame("TCOP", "(c)"),
                             Frame("TXXX", {7, 'x'})},
                            3, 20);
    EXPECT_EQ(Parse(bytes, tag), 0);
    EXPECT_STREQ(tag.title, "T\xC3\xADtulo");
    EXPECT_STREQ(tag.artist, "A\xC3\x84");
    EXPECT_STREQ(tag.album, "L\xC3\xA9");
    EXPECT_STREQ(tag.genre, "G");
    EXPECT_STREQ(tag.composer, "C\xE2\x82\xAC");
    EXPECT_EQ(tag.year, 1999u);
    EXPECT_STREQ(tag.track, "3/12");
    EXPECT_STREQ(tag.copyright, "(c)");
}

TEST(Id3v2Read, EdgeCases)
{
    {
        DSD_TAG tag;
        EXPECT_EQ(Parse(Id3({TextFrame("TIT2", "x")}, 4), tag), 1);
        EXPECT_STREQ(tag.title, "");
    }
    {
        DSD_TAG tag;
        EXPECT_EQ(Parse(Id3({Frame("COMM", Comm("JPN", "first")), Frame("COMM", Comm("jpn", "second"))}), tag), 0);
        EXPECT_STREQ(tag.comment, "first");
    }
    {
        DSD_TAG tag;
        EXPECT_EQ(Parse(Id3({Frame("COMM", Comm("eng", "english"))}), tag), 0);
        EXPECT_STREQ(tag.comment, "");
    }
    {
        DSD_TAG tag;
        tag.year = 5;
        Parse(Id3({TextFrame("TYER", "")}), tag);
        EXPECT_EQ(tag.year, 0u);
    }
    {
        DSD_TAG tag;
        Parse(Id3({TextFrame("TIT2", std::string(600, 'a'))}), tag);
        EXPECT_EQ(std::strlen(tag.title), 513u);
    }
    {
        DSD_TAG tag;
        // A frame whose body runs past the tag ends the walk; nothing is read.
        Bytes bad = Id3({TextFrame("TIT2", "abc")});
        bad.b[10 + 7] = 50;
        EXPECT_EQ(Parse(bad, tag), 1);
    }
}

TEST(Id3v2Read, PicturesOfOneTypeKeepTheLastData)
{
    DSD_TAG tag;
    EXPECT_EQ(Parse(Id3({Frame("APIC", Apic(3, {1, 2, 3})), Frame("APIC", Apic(3, {9, 8})),
                         Frame("APIC", Apic(4, {7}))}),
                    tag),
              0);
    ASSERT_EQ(tag.pictureCount, 2);
    EXPECT_EQ(tag.pictures[0]->pictureType, 3);
    ASSERT_EQ(tag.pictures[0]->dataSize, 2);
    EXPECT_EQ(tag.GetPictureData(0)[0], 9);
    EXPECT_STREQ(tag.pictures[0]->mimeType, "image/png");
    EXPECT_STREQ(tag.GetPictureDescription(0), "cov");
    EXPECT_EQ(tag.pictures[1]->pictureType, 4);
    tag.Clear();
    EXPECT_EQ(tag.pictureCount, 0);
    EXPECT_EQ(tag.pictures, nullptr);
    EXPECT_EQ(tag.GetPicture(0), nullptr);
}

TEST(DsdTagRecord, AddPictureAtFront)
{
    DSD_TAG tag;
    EXPECT_EQ(tag.AddPicture(4, 3, false), 0);
    EXPECT_EQ(tag.AddPicture(2, 5, true), 0);
    EXPECT_EQ(tag.pictures[1]->pictureType, 3);
    EXPECT_EQ(tag.AddPicture(8, 3, true), 1); // same type: the entry is reused
    EXPECT_EQ(tag.pictures[1]->dataSize, 8);
    EXPECT_EQ(tag.AddPicture(1, -1, false), 2);
}

TEST(Id3v2Write, EmptyTagIsTheHeaderAlone)
{
    DSD_TAG tag;
    EXPECT_EQ(vxdsd::BuildId3v2Tag(tag), (std::vector<unsigned char>{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0}));
}

TEST(Id3v2Write, FramesInOrderAndReadBack)
{
    DSD_TAG tag;
    std::strcpy(tag.title, "Ti");
    std::strcpy(tag.comment, "Co");
    std::strcpy(tag.genre, "Ge");
    tag.year = 2001;
    const int i = tag.AddPicture(3, 3, false);
    std::memcpy(tag.pictures[i]->data, "PNG", 3);
    std::strcpy(tag.pictures[i]->mimeType, "image/png");
    const std::vector<unsigned char> body = Id3({TextFrame("TIT2", "Ti"), TextFrame("TYER", "2001"),
                                                 Frame("COMM", Comm("jpn", "Co")), TextFrame("TCON", "Ge"),
                                                 Frame("APIC", {3, 'i', 'm', 'a', 'g', 'e', '/', 'p', 'n', 'g', 0,
                                                                3, 0, 'P', 'N', 'G'})})
                                                .b;
    EXPECT_EQ(vxdsd::BuildId3v2Tag(tag), body);
    DSD_TAG back;
    EXPECT_EQ(vxdsd::ParseId3v2Tag(body.data(), body.size(), back), 0);
    EXPECT_STREQ(back.title, "Ti");
    EXPECT_STREQ(back.comment, "Co");
    EXPECT_EQ(back.year, 2001u);
    ASSERT_EQ(back.pictureCount, 1);
    EXPECT_EQ(back.pictures[0]->dataSize, 3);
}

std::string Write(const TempDir& dir, const Bytes& bytes)
{
    const std::string path = dir.file("t.dsd");
    WriteAllBytes(path, bytes.b);
    return path;
}

TEST(DsdTag, DsfWithAndWithoutTag)
{
    TempDir dir;
    DSD_TAG tag;
    std::strcpy(tag.title, "stale");
    EXPECT_EQ(DSDTag(Write(dir, DsfFixture(2, 2822400, 0, 4096)).c_str(), &tag), -1);
    EXPECT_EQ(tag.fileType, 2);
    EXPECT_STREQ(tag.title, "");

    Bytes withTag = DsfFixture(2, 2822400, 8, 4096, 92 + 8192, 8192).fill(8192, 0x69);
    withTag.append(Id3({TextFrame("TIT2", "Song"), TextFrame("TPE1", "Band")}).b);
    EXPECT_EQ(DSDTag(Write(dir, withTag).c_str(), &tag), 0);
    EXPECT_STREQ(tag.title, "Song");
    EXPECT_STREQ(tag.artist, "Band");
}

TEST(DsdTag, DsdiffCommentsAndEditedMaster)
{
    TempDir dir;
    Bytes f = DsdiffFixture(2, 2822400, 4);
    f.fill(4, 0x69);
    // COMT: a channel comment (type 1) and then a general one with an odd text.
    Bytes comt;
    comt.be(2, 2);
    comt.be(2003, 2).u8(1).u8(2).u8(3).u8(4).be(1, 2).be(0, 2).be(2, 4).text("ch");
    comt.be(2005, 2).u8(1).u8(2).u8(3).u8(4).be(0, 2).be(0, 2).be(3, 4).text("gen").u8(0);
    f.id("COMT").be(comt.b.size(), 8).append(comt.b);
    Bytes diin;
    diin.id("DITI").be(4 + 5 + 1, 8).be(5, 4).text("Title").u8(0);
    diin.id("MARK").be(2, 8).fill(2, 0);
    diin.id("DIAR").be(4 + 6, 8).be(6, 4).text("Artist");
    f.id("DIIN").be(diin.b.size(), 8).append(diin.b);
    DSD_TAG tag;
    EXPECT_EQ(DSDTag(Write(dir, f).c_str(), &tag), 0);
    EXPECT_EQ(tag.fileType, 1);
    EXPECT_EQ(tag.year, 2005u);
    EXPECT_STREQ(tag.comment, "gen");
    EXPECT_STREQ(tag.title, "Title");
    EXPECT_STREQ(tag.artist, "Artist");
}

TEST(DsdTag, WsdHasNoTag)
{
    TempDir dir;
    DSD_TAG tag;
    EXPECT_EQ(DSDTag(Write(dir, WsdFixture(2, 2822400, 0)).c_str(), &tag), -1);
    EXPECT_EQ(tag.fileType, 3);
}

} // namespace
