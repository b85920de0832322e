// The line files: where a path of the program folder is redirected, how
// lines end, and a write that fails leaving the old file whole.
#include "TempDir.h"
#include "shell/LineFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LineFiles, APathIsRedirectedOnlyFromInsideTheProgramFolder)
{
    const struct {
        const char* path;
        bool mapped;
        const char* out;
    } cases[] = {
        {"/opt/qa/EFX/Reverb/PROGRAM.LST", true, "/home/u/.config/qa/EFX/Reverb/PROGRAM.LST"},
        {"/OPT/QA/x.lst", true, "/home/u/.config/qa/x.lst"}, // the case of the letters does not matter
        {"/opt/qa", true, "/home/u/.config/qa"},
        {"/opt/qa2/x.lst", false, ""}, // a sibling whose name starts alike
        {"/home/u/.config/qa/y.lst", true, "/home/u/.config/qa/y.lst"},
        {"/home/u/.config/qa-old/y.lst", false, ""},
        {"/tmp/z.lst", false, ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(GetPerUserFilePath(c.path, &out, "/opt/qa/", "/home/u/.config/qa"), c.mapped) << c.path;
        if (c.mapped)
            EXPECT_EQ(out, c.out) << c.path;
    }
    std::string out;
    EXPECT_TRUE(GetPerUserFilePath("/tmp/z.lst", &out, "/opt/qa", ""));
    EXPECT_EQ(out, "/tmp/z.lst") << "without a settings folder every path stays";
}

TEST(LineFiles, LinesEndAtTheDelimiterAndACarriageReturnGoesOnlyBeforeIt)
{
    TempDir dir;
    const std::string path = dir.file("lines.txt");
    WriteBytes(path, "A\r\nB\nA\rB\n" + std::string(300, 'x') + "\nlast");
    Myifstream file;
    ASSERT_TRUE(file.OpenPerUser(path, false));
    std::vector<std::string> lines;
    std::string line;
    while (!file.IsEOF() && file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"A", "B", "A\rB", std::string(300, 'x'), "last"}));
    EXPECT_TRUE(file.IsEOF());
    EXPECT_FALSE(Myifstream().OpenPerUser(dir.file("missing.txt"), false));
}

TEST(LineFiles, AWriteReplacesTheFileOnlyWhenItIsCommitted)
{
    TempDir dir;
    const std::string path = dir.file("deep/er/batch.sib");
    {
        Myofstream file;
        ASSERT_TRUE(file.OpenPerUser(path, false)) << "the missing folders are made";
        ASSERT_TRUE(file.WriteText("first\n"));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadBytes(path), "first\n");
    {
        Myofstream file;
        ASSERT_TRUE(file.OpenPerUser(path, false));
        ASSERT_TRUE(file.WriteText("second, cut short"));
        file.Discard(); // as after a failed write
    }
    EXPECT_EQ(ReadBytes(path), "first\n") << "the old file stays whole";
    struct stat info {};
    EXPECT_NE(::stat((path + ".part").c_str(), &info), 0) << "nothing is left beside it";
    {
        Myofstream file;
        ASSERT_TRUE(file.OpenPerUser(path, false));
        // Destroyed without a commit: the same.
    }
    EXPECT_EQ(ReadBytes(path), "first\n");
    EXPECT_FALSE(Myofstream().OpenPerUser("bare.sib", false));
    EXPECT_FALSE(Myofstream().OpenPerUser("/root.sib", false));
}

} // namespace
