// The Effects menu built from the list: who is left out, texts, groups,
// sorting and the command-id range.
#include "HostFixture.h"

#include "pluginhost/EffectsMenu.h"

namespace {

class EffectsMenuTest : public HostTest {
protected:
    PluginListEntry& Effect(const std::string& name, const std::string& group = "")
    {
        PluginListEntry& entry = AddEntry(name, "/p/" + name);
        entry.group = group;
        return entry;
    }
    static std::vector<std::string> Texts(CMenu& menu)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            std::string text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            texts.push_back(text);
        }
        return texts;
    }
};

} // namespace

TEST_F(EffectsMenuTest, EffectsAreSortedWithoutCaseAmongTheirGroupsAndOthersLeftOut)
{
    Effect("zeta");                                   // 0
    Effect("Alpha");                                  // 1
    Effect("Comp B", "Dynamics");                     // 2
    Effect("Instrument").kind = 1;                    // 3
    Effect("Unknown").kind = -1;                      // 4
    Effect("Disabled").active = 0;                    // 5
    Effect("Failed").loadFailed = 1;                  // 6
    Effect("Level Meter");                            // 7
    Effect("Meterbridge");                            // 8
    Effect("VU meter");                               // 9
    Effect("comp a", "Dynamics");                     // 10
    Effect("Old").bridged32 = 1;                      // 11
    Effect("New").isVst3 = 1;                         // 12
    PluginListEntry& both = Effect("Both");           // 13
    both.bridged32 = both.isVst3 = 1;
    PluginListEntry& shell = Effect("Maker Sub", "Dynamics"); // 14
    shell.shellName = "Sub";
    CVSTFXMenu menu;
    ASSERT_TRUE(menu.Build());
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Alpha", "Both (32)", "Dynamics", "New (3.x)", "Old (32)",
                                                     "VU meter", "zeta"}));
    EXPECT_EQ(menu.GetMenuItemID(0), 38001u);
    EXPECT_EQ(menu.GetMenuItemID(6), 38000u);
    CMenu* dynamics = menu.GetSubMenu(2);
    ASSERT_NE(dynamics, nullptr);
    EXPECT_EQ(Texts(*dynamics), (std::vector<std::string>{"comp a", "Comp B", "Sub"}));
    EXPECT_EQ(dynamics->GetMenuItemID(0), 38010u);
    EXPECT_EQ(dynamics->GetMenuItemID(1), 38002u);
    EXPECT_EQ(dynamics->GetMenuItemID(2), 38014u);
    EXPECT_EQ(menu.SubMenuCount(), 1);

    // A rebuild follows the list; ids stay the list's indices.
    host->PluginList().pop_front();
    menu.Rebuild();
    EXPECT_EQ(Texts(menu).back(), "VU meter");
    EXPECT_EQ(menu.GetMenuItemID(0), 38000u);
}

TEST_F(EffectsMenuTest, NoItemGetsAnIdPastTheRange)
{
    // Instruments fill the first indices without items of their own.
    for (int i = 0; i < 4990; ++i)
        Effect("I" + std::to_string(i)).kind = 1;
    for (int i = 4990; i < 5010; ++i)
        Effect("E" + std::to_string(i), "Late");
    Effect("Top");
    CVSTFXMenu menu;
    ASSERT_TRUE(menu.Build());
    ASSERT_EQ(menu.GetMenuItemCount(), 1) << "the entry at 5010 has no id";
    CMenu* late = menu.GetSubMenu(0);
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(late->GetMenuItemCount(), 9) << "members 4990-4998";
    for (int i = 0; i < late->GetMenuItemCount(); ++i)
        EXPECT_LE(late->GetMenuItemID(i), 42998u);
}
