// Writing private profiles: edits keep every other line of the file as it was.
#include "IniFile.h"
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/profile.h"

namespace {

BOOL Invalid()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

} // namespace

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    if (section == nullptr)
        return key == nullptr && value == nullptr ? TRUE : Invalid(); // a flush: nothing is cached
    if (file == nullptr)
        return Invalid();
    const std::string path = winbase::NativePath(file);
    std::lock_guard lock(winbase::ProfileMutex());
    winbase::IniDocument document;
    if (!winbase::LoadIni(path, document))
        return FALSE;
    bool changed;
    if (key == nullptr)
        changed = document.RemoveSection(section);
    else if (value == nullptr)
        changed = document.RemoveKey(section, key);
    else
        changed = document.Set(section, key, value);
    if (changed && !winbase::SaveIni(path, document))
        return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR keysAndValues, LPCSTR file)
{
    if (section == nullptr || file == nullptr)
        return Invalid();
    const std::string path = winbase::NativePath(file);
    std::lock_guard lock(winbase::ProfileMutex());
    winbase::IniDocument document;
    if (!winbase::LoadIni(path, document))
        return FALSE;
    if (keysAndValues == nullptr) {
        if (document.RemoveSection(section) && !winbase::SaveIni(path, document))
            return FALSE;
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    std::vector<std::string> lines;
    for (LPCSTR item = keysAndValues; *item != '\0'; item += lines.back().size() + 1)
        lines.emplace_back(item);
    document.ReplaceSection(section, lines);
    if (!winbase::SaveIni(path, document))
        return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
