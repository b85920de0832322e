#include "shellui/ShortcutExport.h"

#include "shellui/ShortcutFile.h"

#include "win32/files.h"
#include "win32/profile.h"

#include <cstdio>
#include <string>

bool ExportShortcutValueSet(const ShortcutValueSet& values, const char* path)
{
    if (!path)
        return false;
    // Start from an empty file: it holds exactly the set, and exists even
    // when no key is assigned.
    const HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || !CloseHandle(file))
        return false;
    for (int node = 0; node < kShortcutNodeCount; ++node) {
        const ShortcutGroup& group = ShortcutGroupOfNode(node);
        const std::vector<ShortcutKeyValue>& row = values.values[node];
        std::string section;
        GetShortcutSectionName(node, section);
        for (int i = 0; i < group.count && i < static_cast<int>(row.size()); ++i) {
            if (!row[i])
                continue;
            char key[8], value[12];
            std::snprintf(key, sizeof key, "%04x", group.commands[i].id);
            std::snprintf(value, sizeof value, "%08x", row[i]);
            if (!WritePrivateProfileStringA(section.c_str(), key, value, path))
                return false;
        }
    }
    return true;
}
