// Names made from disc and track texts, and the sector rounding of cut points.
#include "cdmodel/CdNames.h"

#include <gtest/gtest.h>

namespace {

TEST(CdNamesTest, ForbiddenCharactersBecomeFullWidth)
{
    std::string out;
    EXPECT_FALSE(MakeSafeFileName("Plain name", &out));
    EXPECT_EQ(out, "Plain name");
    EXPECT_TRUE(MakeSafeFileName("a/b\\c:d*e?f\"g<h>i|j", &out));
    EXPECT_EQ(out, "a\xEF\xBC\x8F"
                   "b\xEF\xBF\xA5"
                   "c\xEF\xBC\x9A"
                   "d\xEF\xBC\x8A"
                   "e\xEF\xBC\x9F"
                   "f\xE2\x80\x9Dg\xEF\xBC\x9Ch\xEF\xBC\x9Ei\xEF\xBD\x9Cj");
    EXPECT_TRUE(MakeSafeFileName("x?", nullptr));
    EXPECT_EQ(out.find('/'), std::string::npos);
}

TEST(CdNamesTest, FolderNamesFromDiscTextsNeverClimbOrVanish)
{
    struct Case {
        const char* text;
        const char* folder;
    } cases[] = {
        {".", "\xEF\xBC\x8E"},
        {"..", "\xEF\xBC\x8E\xEF\xBC\x8E"},
        {"Album.", "Album\xEF\xBC\x8E"},
        {"Album  ", "Album\xE3\x80\x80\xE3\x80\x80"},
        {"../etc", "..\xEF\xBC\x8F"
                   "etc"},
        {"Mr. X", "Mr. X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSafeFolderName(c.text), c.folder) << c.text;
}

TEST(CdNamesTest, MessageListsTheNineCharacters)
{
    EXPECT_EQ(ForbiddenCharsMessage("Not these."), "Not these.\n\\ / : * ? \" < > | ");
}

TEST(CdNamesTest, CutPointsRoundToTheNearestSector)
{
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {293, 0}, {294, 588}, {881, 588}, {882, 1176}, {132300, 132300}, {4294967295u, 4294967208u},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(RoundToCdFrame(in), out) << in;
}

} // namespace
