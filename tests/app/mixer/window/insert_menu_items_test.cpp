// What the insert-slot popup offers from a plug-in list.
#include "mixerwindow/InsertMenuItems.h"

#include <gtest/gtest.h>

namespace {

PluginListEntry Effect(const std::string& name, const std::string& group)
{
    PluginListEntry e;
    e.name = name;
    e.path = "/usr/lib/vst/" + name + ".so";
    e.group = group;
    e.kind = 0;
    return e;
}

std::vector<std::string> Paths(const std::vector<InsertMenuItem>& items)
{
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.path + "=" + std::to_string(item.command) + (item.current ? "*" : ""));
    return out;
}

TEST(InsertMenuItems, AnEmptyListOffersNoneMarkedForAnEmptySlot)
{
    EXPECT_EQ(Paths(BuildInsertMenuItems({}, {})), (std::vector<std::string>{"None=38000*"}));
}

TEST(InsertMenuItems, CategoriesStayTogetherInListOrderAndOnlyUsableEffectsAreOffered)
{
    std::deque<PluginListEntry> list;
    list.push_back(Effect("Comp", "Dynamics"));
    list.push_back(Effect("Plate", "Reverb"));
    list.push_back(Effect("Loose", ""));
    list.push_back(Effect("Gate", "Dynamics"));
    PluginListEntry synth = Effect("Synth", "Dynamics");
    synth.kind = 1;
    list.push_back(synth);
    PluginListEntry offline = Effect("Offline", "Dynamics");
    offline.vstCategory = 9;
    list.push_back(offline);
    PluginListEntry off = Effect("Off", "Dynamics");
    off.active = 0;
    list.push_back(off);
    PluginListEntry failed = Effect("Failed", "Dynamics");
    failed.loadFailed = 1;
    list.push_back(failed);
    PluginListEntry bridged = Effect("Old", "Reverb");
    bridged.bridged32 = 1;
    bridged.isVst3 = 1;
    list.push_back(bridged);
    PluginListEntry three = Effect("New", "");
    three.isVst3 = 1;
    list.push_back(three);
    PluginListEntry shell = Effect("Shell", "Reverb");
    shell.shellName = "Shell Room";
    shell.shellId = 7;
    list.push_back(shell);

    InsertSlotIdentity slot{list[10].path, "Shell", 7};
    EXPECT_EQ(Paths(BuildInsertMenuItems(list, slot)),
              (std::vector<std::string>{"Dynamics\\Comp=38001", "Dynamics\\Gate=38004", "Reverb\\Plate=38002",
                                        "Reverb\\Old (32)=38009", "Reverb\\Shell Room=38011*", "VSTFX\\Loose=38003",
                                        "VSTFX\\New (3.x)=38010", "None=38000"}));
}

TEST(InsertMenuItems, OnlyTheFirst4999EntriesAreOffered)
{
    std::deque<PluginListEntry> list(5001, Effect("X", ""));
    const std::vector<InsertMenuItem> items = BuildInsertMenuItems(list, {});
    ASSERT_EQ(items.size(), 5000u);
    EXPECT_EQ(items[4998].command, 42999u);
}

} // namespace
