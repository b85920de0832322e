#include "shell/WorkFileNames.h"

#include "shell/TextBytes.h"
#include "shell/WorkFolder.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct SourceParts {
    std::string folder; // with its trailing '/', or empty
    std::string name;   // without the extension
    std::string extension; // with its dot, or empty
};

SourceParts Split(const std::string& path)
{
    SourceParts parts;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, nameStart);
    const std::string file = path.substr(nameStart);
    const std::size_t dot = file.find_last_of('.');
    parts.name = file.substr(0, dot);
    if (dot != std::string::npos)
        parts.extension = file.substr(dot);
    return parts;
}

// A 64-bit sum of the bytes as signed values, each shifted by its index mod 57.
std::uint64_t HashOf(const std::string& bytes)
{
    std::uint64_t hash = 0;
    for (std::size_t m = 0; m < bytes.size(); ++m) {
        const auto value = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(bytes[m])));
        hash += value << (m % 57);
    }
    return hash;
}

} // namespace

BOOL MakeWorkFileName(LPSTR out, LPCSTR source, LPCSTR workFolder, LPCSTR suffix)
{
    out[0] = '\0';
    const long a = static_cast<long>(std::strlen(suffix));
    const long b = static_cast<long>(std::strlen(workFolder));
    if (MAX_PATH - a - b < 17)
        return FALSE;
    const SourceParts parts = Split(source);
    std::string name = parts.name;
    std::string folder = workFolder;
    AppendTrailingSlash(folder);
    // Only a source right in the work folder keeps its bare name: every other
    // folder, a parent of the work folder too, is spelled into the name.
    if (parts.folder != folder) {
        if (!name.empty())
            name += '_';
        for (const char c : parts.folder) {
            if (c == '/')
                name += '_';
            else if (c == '_')
                name += "__";
            else
                name += c;
        }
        if (name.size() > 1 && name.back() == '_')
            name.pop_back();
    }
    const long i = static_cast<long>(name.size());
    if (a + b + i > MAX_PATH - 1) {
        const long limit = 242 - a - b > 0 ? 242 - a - b : 0;
        std::size_t kept = 0;
        while (kept < name.size()) {
            const std::size_t size = Utf8SequenceLength(name.data(), name.size(), kept);
            if (static_cast<long>(kept + size) > limit)
                break;
            kept += size;
        }
        const std::string cut = name.substr(kept);
        name.resize(kept);
        if (!name.empty())
            name += '_';
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, HashOf(cut));
        name += hash;
    }
    if (name.empty())
        return FALSE;
    name += suffix;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return TRUE;
}

BOOL MakePeakFilePath(LPSTR out, LPCSTR source)
{
    char folder[MAX_PATH];
    AppWorkFolder().Get(folder, sizeof folder);
    const std::string suffix = ".qr5tmp" + Split(source).extension + ".pk5";
    char name[MAX_PATH];
    if (!MakeWorkFileName(name, source, folder, suffix.c_str())) {
        out[0] = '\0';
        return FALSE;
    }
    // MakeWorkFileName keeps the folder and name within MAX_PATH - 1 bytes.
    const std::string path = std::string(folder) + name;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return TRUE;
}
