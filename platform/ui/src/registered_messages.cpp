// RegisterWindowMessage: names other programs' windows and ours agree on.
#include "winui/WinUser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;

std::string Folded(LPCSTR name)
{
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

} // namespace

UINT RegisterWindowMessage(LPCSTR lpString)
{
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    static std::mutex lock;
    static std::map<std::string, UINT> registered;
    std::lock_guard<std::mutex> hold(lock);
    const std::string key = Folded(lpString);
    if (auto found = registered.find(key); found != registered.end())
        return found->second;
    const UINT next = kFirstRegisteredMessage + static_cast<UINT>(registered.size());
    if (next > kLastRegisteredMessage)
        return 0;
    registered.emplace(key, next);
    return next;
}
