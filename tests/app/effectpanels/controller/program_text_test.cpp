// Program texts: the fields GetNextTabField gives, which fields set their
// parameters, and the bounded copies of long fields and names.
#include "effectpanels/ProgramText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GetNextTabField, GivesEachFieldAndThePositionAfterItsTab)
{
    struct Case {
        const char* text;
        int offset;
        const char* field;
        int next;
    };
    const Case cases[] = {
        {"a\tb", 0, "a", 2},
        {"a\tb", 2, "b", -1},
        {"a\t", 0, "a", 2},
        {"a\t", 2, "", -1}, // a text ending with a TAB has one last, empty field
        {"", 0, "", -1},
        {"\t\tx", 0, "", 1},
        {"\t\tx", 1, "", 2},
        {"0\t 5\t7", 2, " 5", 5}, // a field starting with a blank is a field all the same
        {"a\tb", 9, "", -1},      // past the end: nothing
    };
    for (const Case& c : cases) {
        char field[kProgramFieldSize] = "junk";
        EXPECT_EQ(GetNextTabField(c.text, c.offset, field), c.next) << c.text << " @" << c.offset;
        EXPECT_STREQ(field, c.field) << c.text << " @" << c.offset;
    }
}

TEST(GetNextTabField, CutsAFieldToItsBufferAndLooksAtMostAWindowAhead)
{
    const std::string longField(40, '7');
    const std::string text = longField + "\t1";
    char field[kProgramFieldSize];
    char guard[8] = "guard";
    EXPECT_EQ(GetNextTabField(text.c_str(), 0, field), 41);
    EXPECT_EQ(std::string(field), std::string(23, '7'));
    EXPECT_STREQ(guard, "guard");

    // A TAB beyond the 1007 characters read from the offset is not seen.
    const std::string far = std::string(1007, 'x') + "\ty";
    EXPECT_EQ(GetNextTabField(far.c_str(), 0, field), -1);
    EXPECT_EQ(GetNextTabField(far.c_str(), 1, field), 1008);
}

TEST(ProgramFields, SkipFieldZeroEmptyAndBlankFieldsAndReadLeadingDigits)
{
    const auto values = ReadProgramFields("name\t65536\t\t 42\t-131072\t12ab\tzz", 8);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0], 65536);
    EXPECT_FALSE(values[1].has_value()) << "empty";
    EXPECT_FALSE(values[2].has_value()) << "starts with a blank";
    EXPECT_EQ(values[3], -131072);
    EXPECT_EQ(values[4], 12) << "digits followed by letters";
    EXPECT_EQ(values[5], 0) << "no digits";
    EXPECT_FALSE(values[6].has_value()) << "fewer fields than parameters";
    EXPECT_FALSE(values[7].has_value());
    for (const auto& v : ReadProgramFields("", 3))
        EXPECT_FALSE(v.has_value());
    EXPECT_EQ(ReadProgramFields("x\t1\t2\t3", 2).size(), 2u) << "fields past the last parameter are ignored";
}

TEST(ProgramName, IsCutToNineteenCharacters)
{
    char name[kProgramNameSize];
    CopyProgramName(name, "Short");
    EXPECT_STREQ(name, "Short");
    CopyProgramName(name, "A program name of thirty chars");
    EXPECT_EQ(std::string(name), "A program name of t");
}

} // namespace
