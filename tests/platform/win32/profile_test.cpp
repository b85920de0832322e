#include "TempDir.h"
#include "win32/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;

const char kSample[] =
    "\xEF\xBB\xBF; settings\r\n"
    "orphan=before any section\r\n"
    "[General]\r\n"
    "  Volume  =  80  \r\n"
    "Name=\"  quoted  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"unbalanced'\r\n"
    ";Hidden=1\r\n"
    "Hex=0x1F\r\n"
    "Negative= -12abc\r\n"
    "Empty=\r\n"
    "Text=caf\xC3\xA9\r\n"
    "[ Other ]\r\n"
    "volume=3\r\n";

std::string Bytes(const std::string& path)
{
    const auto bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void Store(const std::string& path, const std::string& text)
{
    WriteAllBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

class Profile : public ::testing::Test {
protected:
    void SetUp() override { Store(path, kSample); }
    std::string Read(const char* section, const char* key, const char* fallback = "dflt", DWORD size = 64)
    {
        std::vector<char> buffer(size + 1, '#');
        const DWORD length = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, path.c_str());
        EXPECT_EQ(buffer[length], '\0');
        return std::string(buffer.data(), length);
    }
    TempDir dir;
    std::string path = dir.file("settings.ini");
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(Profile, StringsFollowWindowsRules)
{
    const ReadCase cases[] = {
        {"General", "Volume", "80"},             // blanks around key and value go
        {"general", "VOLUME", "80"},             // names ignore case
        {"Other", "Volume", "3"},                // section names are trimmed inside the brackets
        {"General", "Name", "  quoted  "},       // matching quotes are stripped, the inside kept
        {"General", "Single", "x"},
        {"General", "Mixed", "\"unbalanced'"},
        {"General", "Hidden", "dflt"},           // comments are no entries
        {"General", "orphan", "dflt"},           // nor lines before the first section
        {"General", "Empty", ""},
        {"General", "Text", "caf\xC3\xA9"},      // bytes pass through
        {"Missing", "Volume", "dflt"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(Read(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(Read("General", "Missing", "trailing   "), "trailing");
    EXPECT_EQ(Read("General", "Missing", nullptr), "");
}

TEST_F(Profile, TruncationGivesSizeMinusOneOrTwo)
{
    EXPECT_EQ(Read("General", "Text", "", 4), "caf");
    std::vector<char> buffer(64, '#');
    EXPECT_EQ(GetPrivateProfileStringA("General", "Volume", "", buffer.data(), 0, path.c_str()), 0u);

    // Lists: each name ends in a NUL and the list in another one.
    EXPECT_EQ(Read("General", nullptr, "", 64), "Volume\0Name\0Single\0Mixed\0Hex\0Negative\0Empty\0Text\0"s);
    EXPECT_EQ(Read(nullptr, nullptr, "", 64), "General\0Other\0"s);
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer.data(), 64, path.c_str()), 14u);
    // Cut short: the last name is cut and two NULs end the buffer.
    const DWORD length = GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), 11, path.c_str());
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(std::string(buffer.data(), 11), "General\0O\0\0"s);
}

TEST_F(Profile, IntegersParseAsWindowsDoes)
{
    Store(path, "[N]\nplain=42\nhex=0x1F\nHEX=0XfF\nneg= -12abc\nplus=+7\nword=abc\nempty=\nquoted=\"5\"\n"
                "spaced=  9 1\nbig=4294967295\n");
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {
        {"plain", 42}, {"hex", 31}, {"neg", static_cast<UINT>(-12)}, {"plus", 7}, {"word", 0},
        {"empty", 77}, {"quoted", 5}, {"spaced", 9}, {"big", 0xFFFFFFFFu}, {"missing", 77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileIntA("N", c.key, 77, path.c_str()), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileIntA("N", "missing", -1, path.c_str()), 0xFFFFFFFFu);
}

TEST_F(Profile, WritesChangeOnlyTheirLine)
{
    ASSERT_TRUE(WritePrivateProfileStringA("GENERAL", "volume", "90", path.c_str()));
    std::string expected = kSample;
    expected.replace(expected.find("  Volume  =  80  "), 17, "Volume=90");
    EXPECT_EQ(Bytes(path), expected);

    // A new key goes after the section's last entry; a new section at the end.
    ASSERT_TRUE(WritePrivateProfileStringA("Other", "Added", "yes", path.c_str()));
    expected += "Added=yes\r\n";
    ASSERT_TRUE(WritePrivateProfileStringA("New", "k", "v", path.c_str()));
    expected += "[New]\r\nk=v\r\n";
    EXPECT_EQ(Bytes(path), expected);
    EXPECT_EQ(Read("new", "K"), "v");
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection)
{
    ASSERT_TRUE(WritePrivateProfileStringA("General", "Hex", nullptr, path.c_str()));
    EXPECT_EQ(Read("General", "Hex"), "dflt");
    EXPECT_EQ(Bytes(path).find("Hex="), std::string::npos);
    ASSERT_TRUE(WritePrivateProfileStringA("general", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(Read(nullptr, nullptr), "Other\0"s);
    EXPECT_EQ(Bytes(path), "\xEF\xBB\xBF; settings\r\norphan=before any section\r\n[ Other ]\r\nvolume=3\r\n");
    // Deleting what is not there changes nothing.
    ASSERT_TRUE(WritePrivateProfileStringA("Nope", "k", nullptr, path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Nope", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(Bytes(path), "\xEF\xBB\xBF; settings\r\norphan=before any section\r\n[ Other ]\r\nvolume=3\r\n");
}

TEST_F(Profile, WritingCreatesTheFileAndLeavesNoTempFiles)
{
    const std::string fresh = dir.file("fresh.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", fresh.c_str()));
    EXPECT_EQ(Bytes(fresh), "[S]\r\nk=v\r\n");
    // A file with LF lines and no final break keeps its style.
    Store(fresh, "[S]\nk=v");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "j", "w", fresh.c_str()));
    EXPECT_EQ(Bytes(fresh), "[S]\nk=v\nj=w\n");
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", dir.file("no/such/dir.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2);
}

TEST_F(Profile, SectionsReadAndWriteWhole)
{
    std::vector<char> buffer(64);
    const DWORD length = GetPrivateProfileSectionA("other", buffer.data(), 64, path.c_str());
    EXPECT_EQ(std::string(buffer.data(), length + 1), "volume=3\0\0"s);
    ASSERT_TRUE(WritePrivateProfileSectionA("Other", "a=1\0b=2\0", path.c_str()));
    EXPECT_EQ(Read("Other", "b"), "2");
    EXPECT_EQ(Read("Other", "volume"), "dflt");
    EXPECT_EQ(Read("General", "Volume"), "80");
    ASSERT_TRUE(WritePrivateProfileSectionA("Fresh", "x=9\0", path.c_str()));
    EXPECT_EQ(GetPrivateProfileIntA("Fresh", "x", 0, path.c_str()), 9u);
    EXPECT_EQ(GetPrivateProfileSectionA("Missing", buffer.data(), 64, path.c_str()), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(Profile, ConcurrentWritersLoseNothing)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
                WritePrivateProfileStringA("Threads", key.c_str(), "1", path.c_str());
            }
        });
    for (auto& writer : writers)
        writer.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i) {
            const std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(GetPrivateProfileIntA("Threads", key.c_str(), 0, path.c_str()), 1u) << key;
        }
}

} // namespace
