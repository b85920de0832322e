#include "shell/FolderTree.h"

#include "win32/errors.h"
#include "win32/files.h"

#include <string>
#include <vector>

BOOL CreateFolderTree(LPCSTR path, SECURITY_ATTRIBUTES* security, DWORD* error)
{
    DWORD ignored = 0;
    DWORD& result = error ? *error : ignored;
    result = ERROR_SUCCESS;
    std::string working = path ? path : "";
    if (working.empty() || working.back() != '/')
        working += '/';
    if (working.find_first_not_of('/') == std::string::npos) {
        result = ERROR_ALREADY_EXISTS;
        return FALSE;
    }
    // Climb until a folder can be made or is found, remembering the missing ones.
    std::vector<std::string> missing;
    for (;;) {
        if (CreateDirectoryA(working.c_str(), security))
            break;
        result = GetLastError();
        if (result == ERROR_ALREADY_EXISTS) {
            if (missing.empty())
                return TRUE;
            break; // an existing parent: the stacked children still have to be made
        }
        if (result != ERROR_PATH_NOT_FOUND)
            return FALSE;
        const std::size_t slash = working.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            return FALSE;
        if (slash + 1 < working.size())
            missing.push_back(working.substr(slash + 1));
        working.resize(slash);
    }
    result = ERROR_SUCCESS;
    while (!missing.empty()) {
        if (working.back() != '/')
            working += '/';
        working += missing.back();
        missing.pop_back();
        if (!CreateDirectoryA(working.c_str(), security)) {
            result = GetLastError();
            return FALSE;
        }
    }
    return TRUE;
}
