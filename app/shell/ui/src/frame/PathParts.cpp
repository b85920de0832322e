#include "shellui/PathParts.h"

#include "resource_frame.h"
#include "winui/afxwin.h"

#include <cstring>

namespace {

// A lead byte of the double-byte code page the Japanese interface uses.
bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

PathParts SplitPathParts(const char* path)
{
    PathParts parts;
    if (!path)
        return parts;
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && !IsLeadByte(static_cast<unsigned char>(rest[0]))) {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    // Character starts, walking forward so that trail bytes are skipped.
    std::size_t lastDot = std::string::npos, lastSep = std::string::npos;
    for (std::size_t i = 0; i < rest.size();) {
        const unsigned char c = static_cast<unsigned char>(rest[i]);
        if (IsLeadByte(c) && i + 1 < rest.size()) {
            i += 2;
            continue;
        }
        if (IsSeparator(rest[i]))
            lastSep = i;
        else if (rest[i] == '.')
            lastDot = i;
        ++i;
    }
    if (lastDot != std::string::npos && (lastSep == std::string::npos || lastDot > lastSep)) {
        parts.extension = rest.substr(lastDot);
        rest.erase(lastDot);
    }
    if (lastSep != std::string::npos) {
        parts.folder = rest.substr(0, lastSep + 1);
        parts.name = rest.substr(lastSep + 1);
    } else {
        parts.name = rest;
    }
    return parts;
}

BOOL CheckPathLimits(const char* path, BOOL showMessages)
{
    UINT refusal = 0;
    if (std::strlen(path ? path : "") >= 260) {
        refusal = IDS_PATH_TOO_LONG;
    } else {
        const PathParts parts = SplitPathParts(path);
        if (parts.folder.size() >= 256)
            refusal = IDS_FOLDER_NAME_TOO_LONG;
        else if (parts.name.size() >= 256)
            refusal = IDS_FILE_NAME_TOO_LONG;
        else if (parts.extension.size() >= 256)
            refusal = IDS_EXTENSION_TOO_LONG;
    }
    if (refusal == 0)
        return TRUE;
    if (showMessages) {
        CString message;
        message.LoadString(refusal);
        AfxMessageBox(message.GetString(), MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}
