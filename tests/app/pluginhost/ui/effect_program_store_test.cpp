// The effect program store against folders of list and program files.
#include "pluginhostui/EffectProgramStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Test {
protected:
    void List(const std::string& category, const std::string& body)
    {
        Write(category, "PROGRAM.LST", body);
    }
    void Program(const std::string& category, const std::string& file, const std::string& text,
                 const std::string& header = "QVT5.0 EFFECT PRG FILE")
    {
        Write(category, file, header + "\r\n" + text + "\r\n");
    }
    void Write(const std::string& category, const std::string& file, const std::string& body, bool perUser = false)
    {
        const fs::path folder = fs::path(perUser ? user_.path() : program_.path()) / "EFX" / category;
        fs::create_directories(folder);
        std::ofstream(folder / file, std::ios::binary) << body;
    }
    EffectProgramStore Read() { return EffectProgramStore(program_.path() + "/", user_.path() + "/"); }

    TempDir program_;
    TempDir user_;
};

TEST_F(ProgramFolder, ListedProgramsComeInListOrderThenTheRest)
{
    List("Reverb", "QVT5.0 EFFECT PROGRAM LIST\r\n3\r\nHall\r\nWarm.USER\r\nMissing\r\nNotRead\r\n");
    Program("Reverb", "Extra.PGM", "9");
    Program("Reverb", "warm.user.pgm", "0\t65536\t32768");
    Program("Reverb", "HALL.PGM", "0\t1");
    Program("Reverb", "NotRead.PGM", "2");
    EffectProgramStore store = Read();
    ASSERT_EQ(store.GetProgramCount("reverb"), 4);
    EXPECT_EQ(store.GetProgramName("Reverb", 0), "Hall");
    EXPECT_EQ(store.GetProgramName("Reverb", 1), "Warm");
    std::string name, text;
    EXPECT_EQ(store.GetProgram("Reverb", 1, &name, &text), 1);
    EXPECT_EQ(text, "0\t65536\t32768");
    // The two the list does not name follow in the folder's order.
    const std::string a = store.GetProgramName("Reverb", 2), b = store.GetProgramName("Reverb", 3);
    EXPECT_TRUE((a == "Extra" && b == "NotRead") || (a == "NotRead" && b == "Extra")) << a << " " << b;
    EXPECT_EQ(store.GetProgram("Reverb", 99, &name, &text), 3);
    EXPECT_EQ(store.GetProgramName("Reverb", 4), "");
}

TEST_F(ProgramFolder, HeadersAreComparedOverTheirOwnLength)
{
    List("Chorus", "QVT5.0 EFFECT PROGRAM LISTING and more\n1\nA\n");
    Program("Chorus", "A.PGM", "1", "QVT5.0 EFFECT PRG FILE v2");
    Program("Chorus", "B.PGM", "2", "QVT5.0 EFFECT PRG FIL");
    List("Delay", "QVT5.0 EFFECT PROGRAM LIS\n1\nA\n");
    Program("Delay", "A.PGM", "1");
    EffectProgramStore store = Read();
    EXPECT_EQ(store.GetProgramCount("Chorus"), 1);
    EXPECT_EQ(store.GetProgramName("Chorus", 0), "A");
    // A list without its header: the category has no programs at all.
    EXPECT_EQ(store.GetProgramCount("Delay"), 0);
    std::string name = "kept";
    EXPECT_EQ(store.GetProgram("Delay", 0, &name, nullptr), -1);
    EXPECT_EQ(name, "kept");
}

TEST_F(ProgramFolder, CountThatIsNotANumberReadsEveryFileAndNamesAreCut)
{
    List("Comp", "QVT5.0 EFFECT PROGRAM LIST\nmany\nA\n");
    Program("Comp", "Vocal.1.PGM", "1");
    Program("Comp", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.PGM", "2");
    EffectProgramStore store = Read();
    ASSERT_EQ(store.GetProgramCount("Comp"), 2);
    std::set<std::string> names{store.GetProgramName("Comp", 0), store.GetProgramName("Comp", 1)};
    EXPECT_TRUE(names.count("Vocal"));
    EXPECT_TRUE(names.count("ABCDEFGHIJKLMNOPQRST"));
}

TEST_F(ProgramFolder, SameNameListedTwiceIsReadOnce)
{
    List("EQ", "QVT5.0 EFFECT PROGRAM LIST\n2\nFLAT\nFLAT\n");
    Program("EQ", "FLAT.PGM", "0");
    EXPECT_EQ(Read().GetProgramCount("EQ"), 1);
}

// A text of 300 characters keeps 255 of them (not 300 mod 256); 300 files
// fill the table's 256 records and no more.
TEST_F(ProgramFolder, LongTextsAndManyProgramsStayWithinTheRecords)
{
    List("Dist", "QVT5.0 EFFECT PROGRAM LIST\n0\n");
    Program("Dist", "Long.PGM", std::string(300, '7'));
    List("GraphEQ", "QVT5.0 EFFECT PROGRAM LIST\n0\n");
    for (int i = 0; i < 300; ++i)
        Program("GraphEQ", "P" + std::to_string(i) + ".PGM", std::to_string(i));
    EffectProgramStore store = Read();
    std::string name, text;
    ASSERT_EQ(store.GetProgram("Dist", 0, &name, &text), 0);
    EXPECT_EQ(text, std::string(255, '7'));
    EXPECT_EQ(store.GetProgramCount("GraphEQ"), 256);
    EXPECT_EQ(store.GetProgram("GraphEQ", 400, &name, &text), 255);
}

TEST_F(ProgramFolder, PerUserListAndFilesAreRead)
{
    Write("LPF", "PROGRAM.LST", "QVT5.0 EFFECT PROGRAM LIST\n1\nMine\n", true);
    Write("LPF", "Mine.PGM", "QVT5.0 EFFECT PRG FILE\n5\n", true);
    Program("LPF", "Shipped.PGM", "1");
    EffectProgramStore store = Read();
    ASSERT_EQ(store.GetProgramCount("LPF"), 2);
    EXPECT_EQ(store.GetProgramName("LPF", 0), "Mine");
    EXPECT_EQ(store.GetProgramName("LPF", 1), "Shipped");
}

TEST_F(ProgramFolder, CategoriesAreTheTwentyInTableOrderAndUnknownOnesAreMadeOnSelect)
{
    EffectProgramStore store = Read();
    ASSERT_EQ(store.GetCategoryCount(), 20);
    EXPECT_EQ(store.GetCategoryName(0), "Reverb");
    EXPECT_EQ(store.GetCategoryName(19), "HPF");
    EXPECT_EQ(store.GetProgramCount("Nothing"), 0);
    EXPECT_EQ(store.GetCategoryCount(), 20);
    EXPECT_EQ(store.GetProgram("Nothing", 0, nullptr, nullptr), -1);
    EXPECT_EQ(store.GetCategoryCount(), 21);
}

} // namespace
