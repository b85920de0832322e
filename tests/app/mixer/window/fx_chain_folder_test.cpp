// The chain folder: names in case-insensitive order, names that would leave
// the folder refused, files that do not read told apart.
#include "mixerwindow/FxChainFolder.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

void Touch(const std::string& path, const std::string& bytes = "")
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST(FxChainFolder, TheFolderIsMadeOnceAndListsItsChainsCaseInsensitively)
{
    TempDir documents;
    const std::string folder = PrepareFxChainFolder(documents.path());
    EXPECT_EQ(folder, documents.path() + "/Quorlen8");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(PrepareFxChainFolder(documents.path()), folder);
    for (const char* name : {"beta.fxc", "Alpha.fxc", "gamma.fxc", "notes.txt", ".fxc", "x.fxc.bak"})
        Touch(folder + "/" + name);
    std::filesystem::create_directory(folder + "/dir.fxc");
    EXPECT_EQ(ListFxChainNames(folder), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(ListFxChainNames(folder + "/missing").empty());
}

TEST(FxChainFolder, NamesThatWouldLeaveTheFolderAreRefused)
{
    for (const char* bad : {"", ".", "..", "../up", "a/b", "a\\b", "/abs"})
        EXPECT_FALSE(IsSafeChainName(bad)) << bad;
    for (const char* good : {"Vocal", "my chain", "a..b", "...x"})
        EXPECT_TRUE(IsSafeChainName(good)) << good;
}

TEST(FxChainFolder, AChainWrittenReadsBackAndBrokenFilesSayWhy)
{
    TempDir dir;
    FxChainSlots slots;
    slots[2].filled = true;
    slots[2].path = "/usr/lib/vst/gain.so";
    slots[2].name = "Gain";
    slots[2].uniqueId = 42;
    slots[2].state = {1, 2, 3};
    const std::string path = dir.path() + "/c.fxc";
    ASSERT_EQ(WriteFxChainFile(path, slots), FxChainFileResult::Ok);
    ParsedFxChain chain;
    ASSERT_EQ(ReadFxChainFile(path, &chain), FxChainFileResult::Ok);
    ASSERT_EQ(chain.groups.size(), 8u);
    EXPECT_EQ(chain.groups[2].name, "Gain");
    EXPECT_EQ(chain.groups[2].state, (std::vector<std::uint8_t>{1, 2, 3}));

    EXPECT_EQ(ReadFxChainFile(dir.path() + "/none.fxc", &chain), FxChainFileResult::CannotOpen);
    Touch(dir.path() + "/other.fxc", "Quor len 8.0 FXChainFile 2.00");
    EXPECT_EQ(ReadFxChainFile(dir.path() + "/other.fxc", &chain), FxChainFileResult::NotCompatible);
    Touch(dir.path() + "/short.fxc", std::string("Quor len 8.0 FXChainFile 1.00\xff\x00\x00\x00", 33));
    EXPECT_EQ(ReadFxChainFile(dir.path() + "/short.fxc", &chain), FxChainFileResult::Malformed);
    EXPECT_EQ(WriteFxChainFile(dir.path() + "/missing/c.fxc", slots), FxChainFileResult::WriteFailed);
}

} // namespace
