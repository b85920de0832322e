// ShellExecute on the desktop's opener: the file goes to xdg-open as its one
// argument through posix_spawn, so no shell ever reads the name.
#include "winui/ShellApi.h"

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

extern char** environ;

namespace {

HINSTANCE Result(std::intptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

// "scheme:" before any slash: a link for the opener, not a path.
bool IsLink(const std::string& target)
{
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.'))
            return false;
    }
    return std::isalpha(static_cast<unsigned char>(target[0])) != 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::intptr_t CheckPath(const std::string& path)
{
    if (::access(path.c_str(), F_OK) != 0) {
        const auto slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        return IsFolder(parent) ? SE_ERR_FNF : SE_ERR_PNF;
    }
    return ::access(path.c_str(), R_OK) == 0 ? 0 : SE_ERR_ACCESSDENIED;
}

} // namespace

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR lpDirectory, int)
{
    if (lpOperation != nullptr && *lpOperation != '\0' && ::strcasecmp(lpOperation, "open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (lpFile == nullptr || *lpFile == '\0')
        return Result(SE_ERR_FNF);
    const std::string folder = lpDirectory ? lpDirectory : "";
    if (!folder.empty() && !IsFolder(folder))
        return Result(SE_ERR_PNF);

    std::string target = lpFile;
    if (!IsLink(target)) {
        const std::string resolved = target[0] == '/' || folder.empty() ? target : folder + "/" + target;
        if (const std::intptr_t refusal = CheckPath(resolved))
            return Result(refusal);
        // A name that starts like an option must not be read as one.
        if (target[0] == '-')
            target = "./" + target;
    }

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return Result(SE_ERR_OOM);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char opener[] = "xdg-open";
    char* argv[] = {opener, target.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, opener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT)
        return Result(SE_ERR_NOASSOC);
    if (error != 0)
        return Result(error == ENOMEM ? SE_ERR_OOM : SE_ERR_ACCESSDENIED);
    // The opener may stay until its viewer closes: reap it off this thread.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Result(42);
}
