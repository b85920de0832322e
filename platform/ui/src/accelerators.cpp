// Accelerator tables: key messages that match an entry become WM_COMMAND.
#include "Resources.h"

#include "winui/WinUser.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Tables {
    std::mutex mutex;
    std::map<std::uintptr_t, std::vector<ACCEL>> tables;
    std::uintptr_t next = 0x10;
};

Tables& TheTables()
{
    static Tables t;
    return t;
}

HACCEL AddTable(std::vector<ACCEL> entries)
{
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t value = t.next++;
    t.tables.emplace(value, std::move(entries));
    return reinterpret_cast<HACCEL>(value);
}

bool Down(int vk)
{
    return (GetKeyState(vk) & 0x8000) != 0;
}

bool Matches(const ACCEL& a, const MSG& msg)
{
    const bool alt = Down(VK_MENU);
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        return a.key == msg.wParam && ((a.fVirt & FSHIFT) != 0) == Down(VK_SHIFT) &&
               ((a.fVirt & FCONTROL) != 0) == Down(VK_CONTROL) && ((a.fVirt & FALT) != 0) == alt;
    }
    // Character entries match the character, and only Alt among the modifiers.
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    return a.key == msg.wParam && ((a.fVirt & FALT) != 0) == alt;
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR lpTableName)
{
    const winui::res::Entry* e = winui::res::FindResource(9, winui::detail::ResourceId(lpTableName));
    if (!e)
        return nullptr;
    const auto* first = static_cast<const ACCEL*>(e->data);
    return AddTable(std::vector<ACCEL>(first, first + e->count));
}

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (!paccel || cAccel <= 0)
        return nullptr;
    return AddTable(std::vector<ACCEL>(paccel, paccel + cAccel));
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    return t.tables.erase(reinterpret_cast<std::uintptr_t>(hAccel)) > 0 ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    Tables& t = TheTables();
    std::lock_guard lock(t.mutex);
    auto it = t.tables.find(reinterpret_cast<std::uintptr_t>(hAccelSrc));
    if (it == t.tables.end())
        return 0;
    const int total = static_cast<int>(it->second.size());
    if (!lpAccelDst)
        return total;
    const int n = std::min(total, cAccelEntries);
    std::copy(it->second.begin(), it->second.begin() + n, lpAccelDst);
    return n;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!lpMsg || !IsWindow(hWnd))
        return 0;
    WORD command = 0;
    {
        Tables& t = TheTables();
        std::lock_guard lock(t.mutex);
        auto it = t.tables.find(reinterpret_cast<std::uintptr_t>(hAccTable));
        if (it == t.tables.end())
            return 0;
        for (const ACCEL& a : it->second)
            if (Matches(a, *lpMsg)) {
                command = a.cmd;
                break;
            }
    }
    if (command == 0)
        return 0;
    SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
