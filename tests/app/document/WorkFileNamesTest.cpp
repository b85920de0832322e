#include "document/WorkFileNames.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

void Touch(const std::string& path)
{
    WriteAllBytes(path, {});
}

TEST(MakeWorkTempFileName, NumbersByStemWhateverTheExtension)
{
    TempDir dir;
    char out[MAX_PATH];
    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path(), out, 0xFFFFFFFF), 0u);
    EXPECT_EQ(std::string(out), dir.path() + "/QR_0000.tmp");

    Touch(dir.file("QR_0000.wav"));
    Touch(dir.file("QR_0001"));
    Touch(dir.file("QR_00020.tmp")); // another stem: 2 stays free
    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path() + "/", out, 0xFFFFFFFF), 2u);
    EXPECT_EQ(std::string(out), dir.path() + "/QR_0002.tmp");

    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path(), out, 17), 17u);
    EXPECT_EQ(std::string(out), dir.path() + "/QR_0017.tmp");
}

TEST(MakeWorkTempFileName, FailsWithAnEmptyPathWhenNoNumberIsLeft)
{
    TempDir dir;
    char out[MAX_PATH] = "x";
    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path(), out, 9999), 0xFFFFFFFFu);
    EXPECT_STREQ(out, "");

    Touch(dir.file("QR_9998.tmp.wav"));
    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path(), out, 9998), 0xFFFFFFFFu);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(MakeWorkTempFileNameIn(dir.path(), out, 10000), 0u);
}

TEST(MakeTempCopyFileName, NamesCopiesAfterTheSourceBaseName)
{
    TempDir dir;
    char out[MAX_PATH];
    MakeTempCopyFileNameIn(dir.path(), "/music/take.aif", out);
    EXPECT_EQ(std::string(out), dir.path() + "/QR_take_01.tmp.wav");
    Touch(out);
    MakeTempCopyFileNameIn(dir.path() + "/", "/music/take.aif", out);
    EXPECT_EQ(std::string(out), dir.path() + "/QR_take_02.tmp.wav");

    for (int n = 1; n <= 99; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "QR_full_%02d.tmp.wav", n);
        Touch(dir.file(name));
    }
    MakeTempCopyFileNameIn(dir.path(), "full.wav", out);
    EXPECT_STREQ(out, "");
}

} // namespace
