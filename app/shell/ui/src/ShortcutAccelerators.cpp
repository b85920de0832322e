#include "shellui/ShortcutAccelerators.h"

#include "shellui/ShortcutFile.h"
#include "winui/WinUser.h"
#include "winui/WinUserConst.h"

#include <cstring>

namespace {

// Item texts are read through a buffer of this size.
constexpr int kItemTextBytes = 323;
constexpr char kKeyTextSeparator = '\b';

void AppendKeyName(unsigned virtualKey, bool bareCharacter, std::string& text)
{
    const char* name = virtualKey ? ShortcutKeyName(virtualKey) : nullptr;
    if (!name)
        return;
    if (bareCharacter && std::strlen(name) == 3 && name[0] == '\'' && name[2] == '\'')
        text += name[1];
    else
        text += name;
}

int KindOfClassTag(const char* classTag)
{
    const int kind = GetShortcutKindOfClassTag(classTag);
    return kind < 0 ? 0 : kind;
}

const ACCEL* FindEntry(const std::vector<ACCEL>& entries, UINT id)
{
    for (const ACCEL& entry : entries) {
        if (entry.cmd == id)
            return &entry;
    }
    return nullptr;
}

void RewriteItem(HMENU menu, int position, const std::vector<ACCEL>& entries)
{
    char buffer[kItemTextBytes] = {};
    GetMenuString(menu, static_cast<UINT>(position), buffer, kItemTextBytes, MF_BYPOSITION);
    std::string text(buffer, ::strnlen(buffer, sizeof buffer));
    text = text.substr(0, text.find(kKeyTextSeparator));
    const UINT id = GetMenuItemID(menu, position);
    if (const ACCEL* entry = FindEntry(entries, id)) {
        std::string key;
        FormatMenuShortcutText(entry->fVirt, entry->key, key);
        text += kKeyTextSeparator + key;
    }
    ModifyMenu(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, id, text.c_str());
}

void RewriteSubmenuItem(HMENU menu, int position, HMENU submenu, const std::vector<ACCEL>& entries)
{
    const int count = GetMenuItemCount(submenu);
    for (int i = 0; i < count; ++i) {
        if (GetSubMenu(submenu, i) || GetMenuItemID(submenu, i) == 0)
            continue;
        RewriteItem(submenu, i, entries);
    }
    char buffer[kItemTextBytes] = {};
    GetMenuString(menu, static_cast<UINT>(position), buffer, kItemTextBytes, MF_BYPOSITION);
    std::string text(buffer, ::strnlen(buffer, sizeof buffer));
    text = text.substr(0, text.find(kKeyTextSeparator));
    ModifyMenu(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
               text.c_str());
}

} // namespace

void FormatShortcutText(unsigned virtualKey, unsigned modifiers, std::string& text)
{
    text.clear();
    if (modifiers & kShortcutAlt)
        text += "Alt+";
    if (modifiers & kShortcutCtrl)
        text += "Ctrl+";
    if (modifiers & kShortcutShift)
        text += "Shift+";
    AppendKeyName(virtualKey, false, text);
}

void FormatMenuShortcutText(unsigned acceleratorFlags, unsigned virtualKey, std::string& text)
{
    text.clear();
    if (acceleratorFlags & FALT)
        text += "Alt+";
    if (acceleratorFlags & FCONTROL)
        text += "Ctrl+";
    if (acceleratorFlags & FSHIFT)
        text += "Shift+";
    AppendKeyName(virtualKey, true, text);
}

std::vector<ACCEL> BuildAcceleratorEntries(int kind)
{
    std::vector<ShortcutAssignment> assigned = ReadShortcutsOfKind(0);
    if (kind >= 1) {
        const std::vector<ShortcutAssignment> own = ReadShortcutsOfKind(kind);
        assigned.insert(assigned.end(), own.begin(), own.end());
    }
    std::vector<ACCEL> entries;
    entries.reserve(assigned.size());
    for (const ShortcutAssignment& a : assigned) {
        // Shift, Ctrl and Alt (1, 2, 4) become FSHIFT, FCONTROL and FALT.
        const BYTE flags = static_cast<BYTE>((ShortcutModifiers(a.value) & 7) * 4 + FVIRTKEY);
        entries.push_back({flags, static_cast<WORD>(ShortcutVirtualKey(a.value)), static_cast<WORD>(a.commandId)});
    }
    return entries;
}

HACCEL CreateAcceleratorTableForKind(int kind)
{
    std::vector<ACCEL> entries = BuildAcceleratorEntries(kind);
    if (entries.empty())
        return nullptr;
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

HACCEL BuildAcceleratorTableFor(HWND window)
{
    char className[64] = {};
    if (window)
        GetClassName(window, className, sizeof className);
    return CreateAcceleratorTableForKind(KindOfClassTag(window ? className : nullptr));
}

void ApplyShortcutsToMenu(const char* classTag, HMENU menu)
{
    if (!menu)
        return;
    const std::vector<ACCEL> entries = BuildAcceleratorEntries(KindOfClassTag(classTag));
    const int positions = GetMenuItemCount(menu);
    for (int p = 0; p < positions; ++p) {
        HMENU dropDown = GetSubMenu(menu, p);
        if (!dropDown)
            continue;
        const int count = GetMenuItemCount(dropDown);
        for (int i = 0; i < count; ++i) {
            if (HMENU submenu = GetSubMenu(dropDown, i))
                RewriteSubmenuItem(dropDown, i, submenu, entries);
            else if (GetMenuItemID(dropDown, i) != 0)
                RewriteItem(dropDown, i, entries);
        }
    }
}
