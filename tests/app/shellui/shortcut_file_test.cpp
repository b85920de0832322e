#include "shellui/ShortcutFile.h"

#include "ShortcutFixture.h"
#include "TempDir.h"

#include <fstream>
#include <sstream>

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

constexpr ShortcutKeyValue kCtrlO = 0x004F0002;

TEST_F(ShortcutTest, SectionNames)
{
    const struct {
        int node;
        const char* section;
    } rows[] = {{0, "Common Menu-ShortCut"},
                {1, "Wave Editor-ShortCut"},
                {2, "Common Menu-File-ShortCut"},
                {8, "Common Menu-Help-ShortCut"},
                {11, "Wave Editor-Process-ShortCut"}};
    for (const auto& row : rows) {
        std::string text;
        GetShortcutSectionName(row.node, text);
        EXPECT_EQ(text, row.section);
    }
    std::string title;
    GetShortcutNodeTitle(2, title);
    EXPECT_EQ(title, "Common Menu-File");
    UseJapanese(true);
    GetShortcutSectionName(9, title);
    EXPECT_EQ(title, "ウェーブエディタ-編集-ショートカット");
}

TEST_F(ShortcutTest, SavedFileHoldsExactlyTheAssignments)
{
    ShortcutValueSet set;
    set.Reset();
    set.values[2][1] = kCtrlO;       // File: Open
    set.values[11][0] = 0x00470003; // Process: Gain, Ctrl+Shift+G
    SaveShortcutValueSet(set);
    const std::string text = Contents(UserFile());
    EXPECT_NE(text.find("[Common Menu-File-ShortCut]"), std::string::npos) << text;
    EXPECT_NE(text.find("8004=004f0002"), std::string::npos) << text;
    EXPECT_NE(text.find("[Wave Editor-Process-ShortCut]"), std::string::npos) << text;
    EXPECT_NE(text.find("80c1=00470003"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Common Menu-ShortCut]"), std::string::npos) << text;

    // Saving again replaces: a removed key leaves no entry behind.
    set.values[2][1] = 0;
    SaveShortcutValueSet(set);
    EXPECT_EQ(Contents(UserFile()).find("8004="), std::string::npos);

    ShortcutValueSet back;
    back.Reset();
    LoadShortcutValueSet(back, nullptr);
    EXPECT_EQ(back.values[2][1], 0u);
    EXPECT_EQ(back.values[11][0], 0x00470003u);
}

TEST_F(ShortcutTest, ReaderSkipsWhatNamesNoCommandOfItsGroup)
{
    Write(UserFile(), "[Common Menu-File-ShortCut]\n"
                      "8004=004f0002-00000000\n" // Open: the second value is ignored
                      "0000=00410002\n"          // no command
                      "zz=00420002\n"            // not hexadecimal
                      "80c1=00430002\n"          // Gain belongs to another group
                      "8003=00000000\n"          // Create New: no key
                      "[Wave Editor-Edit-ShortCut]\n"
                      "8021=005a0002\n"); // Undo
    ShortcutValueSet set;
    set.Reset();
    LoadShortcutValueSet(set, nullptr);
    EXPECT_EQ(set.values[2][1], kCtrlO);
    EXPECT_EQ(set.values[2][0], 0u);
    EXPECT_EQ(set.values[11][0], 0u);
    EXPECT_EQ(set.values[9][0], 0x005a0002u);

    const std::vector<ShortcutAssignment> common = ReadShortcutsOfKind(0);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common[0].commandId, 32772u);
    EXPECT_EQ(common[0].value, kCtrlO);

    EXPECT_EQ(FindShortcutForCommand(32772), kCtrlO);
    EXPECT_EQ(FindShortcutForCommand(32801), 0x005a0002u);
    EXPECT_EQ(FindShortcutForCommand(32933), 0u);
}

TEST_F(ShortcutTest, SectionsOfOneLanguageAreNotFoundUnderTheOther)
{
    UseJapanese(true);
    ShortcutValueSet set;
    set.Reset();
    set.values[2][1] = kCtrlO;
    SaveShortcutValueSet(set);
    EXPECT_EQ(FindShortcutForCommand(32772), kCtrlO);
    UseJapanese(false);
    EXPECT_EQ(FindShortcutForCommand(32772), 0u);
    ShortcutValueSet english;
    english.Reset();
    LoadShortcutValueSet(english, nullptr);
    EXPECT_EQ(english.values[2][1], 0u);
}

TEST_F(ShortcutTest, ImportAndDefaultFiles)
{
    TempDir dir;
    const std::string imported = dir.path() + "/old.acc";
    Write(imported, "[Common Menu-Window-ShortCut]\ne132=00430004\n"); // Cascade, Alt+C
    Write(DefaultFile(), "[Common Menu-Tools-ShortCut]\n8012=00500002-00000001\n"); // Play List, Ctrl+P

    ShortcutValueSet set;
    set.Reset();
    set.values[2][1] = kCtrlO;
    LoadShortcutValueSet(set, imported.c_str());
    EXPECT_EQ(set.values[7][0], 0x00430004u);
    EXPECT_EQ(set.values[2][1], kCtrlO) << "values the file does not name are kept";

    ShortcutValueSet defaults;
    defaults.Reset();
    LoadDefaultShortcutValueSet(defaults);
    EXPECT_EQ(defaults.values[5][0], 0x00500002u);
    EXPECT_EQ(FindShortcutForCommand(32786), 0u) << "the default file is not the user's";
}

} // namespace
