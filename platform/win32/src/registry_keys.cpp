// Creating, opening, deleting and listing registry keys.
#include "RegistryStore.h"

#include <cstring>

using namespace winbase;
using namespace winbase::registry;

namespace {

LSTATUS CopyName(const std::string& name, LPSTR buffer, LPDWORD size)
{
    if (buffer == nullptr || size == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (name.size() >= *size)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, SECURITY_ATTRIBUTES*, PHKEY result,
                        LPDWORD disposition)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string base;
    std::string path;
    LSTATUS status = PathOfKey(key, base);
    if (status == ERROR_SUCCESS)
        status = JoinSubKey(base, subKey, path);
    if (status != ERROR_SUCCESS)
        return status;
    bool existed = false;
    status = EditStore([&](IniDocument& document, bool& changed) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, base); alive != ERROR_SUCCESS)
            return alive;
        existed = IsRootPath(path) || KeyExists(document, path);
        changed = AddKey(document, path);
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS)
        return status;
    *result = OpenKeyHandle(path);
    if (*result == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::string base;
    std::string path;
    LSTATUS status = PathOfKey(key, base);
    if (status == ERROR_SUCCESS)
        status = JoinSubKey(base, subKey, path);
    if (status != ERROR_SUCCESS)
        return status;
    status = ReadStore([&](const IniDocument& document) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, base); alive != ERROR_SUCCESS)
            return alive;
        return IsRootPath(path) || KeyExists(document, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    if (status != ERROR_SUCCESS)
        return status;
    *result = OpenKeyHandle(path);
    return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    return CloseKeyHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    if (subKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::string base;
    std::string path;
    LSTATUS status = PathOfKey(key, base);
    if (status == ERROR_SUCCESS)
        status = JoinSubKey(base, subKey, path);
    if (status != ERROR_SUCCESS)
        return status;
    if (IsRootPath(path))
        return ERROR_ACCESS_DENIED;
    return EditStore([&](IniDocument& document, bool& changed) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, base); alive != ERROR_SUCCESS)
            return alive;
        if (!KeyExists(document, path))
            return ERROR_FILE_NOT_FOUND;
        if (!SubKeyNames(document, path).empty())
            return ERROR_ACCESS_DENIED;
        changed = document.RemoveSection(EncodeKeyPath(path));
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass,
                      LPDWORD classSize, FILETIME* lastWrite)
{
    std::string path;
    if (const LSTATUS status = PathOfKey(key, path); status != ERROR_SUCCESS)
        return status;
    return ReadStore([&](const IniDocument& document) -> LSTATUS {
        if (const LSTATUS alive = CheckKeyAlive(document, path); alive != ERROR_SUCCESS)
            return alive;
        const std::vector<std::string> names = SubKeyNames(document, path);
        if (index >= names.size())
            return ERROR_NO_MORE_ITEMS;
        if (const LSTATUS copied = CopyName(names[index], name, nameSize); copied != ERROR_SUCCESS)
            return copied;
        if (keyClass && classSize && *classSize > 0) {
            keyClass[0] = '\0';
            *classSize = 0;
        }
        if (lastWrite)
            *lastWrite = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}
