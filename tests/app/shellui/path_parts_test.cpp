// Paths split into their parts, the song folder remembered from a path, and
// the length limits of paths and their parts.
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PathParts, SplitIntoDriveFolderNameAndExtension)
{
    const struct {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/music/take one.wav", "", "/music/", "take one", ".wav"},
        {"C:\\music\\song.mid", "C:", "\\music\\", "song", ".mid"},
        {"noext", "", "", "noext", ""},
        {"/a.dir/noext", "", "/a.dir/", "noext", ""},
        {"/music/archive.tar.gz", "", "/music/", "archive.tar", ".gz"},
        {"/.hidden", "", "/", "", ".hidden"},
        // 0x83 0x5C is one double-byte character whose trail byte is a backslash.
        {"/x/\x83\x5C.wav", "", "/x/", "\x83\x5C", ".wav"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const PathParts parts = SplitPathParts(c.path);
        EXPECT_EQ(parts.drive, c.drive);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

TEST(PathParts, RememberFileFolderKeepsTheNameAndStoresTheFolder)
{
    const struct {
        const char* path;
        const char* folder;
        const char* left;
    } cases[] = {
        {"/songs/live/set.mid", "/songs/live", "set.mid"},
        {"C:\\songs\\a.qv3", "C:\\songs", "a.qv3"},
        {"/top.qvt", "/", "top.qvt"}, // the root keeps its separator
        {"bare.qv2", "", "bare.qv2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[260];
        std::snprintf(buffer, sizeof buffer, "%s", c.path);
        RememberFileFolder(buffer);
        EXPECT_STREQ(buffer, c.left);
        EXPECT_STREQ(GetSongFileFolderPath(), c.folder);
    }
}

TEST(PathParts, CheckPathLimitsRefusesEachPartFromItsLimitOn)
{
    std::vector<std::string> shown;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& box) {
        shown.push_back(box.text);
        return IDOK;
    });
    const std::string folder = "/" + std::string(250, 'd') + "/";
    const struct {
        std::string path;
        bool accepted;
        const char* message; // the start of the refusal
    } cases[] = {
        {folder + std::string(259 - folder.size(), 'n'), true, ""},
        {folder + std::string(260 - folder.size(), 'n'), false, "The specified file path"},
        {"/" + std::string(255, 'n'), true, ""},
        {"/" + std::string(256, 'n'), false, "The specified file name"},
        {"/" + std::string(255, 'd') + "/x", false, "The specified folder name"},
        {"/x." + std::string(255, 'e'), false, "The specified extension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.size());
        shown.clear();
        EXPECT_EQ(CheckPathLimits(c.path.c_str(), FALSE) != FALSE, c.accepted);
        EXPECT_TRUE(shown.empty()); // quiet without the flag
        EXPECT_EQ(CheckPathLimits(c.path.c_str(), TRUE) != FALSE, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].rfind(c.message, 0), 0u) << shown[0];
        }
    }
    winui::SetMessageBoxResponder(nullptr);
}
