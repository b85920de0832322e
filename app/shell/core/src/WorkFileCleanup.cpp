#include "shell/WorkFileCleanup.h"

#include "shell/TextBytes.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <class Visit>
void ForEachMatch(const std::string& folder, const std::string& pattern, Visit visit)
{
    DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || ::fnmatch(pattern.c_str(), name.c_str(), 0) != 0)
            continue;
        struct stat info;
        const std::string path = folder + name;
        if (::lstat(path.c_str(), &info) == 0)
            visit(path, S_ISDIR(info.st_mode));
    }
    ::closedir(directory);
}

// The work files of QR_nnnn names and the peak files made for them.
constexpr const char* kWorkFilePatterns[] = {
    "QR_*.tmp",     "QR_*.qr5tmp.tmp.pk5",     "QR_*.tmpM",    "QR_*.qr5tmp.tmpM.pk5",
    "QR_*.tmp.wav", "QR_*.tmp.qr5tmp.wav.pk5", "QR_*.tmp.qrw", "QR_*.tmp.qr5tmp.qrw.pk5",
    // The old contents of saved files of the big-endian kinds.
    "QR_*.tmp.aif", "QR_*.tmp.qr5tmp.aif.pk5", "QR_*.tmp.au",  "QR_*.tmp.qr5tmp.au.pk5",
};
constexpr const char* kDecodedDsdPatterns[] = {"QR_*.qr5tmp.dsf", "QR_*.qr5tmp.dif", "QR_*.qr5tmp.wsd"};

} // namespace

void DeleteMatchingFiles(LPCSTR pattern)
{
    const std::string text = pattern ? pattern : "";
    const std::size_t slash = text.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
    ForEachMatch(folder, text.substr(folder.size()), [](const std::string& path, bool isFolder) {
        if (!isFolder)
            ::unlink(path.c_str());
    });
}

BOOL FindBurnTempFolders(LPCSTR folder, std::vector<std::string>& list)
{
    std::string base = folder && *folder ? folder : AppWorkFolder().Path();
    AppendTrailingSlash(base);
    bool found = false;
    ForEachMatch(base, "QR_BURNTMP_????", [&](const std::string& path, bool isFolder) {
        if (isFolder) {
            list.push_back(path);
            found = true;
        }
    });
    return found ? TRUE : FALSE;
}

void DeleteBurnTempFolders(LPCSTR folder)
{
    std::vector<std::string> folders;
    FindBurnTempFolders(folder, folders);
    for (std::string& burnFolder : folders) {
        AppendTrailingSlash(burnFolder);
        DeleteMatchingFiles((burnFolder + "*.wav").c_str());
    }
    for (const std::string& burnFolder : folders)
        RemoveDirectoryA(burnFolder.c_str());
}

void CleanStaleWorkFiles(WorkFolder& workFolder)
{
    const std::string current = workFolder.Path();
    for (std::string entry : workFolder.History()) {
        AppendTrailingSlash(entry);
        // Another running instance works in it: its files are not stale.
        if (!workFolder.HeldByThisRunAlone(entry))
            continue;
        for (const char* pattern : kWorkFilePatterns)
            DeleteMatchingFiles((entry + pattern).c_str());
        if (entry != current)
            for (const char* pattern : kDecodedDsdPatterns)
                DeleteMatchingFiles((entry + pattern).c_str());
        DeleteBurnTempFolders(entry.c_str());
    }
}
