#include "document/WorkFileNames.h"

#include "shell/TextBytes.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

#include <dirent.h>

#include <bitset>
#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kLastWorkNumber = 9998;
constexpr DWORD kNoNumber = 0xFFFFFFFF;

bool CopyOut(const std::string& path, LPSTR out)
{
    if (path.size() >= MAX_PATH) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

// "QR_nnnn" alone or followed by '.' and any extension.
bool StemNumber(const char* name, DWORD* number)
{
    if (std::strncmp(name, "QR_", 3) != 0)
        return false;
    DWORD value = 0;
    for (int i = 3; i < 7; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        value = value * 10 + static_cast<DWORD>(name[i] - '0');
    }
    if (name[7] != '\0' && name[7] != '.')
        return false;
    *number = value;
    return true;
}

// One pass over the folder instead of one probe per number.
std::bitset<kLastWorkNumber + 1> TakenNumbers(const std::string& folder)
{
    std::bitset<kLastWorkNumber + 1> taken;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return taken;
    while (const dirent* entry = ::readdir(directory)) {
        DWORD number = 0;
        if (StemNumber(entry->d_name, &number) && number <= kLastWorkNumber)
            taken.set(number);
    }
    ::closedir(directory);
    return taken;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string BaseName(const char* source)
{
    std::string name = source ? source : "";
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

DWORD MakeWorkTempFileNameIn(const std::string& folder, LPSTR out, DWORD first)
{
    out[0] = '\0';
    std::string prefix = folder;
    AppendTrailingSlash(prefix);
    const DWORD start = first > 9999 ? 0 : first;
    const auto taken = TakenNumbers(prefix);
    for (DWORD n = start; n <= kLastWorkNumber; ++n) {
        if (taken.test(n))
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "QR_%04u.tmp", static_cast<unsigned>(n));
        return CopyOut(prefix + name, out) ? n : kNoNumber;
    }
    return kNoNumber;
}

DWORD MakeWorkTempFileName(LPSTR out, DWORD first)
{
    return MakeWorkTempFileNameIn(AppWorkFolder().Path(), out, first);
}

void MakeTempCopyFileNameIn(const std::string& folder, LPCSTR source, LPSTR out)
{
    out[0] = '\0';
    std::string stem = folder;
    AppendTrailingSlash(stem);
    stem += "QR_" + BaseName(source);
    for (int n = 1; n <= 99; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d.tmp.wav", n);
        const std::string path = stem + suffix;
        if (!Exists(path)) {
            CopyOut(path, out);
            return;
        }
    }
}

void MakeTempCopyFileName(LPCSTR source, LPSTR out)
{
    MakeTempCopyFileNameIn(AppWorkFolder().Path(), source, out);
}
