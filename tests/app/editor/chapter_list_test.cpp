// The chapter list over MP4 files whose boxes the test writes byte by byte:
// positions at the file's rate (44100 when the decoder cannot tell it), the
// bounds of the list and of the copied texts.
#include "TempDir.h"
#include "editor/ChapterList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void PutBe(Bytes& b, std::uint64_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes Box(const char* type, const Bytes& payload)
{
    Bytes b;
    PutBe(b, payload.size() + 8, 4);
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// ftyp, then moov/udta/chpl (version 1) with starts in units of 100 ns.
std::string WriteChapters(const std::string& path, const std::vector<std::pair<std::uint64_t, std::string>>& chapters)
{
    Bytes chpl = {1, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(chapters.size())};
    for (const auto& [start, title] : chapters) {
        PutBe(chpl, start, 8);
        chpl.push_back(static_cast<unsigned char>(title.size()));
        chpl.insert(chpl.end(), title.begin(), title.end());
    }
    const Bytes ftyp = Box("ftyp", Bytes{'M', '4', 'A', ' ', 0, 0, 0, 0});
    const Bytes moov = Box("moov", Box("udta", Box("chpl", chpl)));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(ftyp.data()), static_cast<std::streamsize>(ftyp.size()));
    out.write(reinterpret_cast<const char*>(moov.data()), static_cast<std::streamsize>(moov.size()));
    return path;
}

TEST(ChapterListTest, ChaptersBecomeFramesAtTheDefaultRate)
{
    TempDir dir;
    const std::string path = WriteChapters(dir.file("book.m4a"), {{0, "Opening"}, {15007000, "Second"}});
    ChapterList list;
    ASSERT_EQ(list.Load(path.c_str()), 0);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPosition(0), 0u);
    EXPECT_EQ(list.GetPosition(1), 66180u) << "1500.7 ms at 44100 Hz, truncated";
    char text[1024];
    EXPECT_EQ(list.CopyTitle(1, text, sizeof text), 6);
    EXPECT_STREQ(text, "Second");
    EXPECT_EQ(list.CopyUrl(1, text, sizeof text), 0) << "no URL";
    int size = 7;
    EXPECT_EQ(list.GetPicture(0, &size), nullptr);
    EXPECT_EQ(size, 0) << "no picture";
}

TEST(ChapterListTest, FilesWithoutChaptersLeaveTheListAlone)
{
    TempDir dir;
    ChapterList list;
    list.Resize(1);
    const std::string plain = dir.file("plain.m4a");
    std::ofstream(plain, std::ios::binary) << "not an mp4 file at all";
    EXPECT_EQ(list.Load(plain.c_str()), -1);
    EXPECT_EQ(list.Load(dir.file("missing.m4a").c_str()), -1);
    EXPECT_EQ(list.Load(WriteChapters(dir.file("none.m4a"), {}).c_str()), -1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(ChapterListTest, EntriesAndTextsStayInBounds)
{
    ChapterList list;
    list.Resize(2);
    const std::string longTitle(2000, 't');
    EXPECT_EQ(list.SetEntry(0, 5, longTitle.c_str(), nullptr, "http://x", "pic", 3), 0);
    EXPECT_EQ(list.SetEntry(2, 9, "past", nullptr, nullptr, nullptr, 0), -1);
    EXPECT_EQ(list.SetEntry(-1, 9, "before", nullptr, nullptr, nullptr, 0), -1);
    char text[1024];
    EXPECT_EQ(list.CopyTitle(0, text, sizeof text), 1023);
    EXPECT_EQ(std::string(text), longTitle.substr(0, 1023));
    EXPECT_EQ(list.CopyTitle(2, text, sizeof text), 0);
    EXPECT_EQ(list.GetPosition(5), 0u);
    int size = -1;
    EXPECT_EQ(list.GetPicture(3, &size), nullptr);
    EXPECT_EQ(size, -1) << "a bad index leaves the size alone";
    ASSERT_NE(list.GetPicture(0, &size), nullptr);
    EXPECT_EQ(size, 3);
}

} // namespace
