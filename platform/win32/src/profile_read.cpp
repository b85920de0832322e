// Reading private profiles (INI files) with the results Windows gives.
#include "IniFile.h"
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/profile.h"

#include <cstring>

namespace {

// A NUL-separated list ended by an extra NUL. When it does not fit, the last
// string is cut and followed by two NULs, and the result is size - 2.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::string all;
    for (const std::string& item : items) {
        all += item;
        all += '\0';
    }
    if (all.size() < size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        if (all.empty() && size > 1)
            buffer[1] = '\0';
        return static_cast<DWORD>(all.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// One string; when it does not fit it is cut and the result is size - 1.
DWORD CopyString(std::string_view text, LPSTR buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    const std::size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

std::string_view Unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string_view WithoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Windows' integer reading: blanks, a sign, then "0x" and hex digits or decimal
// digits up to the first other character, in 32-bit arithmetic.
UINT ParseProfileInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    UINT base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    UINT value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        UINT digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<UINT>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<UINT>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<UINT>(c - 'A' + 10);
        else
            break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

winbase::IniDocument Load(LPCSTR file)
{
    winbase::IniDocument document;
    if (file == nullptr || !winbase::LoadIni(winbase::NativePath(file), document))
        return winbase::IniDocument::Parse({});
    return document;
}

} // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR file)
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::lock_guard lock(winbase::ProfileMutex());
    const winbase::IniDocument document = Load(file);
    if (section == nullptr)
        return CopyList(document.SectionNames(), buffer, size);
    if (key == nullptr)
        return CopyList(document.Keys(section), buffer, size);
    if (const auto value = document.Value(section, key)) {
        SetLastError(ERROR_SUCCESS);
        return CopyString(Unquoted(*value), buffer, size);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyString(WithoutTrailingBlanks(defaultValue ? defaultValue : ""), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file)
{
    if (section == nullptr || key == nullptr)
        return static_cast<UINT>(defaultValue);
    std::lock_guard lock(winbase::ProfileMutex());
    const auto value = Load(file).Value(section, key);
    if (!value || Unquoted(*value).empty())
        return static_cast<UINT>(defaultValue);
    return ParseProfileInt(Unquoted(*value));
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file)
{
    if (section == nullptr)
        return CopyList({}, buffer, size);
    std::lock_guard lock(winbase::ProfileMutex());
    const auto lines = Load(file).SectionLines(section);
    return CopyList(lines ? *lines : std::vector<std::string>{}, buffer, size);
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR file)
{
    std::lock_guard lock(winbase::ProfileMutex());
    return CopyList(Load(file).SectionNames(), buffer, size);
}
