#include "shellui/ShortcutAccelerators.h"
#include "shellui/ShortcutTables.h"

#include "ShortcutFixture.h"

#include <set>

namespace {

int CommandCount()
{
    int total = 0;
    for (int node = 0; node < kShortcutNodeCount; ++node)
        total += ShortcutGroupOfNode(node).count;
    return total;
}

TEST_F(ShortcutTest, BothLanguagesHoldTheSameCommandsOnceEach)
{
    EXPECT_EQ(CommandCount(), 118);
    std::set<unsigned> english;
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        const ShortcutGroup& g = ShortcutGroupOfNode(node);
        for (int i = 0; i < g.count; ++i)
            EXPECT_TRUE(english.insert(g.commands[i].id).second) << g.commands[i].id;
    }
    UseJapanese(true);
    // The Japanese help group also offers context help.
    EXPECT_EQ(CommandCount(), 119);
    EXPECT_EQ(FindShortcutCommand(8, 57669), 3);
    EXPECT_EQ(FindShortcutCommand(8, 57664), 4);
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        const ShortcutGroup& g = ShortcutGroupOfNode(node);
        for (int i = 0; i < g.count; ++i)
            EXPECT_TRUE(g.commands[i].id == 57669 || english.count(g.commands[i].id)) << g.commands[i].id;
    }
    EXPECT_STREQ(ShortcutKindName(1), "ウェーブエディタ");
}

TEST_F(ShortcutTest, KeyNames)
{
    int named = 0;
    for (unsigned k = 0; k < 256; ++k)
        named += ShortcutKeyName(k) != nullptr;
    EXPECT_EQ(named, 119);
    const struct {
        unsigned key;
        const char* name;
    } rows[] = {{0x08, "BackSpace"}, {0x30, "'0'"},  {0x5A, "'Z'"},  {0x60, "Num 0"}, {0x6C, "Num S"},
                {0x70, "F1"},        {0x87, "F24"},  {0xDC, "\\"},   {0xE2, "BackSlash"}, {0x25, "LeftArrow"}};
    for (const auto& row : rows)
        EXPECT_STREQ(ShortcutKeyName(row.key), row.name) << row.key;
    EXPECT_EQ(ShortcutKeyName(0x88), nullptr);
    UseJapanese(true);
    EXPECT_STREQ(ShortcutKeyName(0x25), "←");
    EXPECT_STREQ(ShortcutKeyName(0x28), "↓");
}

TEST_F(ShortcutTest, KeyTexts)
{
    std::string text;
    FormatShortcutText('S', kShortcutCtrl, text);
    EXPECT_EQ(text, "Ctrl+'S'");
    FormatShortcutText(0x70, kShortcutShift | kShortcutAlt | kShortcutCtrl, text);
    EXPECT_EQ(text, "Alt+Ctrl+Shift+F1");
    FormatShortcutText(0x88, kShortcutCtrl, text);
    EXPECT_EQ(text, "Ctrl+");
    FormatMenuShortcutText(FVIRTKEY | FCONTROL, 'S', text);
    EXPECT_EQ(text, "Ctrl+S");
    FormatMenuShortcutText(FVIRTKEY | FALT | FSHIFT, 0x6B, text);
    EXPECT_EQ(text, "Alt+Shift+Num +");
    FormatMenuShortcutText(FVIRTKEY, 0x2E, text);
    EXPECT_EQ(text, "Delete");
}

TEST(ShortcutKind, OnlyTheWaveEditorTagIsKindOne)
{
    EXPECT_EQ(GetShortcutKindOfClassTag("QRLWaveEdit"), 1);
    EXPECT_EQ(GetShortcutKindOfClassTag("qrlwaveedit"), -1);
    EXPECT_EQ(GetShortcutKindOfClassTag("QRLCDWrite"), -1);
    EXPECT_EQ(GetShortcutKindOfClassTag(nullptr), -1);
}

} // namespace
