// Documents and links go to the desktop's opener as one argument; registered
// message names map to one number each.
#include "TempDir.h"
#include "winui/ShellApi.h"
#include "winui/WinUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::intptr_t Code(HINSTANCE result)
{
    return reinterpret_cast<std::intptr_t>(result);
}

// An opener on PATH that writes its argument count, its arguments and its
// working folder to a log, in place of the desktop's.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        const std::string script = bin_.file("xdg-open");
        std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > '"
                              << log() << ".part'\nmv '" << log() << ".part' '" << log() << "'\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (bin_.path() + ":/usr/bin:/bin").c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    std::string log() const { return bin_.file("opened.log"); }

    // What the opener wrote, once it ran (empty after five seconds without).
    std::string WaitForLog() const
    {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(log());
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    TempDir bin_;
    TempDir files_;

private:
    std::string oldPath_;
};

} // namespace

TEST_F(FakeOpener, AFileReachesTheOpenerAsOneArgumentInTheGivenFolder)
{
    // Blanks, a semicolon and a command substitution stay part of the name.
    const std::string name = "Manual; $(touch pwned) `x`.pdf";
    std::ofstream(files_.file(name)) << "pdf";
    EXPECT_GT(Code(ShellExecute(nullptr, "open", files_.file(name).c_str(), nullptr, files_.path().c_str(), 1)), 32);
    EXPECT_EQ(WaitForLog(), "1\n" + files_.file(name) + "\n" + files_.path() + "\n");
    EXPECT_FALSE(std::ifstream(files_.file("pwned")).good());
}

TEST_F(FakeOpener, ANameLikeAnOptionIsPassedAsAPath)
{
    std::ofstream(files_.file("-h")) << "x";
    EXPECT_GT(Code(ShellExecute(nullptr, nullptr, "-h", nullptr, files_.path().c_str(), 1)), 32);
    EXPECT_EQ(WaitForLog(), "1\n./-h\n" + files_.path() + "\n");
}

TEST_F(FakeOpener, ALinkIsPassedAsItStands)
{
    EXPECT_GT(Code(ShellExecute(nullptr, "open", "https://example.org/a b", nullptr, nullptr, 1)), 32);
    EXPECT_EQ(WaitForLog().substr(0, 26), "1\nhttps://example.org/a b\n");
}

TEST_F(FakeOpener, FailuresAreReportedWithTheirCodesAndStartNothing)
{
    const std::string present = files_.file("present.txt");
    std::ofstream(present) << "x";
    const struct {
        const char* verb;
        std::string file;
        std::string folder;
        std::intptr_t code;
    } cases[] = {
        {"open", files_.file("missing.txt"), "", SE_ERR_FNF},
        {"open", files_.file("no-folder/missing.txt"), "", SE_ERR_PNF},
        {"open", "", "", SE_ERR_FNF},
        {"open", present, files_.file("no-folder"), SE_ERR_PNF},
        {"print", present, "", SE_ERR_NOASSOC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code(ShellExecute(nullptr, c.verb, c.file.c_str(), nullptr,
                                    c.folder.empty() ? nullptr : c.folder.c_str(), 1)),
                  c.code)
            << c.verb << " " << c.file;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::ifstream(log()).good());
}

TEST_F(FakeOpener, WithoutAnOpenerNothingIsAssociated)
{
    ::setenv("PATH", files_.path().c_str(), 1);
    const std::string present = files_.file("present.txt");
    std::ofstream(present) << "x";
    EXPECT_EQ(Code(ShellExecute(nullptr, "open", present.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);
}

TEST(RegisteredMessages, OneNumberPerNameCaseAside)
{
    const UINT autoPlay = RegisterWindowMessage("QueryCancelAutoPlay");
    EXPECT_GE(autoPlay, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("querycancelautoplay"), autoPlay);
    const UINT other = RegisterWindowMessage("SomeOtherName");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, autoPlay);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}
