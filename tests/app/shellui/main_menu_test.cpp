// The main frame's menu 128, its default keys (accelerator 128) and the
// prompts of its commands, in English and Japanese.
#include "resource_mainframe.h"
#include "winui/Resources.h"
#include "winui/WinUser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct Item {
    UINT id;
    std::string text;
    bool operator==(const Item&) const = default;
};

// Every command item of the menu, depth first, in menu order.
void Collect(HMENU menu, std::vector<Item>& items)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            Collect(sub, items);
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        if (id == 0)
            continue;
        char text[324] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back({id, text});
    }
}

std::vector<Item> LoadMainMenu()
{
    std::vector<Item> items;
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    if (menu) {
        Collect(menu, items);
        DestroyMenu(menu);
    }
    return items;
}

const std::vector<Item> kEnglishMenu = {
    {32771, "Create New(&N)..."},
    {32772, "Open(&O)..."},
    {32773, "Save(&S)"},
    {32774, "Save As(&A)..."},
    {32775, "Save Selection As(&E)..."},
    {32777, "Save Split At Region(&D)..."},
    {32776, "Close(&C)"},
    {32781, "Import MIDI File(&L)..."},
    {57616, "Recent Files"},
    {57665, "Quit(&X)"},
    {32873, "Percent(&P)"},
    {32869, "Decibel(&D)"},
    {32874, "Time(&T)"},
    {32871, "Sample(&S)"},
    {32870, "Beat(&B)"},
    {32875, "Beat Settings(&W)..."},
    {32872, "Display All(&A)"},
    {32881, "Display Position Information(&B)"},
    {32886, "Zoom in(&U)"},
    {32887, "Zoom out(&N)"},
    {32896, "Zoom in(&U)"},
    {32897, "Zoom out(&N)"},
    {32899, "Volume(&V)"},
    {32900, "Pan(&P)"},
    {32888, "Zoom in Selection(&I)"},
    {32889, "Zoom out Selection(&O)"},
    {32890, "Cancel Zoom(&L)"},
    {32891, "Edit(&T)"},
    {32892, "Magnifying(&H)"},
    {32894, "Hand(&D)"},
    {32895, "Pen(&C)"},
    {32898, "Inputs Automation Envelope(&I)"},
    {32901, "Main Tool(&M)"},
    {32902, "Edit Tool(&E)"},
    {32903, "Playback Tool(&P)"},
    {32904, "Process Tool(&R)"},
    {32905, "Marker Tool(&M)"},
    {33099, "Mixer(&M)"},
    {33104, "Media Browser(&E)"},
    {33094, "Auto Start/Stop Recording(&M)..."},
    {32786, "Playlist(&L)"},
    {32787, "Import from CD(&R)..."},
    {32788, "Import from iPod(&I)..."},
    {32852, "Batch Process(&B)..."},
    {32911, "Spectrum Analyzer(&F)..."},
    {32906, "Transport Panel(&P)"},
    {33001, "Audio Device Settings(&U)..."},
    {33002, "Audio Device Information(&I)..."},
    {33003, "Color Settings(&C)..."},
    {33095, "Shortcut Settings(&C)..."},
    {33006, "Options(&O)..."},
    {33007, "VST Plugins(&V)..."},
    {57650, "Cascade(&C)"},
    {57651, "Tile Vertically(&V)"},
    {57652, "Tile Horizontally(&H)"},
    {33021, "Close All(&A)"},
    {33032, "Update(&U)..."},
    {33041, "Performance Monitor(&P)"},
    {33042, "Memory Monitor(&M)..."},
    {57666, "Launch Manual(&H)"},
    {57664, "About Quor len!(&V)..."},
};

std::vector<UINT> Ids(const std::vector<Item>& items)
{
    std::vector<UINT> ids;
    for (const Item& item : items)
        ids.push_back(item.id);
    return ids;
}

class MainMenuTest : public ::testing::Test {
protected:
    void TearDown() override { SetThreadUILanguage(0); }
};

TEST_F(MainMenuTest, MenuCarriesTheCommandTableInOrder)
{
    SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(LoadMainMenu(), kEnglishMenu);

    // The same commands in the same order under the Japanese interface,
    // with texts of their own that keep the mnemonics.
    SetThreadUILanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    const std::vector<Item> japanese = LoadMainMenu();
    EXPECT_EQ(Ids(japanese), Ids(kEnglishMenu));
    ASSERT_FALSE(japanese.empty());
    EXPECT_EQ(japanese.front().text, "新規作成(&N)...");
}

TEST_F(MainMenuTest, TheWindowMenuHoldsTheArrangeCommands)
{
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    // The frame finds the popup for its window list by these ids.
    int found = -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (HMENU sub = GetSubMenu(menu, i); sub && GetMenuItemID(sub, 0) == 57650)
            found = i;
    EXPECT_EQ(found, 5);
    char title[64] = {};
    GetMenuString(menu, static_cast<UINT>(found), title, sizeof title, MF_BYPOSITION);
    EXPECT_STREQ(title, "Window(&W)");
    DestroyMenu(menu);
}

TEST_F(MainMenuTest, AcceleratorsMapTheDefaultKeys)
{
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    const int count = CopyAcceleratorTable(table, nullptr, 0);
    std::vector<ACCEL> entries(static_cast<size_t>(count));
    CopyAcceleratorTable(table, entries.data(), count);
    DestroyAcceleratorTable(table);

    using Key = std::tuple<BYTE, WORD, WORD>; // flags, key, command
    std::set<Key> keys;
    for (const ACCEL& a : entries)
        keys.insert({a.fVirt, a.key, a.cmd});
    const BYTE ctrl = FVIRTKEY | FCONTROL;
    const std::set<Key> expected = {
        {ctrl, 'A', 32821},          {ctrl, 'C', 32813},          {ctrl, 'D', 32881},
        {ctrl, 'E', 32891},          {ctrl, 'F', 32822},          {ctrl, 'G', 32815},
        {ctrl, 'L', 32781},          {ctrl, 'M', 32892},          {ctrl, 'N', 32771},
        {ctrl, 'O', 32772},          {FVIRTKEY, 'P', 32940},      {ctrl, 'S', 32773},
        {ctrl, 'T', 32812},          {ctrl, 'V', 32814},          {FVIRTKEY, VK_ADD, 32886},
        {FVIRTKEY, VK_DELETE, 32816}, {FVIRTKEY, VK_END, 33101},   {FVIRTKEY, VK_ESCAPE, 32823},
        {FVIRTKEY | FSHIFT, VK_F1, 57669}, {FVIRTKEY, VK_F5, 32842}, {FVIRTKEY, VK_F6, 32843},
        {FVIRTKEY, VK_F7, 32844},    {FVIRTKEY, VK_F8, 32845},    {FVIRTKEY, VK_SUBTRACT, 32887},
        {ctrl, 'W', 32776},          {ctrl, 'X', 32811},          {ctrl, 'Y', 32802},
        {ctrl, 'Z', 32801},
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(entries.size(), expected.size());
}

TEST_F(MainMenuTest, EveryCommandHasAPromptAndATipInBothLanguages)
{
    std::vector<UINT> ids = Ids(kEnglishMenu);
    // Commands that only the tool bars and keys reach.
    for (UINT id : {32803u, 32841u, 32842u, 32843u, 32844u, 32845u, 32846u, 32847u, 32876u, 32931u, 32932u, 32933u,
                    32934u, 32935u, 32936u, 32937u, 32938u, 32939u, 32940u, 32961u, 32962u, 32963u, 32964u, 32966u,
                    33091u, 33092u, 33093u, 33101u, 33102u, 33103u, 32801u, 32802u, 32811u, 32812u, 32813u, 32814u,
                    32815u, 32816u, 32821u, 32822u, 32823u, 32831u, 32832u, 57669u})
        ids.push_back(id);
    for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}) {
        SetThreadUILanguage(language);
        for (UINT id : ids) {
            const std::string prompt = winui::LoadResourceString(id);
            EXPECT_FALSE(prompt.empty()) << id << " in " << language;
            // The recent-file item has no tool tip, like the list it stands for.
            if (id != 57616) {
                const size_t tip = prompt.find('\n');
                ASSERT_NE(tip, std::string::npos) << id << " in " << language;
                EXPECT_LT(tip + 1, prompt.size()) << id << " in " << language;
            }
        }
        // The status strings: the panes are blanks.
        for (UINT id = 20001; id <= 20005; ++id)
            EXPECT_EQ(winui::LoadResourceString(id), " ");
    }
    SetThreadUILanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    EXPECT_EQ(winui::LoadResourceString(20401), "Processing...");
    EXPECT_EQ(winui::LoadResourceString(20532), "Remaining recordable time : %d hr %02d min %02d sec");
    EXPECT_EQ(winui::LoadResourceString(20533), "Remaining recordable time : unknown");
}

} // namespace
