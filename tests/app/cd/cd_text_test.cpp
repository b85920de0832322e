// CD-Text packs of a track list, checked byte for byte where the layout is
// fixed and read back through libcdio's parser.
#include "cdmodel/CdTextPacks.h"

#include <cdio/cdtext.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ParsedText {
    explicit ParsedText(const CdTextBuilder& builder) : bytes(static_cast<std::size_t>(builder.ByteSize()))
    {
        builder.CopyPacks(bytes.data());
        text = cdtext_init();
        failed = cdtext_data_init(text, bytes.data(), bytes.size());
    }
    ~ParsedText() { cdtext_destroy(text); }
    std::string Get(cdtext_field_t field, int track) const
    {
        const char* value = failed == 0 ? cdtext_get_const(text, field, static_cast<track_t>(track)) : nullptr;
        return value != nullptr ? value : "<none>";
    }
    std::vector<std::uint8_t> bytes;
    cdtext_t* text = nullptr;
    int failed = -1;
};

CdTrackList ListOf(const std::string& albumTitle, const std::string& albumArtist,
                   const std::vector<std::pair<std::string, std::string>>& tracks)
{
    CdTrackList list;
    list.SetAlbumTitle(albumTitle);
    list.SetAlbumArtist(albumArtist);
    for (const auto& [title, artist] : tracks) {
        const int at = list.Count();
        list.InsertFile(at, "/t" + std::to_string(at) + ".wav", 1000, CdSourceKind::PcmWave, true);
        list.SetTitle(at, title);
        list.SetArtist(at, artist);
    }
    return list;
}

TEST(CdTextTest, CrcIsTheInvertedGsmVariant)
{
    const char* check = "123456789";
    EXPECT_EQ(static_cast<std::uint16_t>(~CdTextCrc16(0, reinterpret_cast<const std::uint8_t*>(check), 9)), 0xCE3C);
}

TEST(CdTextTest, SingleByteBlockLayout)
{
    const CdTrackList list = ListOf("ABCDEFGHIJKLMNOP", "", {{"One", "Ann"}, {"Two", "Bob"}});
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    const auto& packs = builder.Packs();
    EXPECT_FALSE(builder.DoubleByte());
    ASSERT_GE(packs.size(), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&packs[0][4]), 12), "ABCDEFGHIJKL");
    EXPECT_EQ(packs[0][1], 0);
    EXPECT_EQ(packs[0][3], 0);
    // The second pack goes on with the album title, then track 1's title.
    const std::uint8_t second[12] = {'M', 'N', 'O', 'P', 0, 'O', 'n', 'e', 0, 'T', 'w', 'o'};
    EXPECT_EQ(std::memcmp(&packs[1][4], second, 12), 0);
    EXPECT_EQ(packs[1][1], 0);
    EXPECT_EQ(packs[1][3], 12);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        EXPECT_EQ(packs[i][2], i) << i;
        EXPECT_EQ(packs[i][3] & 0x80, 0) << i;
        CdTextPack copy = packs[i];
        UpdateCrc(copy);
        EXPECT_EQ(copy, packs[i]) << i;
    }
    const std::size_t n = packs.size();
    EXPECT_EQ(packs[n - 4][0], 0x87);
    for (int part = 0; part < 3; ++part) {
        EXPECT_EQ(packs[n - 3 + part][0], 0x8F);
        EXPECT_EQ(packs[n - 3 + part][1], part);
    }
    std::uint8_t size[36];
    for (int part = 0; part < 3; ++part)
        std::memcpy(&size[part * 12], &packs[n - 3 + part][4], 12);
    EXPECT_EQ(size[0], 0x00);
    EXPECT_EQ(size[2], 2);
    EXPECT_EQ(size[20], packs[n - 1][2]);
    EXPECT_EQ(size[28], 0x09);
    int titlePacks = 0;
    for (const auto& pack : packs)
        titlePacks += pack[0] == 0x80 ? 1 : 0;
    EXPECT_EQ(size[4], titlePacks);

    ParsedText parsed(builder);
    ASSERT_EQ(parsed.failed, 0);
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 0), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 2), "Two");
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_PERFORMER, 1), "Ann");
    // An empty text still takes a blank.
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_PERFORMER, 0), " ");
}

TEST(CdTextTest, LatinTextsComeBackAsEntered)
{
    const CdTrackList list = ListOf("Caf\xC3\xA9 Ol\xC3\xA9", "Ni\xC3\xB1o", {{"Stra\xC3\x9F" "e", "Zo\xC3\xAB"}});
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    EXPECT_FALSE(builder.DoubleByte());
    ParsedText parsed(builder);
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 0), "Caf\xC3\xA9 Ol\xC3\xA9");
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 1), "Stra\xC3\x9F" "e");
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_PERFORMER, 1), "Zo\xC3\xAB");
}

TEST(CdTextTest, OneJapaneseArtistMakesTheWholeBlockDoubleByteWithFullWidthAscii)
{
    const std::string yoake = "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91";   // 夜明け
    const std::string hikari = "\xE3\x81\xB2\xE3\x81\x8B\xE3\x82\x8A"; // ひかり
    const CdTrackList list = ListOf("Dawn", "", {{yoake, hikari}, {"A-1", "Bob"}});
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    ASSERT_TRUE(builder.DoubleByte());
    const auto& packs = builder.Packs();
    for (const auto& pack : packs)
        if (pack[0] != 0x8F)
            EXPECT_EQ(pack[3] & 0x80, 0x80);
    // "Dawn" in full width: 82 63 82 81 82 97 82 8E, then the two-byte terminator.
    const std::uint8_t dawn[12] = {0x82, 0x63, 0x82, 0x81, 0x82, 0x97, 0x82, 0x8E, 0, 0, 0x96, 0xE9};
    EXPECT_EQ(std::memcmp(&packs[0][4], dawn, 12), 0);
    std::uint8_t size[36];
    for (int part = 0; part < 3; ++part)
        std::memcpy(&size[part * 12], &packs[packs.size() - 3 + part][4], 12);
    EXPECT_EQ(size[0], 0x80);
    EXPECT_EQ(size[28], 0x69);

    ParsedText parsed(builder);
    ASSERT_EQ(parsed.failed, 0);
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 1), yoake);
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_PERFORMER, 1), hikari);
    EXPECT_EQ(parsed.Get(CDTEXT_FIELD_TITLE, 2), "\xEF\xBC\xA1\xE2\x88\x92\xEF\xBC\x91"); // Ａ−１
}

TEST(CdTextTest, FullWidthTableCoversThePunctuationRows)
{
    const struct {
        const char* in;
        std::vector<std::uint8_t> out;
    } cases[] = {
        {" ", {0x81, 0x40}}, {"\"", {0x81, 0x68}}, {"'", {0x81, 0x66}}, {"\\", {0x81, 0x8F}},
        {"`", {0x81, 0x65}}, {"|", {0x81, 0x62}}, {"}", {0x81, 0x70}}, {"~", {0x7E}},
        {"z", {0x82, 0x9A}}, {"0", {0x82, 0x4F}},
    };
    for (const auto& c : cases) {
        const std::string got = ToFullWidth(c.in);
        EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), c.out) << c.in;
    }
}

TEST(CdTextTest, FullWidthFormsReadBackAsTheCharactersEntered)
{
    // Every character ToFullWidth widens, through code page 932 and back to UTF-8.
    std::string ascii;
    for (char c = 0x20; c <= 0x7D; ++c)
        ascii += c;
    const CdTrackList list = ListOf("\xE5\xA4\x9C", "", {{ascii, "x"}});
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    ASSERT_TRUE(builder.DoubleByte());
    ParsedText parsed(builder);
    EXPECT_EQ(FromFullWidth(parsed.Get(CDTEXT_FIELD_TITLE, 1)), ascii);
    EXPECT_EQ(FromFullWidth("\xEF\xBC\xA1 \xE5\xA4\x9C"), "A \xE5\xA4\x9C");
}

TEST(CdTextTest, LongTextsAndManyTracksStayWithinOneBlock)
{
    std::vector<std::pair<std::string, std::string>> tracks;
    std::string longJapanese;
    for (int i = 0; i < 200; ++i)
        longJapanese += "\xE3\x81\x82"; // あ
    for (int i = 0; i < 99; ++i)
        tracks.emplace_back(longJapanese, std::string(200, 'x'));
    const CdTrackList list = ListOf(std::string(150, 'A'), "", tracks);
    CdTextBuilder builder(list);
    builder.BuildCdTextPacks();
    const auto& packs = builder.Packs();
    ASSERT_LE(packs.size(), 256u);
    for (std::size_t i = 0; i < packs.size(); ++i)
        ASSERT_EQ(packs[i][2], i);
    ParsedText parsed(builder);
    EXPECT_EQ(parsed.failed, 0);
    // A cut text keeps whole characters.
    const std::string title = parsed.Get(CDTEXT_FIELD_TITLE, 1);
    EXPECT_EQ(title.size() % 3, 0u);
    EXPECT_EQ(title.substr(0, 3), "\xE3\x81\x82");
}

TEST(CdTextTest, HasCdTextOnlyWithSomeText)
{
    EXPECT_FALSE(HasCdText(ListOf("", "", {{"", ""}})));
    EXPECT_TRUE(HasCdText(ListOf("", "", {{"", "x"}})));
}

} // namespace
