#include "shellui/ShortcutAccelerators.h"
#include "shellui/ShortcutFile.h"

#include "ShortcutFixture.h"

namespace {

std::string ItemText(HMENU menu, int position)
{
    char text[400] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

void Assign(int node, int position, ShortcutKeyValue value)
{
    ShortcutValueSet set;
    set.Reset();
    LoadShortcutValueSet(set, nullptr);
    set.values[node][position] = value;
    SaveShortcutValueSet(set);
}

TEST_F(ShortcutTest, NoKeysNoTable)
{
    EXPECT_EQ(BuildAcceleratorTableFor(nullptr), nullptr);
    EXPECT_TRUE(BuildAcceleratorEntries(1).empty());
}

TEST_F(ShortcutTest, EntriesOfTheCommonPartComeFirst)
{
    Assign(2, 1, 0x004F0002);  // Open: Ctrl+O
    Assign(9, 3, 0x00580003);  // Cut: Ctrl+Shift+X
    Assign(11, 4, 0x00520007); // Reverse: Ctrl+Shift+Alt+R

    const std::vector<ACCEL> common = BuildAcceleratorEntries(0);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(common[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(common[0].key, 0x4F);
    EXPECT_EQ(common[0].cmd, 32772);

    const std::vector<ACCEL> editor = BuildAcceleratorEntries(1);
    ASSERT_EQ(editor.size(), 3u);
    EXPECT_EQ(editor[0].cmd, 32772);
    EXPECT_EQ(editor[1].cmd, 32811);
    EXPECT_EQ(editor[1].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(editor[2].cmd, 32965);
    EXPECT_EQ(editor[2].fVirt, FVIRTKEY | FCONTROL | FSHIFT | FALT);

    HACCEL table = CreateAcceleratorTableForKind(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);
    DestroyAcceleratorTable(table);
}

TEST_F(ShortcutTest, MenuTextsShowTheKeysOneSubmenuLevelDeep)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 32772, "Open(&O)...\bCtrl+Q");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_STRING, 32771, "Create New(&N)...\bCtrl+N");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File(&F)");
    HMENU view = CreatePopupMenu();
    HMENU vertical = CreatePopupMenu();
    AppendMenu(vertical, MF_STRING, 32873, "Percent(&P)");
    HMENU deeper = CreatePopupMenu();
    AppendMenu(deeper, MF_STRING, 32869, "Decibel(&D)");
    AppendMenu(vertical, MF_POPUP, reinterpret_cast<UINT_PTR>(deeper), "Deeper");
    AppendMenu(view, MF_POPUP, reinterpret_cast<UINT_PTR>(vertical), "Vertical ruler\bstale");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "View(&V)");

    Assign(2, 1, 0x004F0002);  // Open: Ctrl+O
    Assign(3, 0, 0x00500001);  // Percent: Shift+P
    Assign(3, 1, 0x00440001);  // Decibel: Shift+D, but two levels down
    ApplyShortcutsToMenu(nullptr, bar);
    EXPECT_EQ(ItemText(file, 0), "Open(&O)...\bCtrl+O");
    EXPECT_EQ(ItemText(file, 2), "Create New(&N)...") << "a stale key text goes";
    EXPECT_EQ(GetMenuItemID(file, 1), 0u);
    EXPECT_EQ(ItemText(view, 0), "Vertical ruler");
    EXPECT_EQ(GetSubMenu(view, 0), vertical);
    EXPECT_EQ(ItemText(vertical, 0), "Percent(&P)\bShift+P");
    EXPECT_EQ(ItemText(deeper, 0), "Decibel(&D)");

    Assign(2, 1, 0);
    ApplyShortcutsToMenu(nullptr, bar);
    EXPECT_EQ(ItemText(file, 0), "Open(&O)...");
    DestroyMenu(bar);
}

TEST_F(ShortcutTest, TheWaveEditorTagAddsTheEditorKeys)
{
    Assign(9, 0, 0x005A0002); // Undo: Ctrl+Z
    HMENU bar = CreateMenu();
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 32801, "Undo(&U)");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "Edit(&E)");
    ApplyShortcutsToMenu("QRLCDWrite", bar);
    EXPECT_EQ(ItemText(edit, 0), "Undo(&U)");
    ApplyShortcutsToMenu("QRLWaveEdit", bar);
    EXPECT_EQ(ItemText(edit, 0), "Undo(&U)\bCtrl+Z");
    DestroyMenu(bar);
}

} // namespace
