#include "pluginhost/EffectsMenu.h"

#include "pluginhost/PluginHost.h"

#include <map>
#include <strings.h>

namespace {

bool Listed(const PluginListEntry& entry)
{
    return entry.kind == 0 && !entry.name.empty() && entry.name.find("Meter") == std::string::npos &&
           entry.active == 1 && entry.loadFailed == 0;
}

std::string ItemText(const PluginListEntry& entry, bool inGroup)
{
    std::string text = inGroup && !entry.shellName.empty() ? entry.shellName : entry.name;
    if (entry.bridged32)
        text += " (32)";
    else if (entry.isVst3)
        text += " (3.x)";
    return text;
}

void InsertSorted(CMenu& menu, UINT flags, UINT_PTR id, const std::string& text)
{
    menu.InsertMenu(SortedPosition(menu, text.c_str()), MF_BYPOSITION | flags, id, text.c_str());
}

} // namespace

UINT SortedPosition(CMenu& menu, const char* text)
{
    const int count = menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        std::string existing;
        menu.GetMenuString(static_cast<UINT>(i), existing, MF_BYPOSITION);
        if (strcasecmp(existing.c_str(), text) > 0)
            return static_cast<UINT>(i);
    }
    return static_cast<UINT>(count);
}

CVSTFXMenu::~CVSTFXMenu()
{
    for (auto& sub : subMenus_)
        sub.reset();
}

BOOL CVSTFXMenu::Build()
{
    if (!GetSafeHmenu() && !CreatePopupMenu())
        return FALSE;
    Fill();
    return TRUE;
}

void CVSTFXMenu::Rebuild()
{
    if (!GetSafeHmenu()) {
        Build();
        return;
    }
    for (int i = GetMenuItemCount() - 1; i >= 0; --i)
        RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
    for (auto& sub : subMenus_)
        sub.reset();
    Fill();
}

CMenu* CVSTFXMenu::NewSubMenu()
{
    if (subMenuCount_ >= static_cast<int>(subMenus_.size()))
        return nullptr;
    auto menu = std::make_unique<CMenu>();
    if (!menu->CreatePopupMenu())
        return nullptr;
    subMenus_[static_cast<std::size_t>(subMenuCount_++)] = std::move(menu);
    return subMenus_[static_cast<std::size_t>(subMenuCount_ - 1)].get();
}

void CVSTFXMenu::Fill()
{
    subMenuCount_ = 0;
    std::map<std::string, CMenu*> groups;
    PluginListEntry entry;
    for (int i = 0; i <= kLastEffectIndex && GetPluginListEntry(i, &entry); ++i) {
        if (!Listed(entry))
            continue;
        const UINT_PTR id = kFirstEffectCommand + static_cast<UINT>(i);
        if (entry.group.empty()) {
            InsertSorted(*this, MF_STRING, id, ItemText(entry, false));
            continue;
        }
        if (groups.count(entry.group))
            continue;
        // Past 256 groups the rest stay out of the menu.
        CMenu* sub = NewSubMenu();
        if (!sub)
            continue;
        sub->AppendMenu(MF_STRING, id, ItemText(entry, true).c_str());
        // Later members are collected now, within the same id range.
        PluginListEntry member;
        for (int j = i + 1; j <= kLastEffectIndex && GetPluginListEntry(j, &member); ++j)
            if (Listed(member) && member.group == entry.group)
                InsertSorted(*sub, MF_STRING, kFirstEffectCommand + static_cast<UINT>(j), ItemText(member, true));
        groups[entry.group] = sub;
        InsertSorted(*this, MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()), entry.group);
    }
}
