#include "shell/LineFiles.h"

#include "shell/AppFolders.h"
#include "shell/FolderTree.h"

#include <cerrno>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ProgramFolder()
{
    std::error_code e;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", e);
    return e ? std::string() : self.parent_path().string();
}

} // namespace

bool PathStartsWith(const std::string& path, const std::string& folder)
{
    const std::string base = WithoutTrailingSlash(folder);
    if (base.empty() || path.size() < base.size() || strncasecmp(path.c_str(), base.c_str(), base.size()) != 0)
        return false;
    return path.size() == base.size() || path[base.size()] == '/' || base == "/";
}

bool ReplacePathPrefix(std::string& path, const std::string& oldFolder, const std::string& newFolder)
{
    if (!PathStartsWith(path, oldFolder))
        return false;
    path = WithoutTrailingSlash(newFolder) + path.substr(WithoutTrailingSlash(oldFolder).size());
    return true;
}

bool GetPerUserFilePath(const std::string& path, std::string* out, const std::string& programFolder,
                        const std::string& settingsFolder)
{
    if (settingsFolder.empty()) {
        *out = path;
        return true;
    }
    std::string moved = path;
    if (!programFolder.empty() && ReplacePathPrefix(moved, programFolder, settingsFolder)) {
        *out = moved;
        return true;
    }
    if (PathStartsWith(path, settingsFolder)) {
        *out = path;
        return true;
    }
    return false;
}

bool GetPerUserFilePath(const std::string& path, std::string* out)
{
    InitAppFolders();
    return GetPerUserFilePath(path, out, ProgramFolder(), UserSettingsFolder());
}

Myifstream::~Myifstream()
{
    Close();
}

bool Myifstream::OpenPerUser(const std::string& path, bool perUser)
{
    Close();
    if (!perUser) {
        file_ = std::fopen(path.c_str(), "rb");
        return file_ != nullptr;
    }
    std::string mapped;
    if (!GetPerUserFilePath(path, &mapped))
        return false;
    file_ = std::fopen(mapped.c_str(), "rb");
    if (!file_ && (errno == ENOENT || errno == ENOTDIR))
        file_ = std::fopen(path.c_str(), "rb"); // the program's copy until the user saves one
    return file_ != nullptr;
}

bool Myifstream::ReadLine(std::string& line, char delimiter)
{
    line.clear();
    if (!file_)
        return false;
    for (int c; (c = std::fgetc(file_)) != EOF;) {
        if (c == static_cast<unsigned char>(delimiter)) {
            if (delimiter == '\n' && !line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return !std::ferror(file_);
}

int Myifstream::ReadByte()
{
    return file_ ? std::fgetc(file_) : -1;
}

bool Myifstream::IsEOF()
{
    if (!file_)
        return true;
    const int c = std::fgetc(file_);
    if (c == EOF)
        return true;
    std::ungetc(c, file_);
    return false;
}

void Myifstream::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

Myofstream::~Myofstream()
{
    Discard();
}

bool Myofstream::OpenPerUser(const std::string& path, bool perUser)
{
    Discard();
    std::string target = path;
    if (perUser && !GetPerUserFilePath(path, &target))
        return false;
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A bare name or a file in the root has no folder of its own to make.
    if (folder.empty() || folder == "/")
        return false;
    DWORD error = 0;
    if (!CreateFolderTree(folder.c_str(), nullptr, &error))
        return false;
    target_ = target;
    temporary_ = target + ".part";
    failed_ = false;
    file_ = std::fopen(temporary_.c_str(), "wb");
    return file_ != nullptr;
}

bool Myofstream::WriteBlock(const void* data, std::size_t length)
{
    if (!file_ || failed_)
        return false;
    if (length && std::fwrite(data, 1, length, file_) != length)
        failed_ = true;
    return !failed_;
}

bool Myofstream::Commit()
{
    if (!file_)
        return false;
    const bool written = !failed_ && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        std::remove(temporary_.c_str());
        return false;
    }
    temporary_.clear();
    return true;
}

void Myofstream::Discard()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}
