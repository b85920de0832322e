#include "shellui/ShortcutFile.h"

#include "resource_shortcuts.h"
#include "shell/SettingsStore.h"
#include "win32/profile.h"
#include "winui/Resources.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kKeyListBytes = 4096;
constexpr DWORD kValueBytes = 32;

// Where a set of keys is read from: the user file through the settings store,
// the default file, or a file given by path.
struct Source {
    const char* path; // null for the store
    const char* storeFile;

    DWORD Read(const char* section, const char* key, char* buffer, DWORD size) const
    {
        if (path)
            return GetPrivateProfileStringA(section, key, "", buffer, size, path);
        return ReadStringSetting(section, key, "", buffer, size, storeFile, TRUE);
    }
};

// A key of the file names a command by four hex digits; 0 and junk name none.
bool ParseCommandKey(const char* key, unsigned& id)
{
    return std::sscanf(key, "%04x", &id) == 1 && id != 0;
}

// "%08x" or "%08x-%08x": the eight digits of the first value serve both, the
// second value is never used.
bool ParseValue(const char* text, ShortcutKeyValue& value)
{
    unsigned first = 0;
    if (std::sscanf(text, "%08x", &first) != 1)
        return false;
    value = first;
    return true;
}

// Calls f(position, value) for each key of the node's section that names one
// of the node's commands, in file order.
template <typename F>
void ForEachKey(const Source& source, int node, F&& f)
{
    std::string section;
    GetShortcutSectionName(node, section);
    std::vector<char> keys(kKeyListBytes);
    const DWORD length = source.Read(section.c_str(), nullptr, keys.data(), kKeyListBytes);
    for (DWORD at = 0; at < length && keys[at];) {
        const char* key = keys.data() + at;
        at += static_cast<DWORD>(std::strlen(key)) + 1;
        unsigned id;
        if (!ParseCommandKey(key, id))
            continue;
        const int position = FindShortcutCommand(node, id);
        if (position < 0)
            continue;
        char value[kValueBytes];
        source.Read(section.c_str(), key, value, kValueBytes);
        ShortcutKeyValue parsed;
        if (ParseValue(value, parsed))
            f(position, parsed);
    }
}

void LoadFrom(const Source& source, ShortcutValueSet& values)
{
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        std::vector<ShortcutKeyValue>& row = values.values[node];
        row.resize(static_cast<std::size_t>(ShortcutGroupOfNode(node).count), 0);
        ForEachKey(source, node, [&](int position, ShortcutKeyValue value) { row[position] = value; });
    }
}

const Source kUserFile{nullptr, kUserShortcutFileName};

} // namespace

void GetShortcutNodeTitle(int node, std::string& text)
{
    const ShortcutGroup& group = ShortcutGroupOfNode(node);
    text = group.kind < 0 ? group.name : std::string(ShortcutKindName(group.kind)) + "-" + group.name;
}

void GetShortcutSectionName(int node, std::string& text)
{
    GetShortcutNodeTitle(node, text);
    text += "-" + winui::LoadResourceString(IDS_SHORTCUT_WORD);
}

void LoadShortcutValueSet(ShortcutValueSet& values, const char* path)
{
    LoadFrom(Source{path, kUserShortcutFileName}, values);
}

void LoadDefaultShortcutValueSet(ShortcutValueSet& values)
{
    LoadFrom(Source{nullptr, kDefaultShortcutFileName}, values);
}

void SaveShortcutValueSet(const ShortcutValueSet& values)
{
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        std::string section;
        GetShortcutSectionName(node, section);
        WriteStringSetting(section.c_str(), nullptr, nullptr, kUserShortcutFileName, TRUE);
        const ShortcutGroup& group = ShortcutGroupOfNode(node);
        const std::vector<ShortcutKeyValue>& row = values.values[node];
        for (int i = 0; i < group.count && i < static_cast<int>(row.size()); ++i) {
            if (!row[i])
                continue;
            char key[8], value[12];
            std::snprintf(key, sizeof key, "%04x", group.commands[i].id);
            std::snprintf(value, sizeof value, "%08x", row[i]);
            WriteStringSetting(section.c_str(), key, value, kUserShortcutFileName, TRUE);
        }
    }
}

ShortcutKeyValue FindShortcutForCommand(unsigned commandId)
{
    char key[8];
    std::snprintf(key, sizeof key, "%04x", commandId & 0xffff);
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        std::string section;
        GetShortcutSectionName(node, section);
        char value[16];
        if (kUserFile.Read(section.c_str(), key, value, sizeof value) == 0)
            continue;
        ShortcutKeyValue parsed = 0;
        ParseValue(value, parsed);
        return parsed;
    }
    return 0;
}

std::vector<ShortcutAssignment> ReadShortcutsOfKind(int kind)
{
    std::vector<ShortcutAssignment> found;
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        const ShortcutGroup& group = ShortcutGroupOfNode(node);
        if (node != kind && group.kind != kind)
            continue;
        std::vector<ShortcutKeyValue> row(static_cast<std::size_t>(group.count), 0);
        ForEachKey(kUserFile, node, [&](int position, ShortcutKeyValue value) { row[position] = value; });
        for (int i = 0; i < group.count; ++i) {
            if (row[i])
                found.push_back({group.commands[i].id, row[i]});
        }
    }
    return found;
}
