// Dropped files: the drop handle is the list of paths on the heap, owned by
// the receiver until DragFinish.
#include "winui/DragDrop.h"

#include "winui/WinMessages.h"
#include "winui/WinStyles.h"
#include "winui/WinUser.h"

#include <cstring>

struct HDROP__ {
    std::vector<std::string> paths;
};

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    const LONG exStyle = ::GetWindowLong(hWnd, GWL_EXSTYLE);
    ::SetWindowLong(hWnd, GWL_EXSTYLE, fAccept ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES);
}

UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch)
{
    if (hDrop == nullptr)
        return 0;
    if (iFile == 0xFFFFFFFFu)
        return static_cast<UINT>(hDrop->paths.size());
    if (iFile >= hDrop->paths.size())
        return 0;
    const std::string& path = hDrop->paths[iFile];
    if (lpszFile == nullptr)
        return static_cast<UINT>(path.size());
    if (cch == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(path.size(), cch - 1);
    std::memcpy(lpszFile, path.data(), n);
    lpszFile[n] = '\0';
    return static_cast<UINT>(n);
}

void DragFinish(HDROP hDrop)
{
    delete hDrop;
}

namespace winui {

BOOL DropFilesOnWindow(HWND hWnd, const std::vector<std::string>& paths)
{
    HWND target = hWnd;
    while (target && !(::GetWindowLong(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = ::GetParent(target);
    if (target == nullptr)
        return FALSE;
    auto* drop = new HDROP__{paths};
    ::SendMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    return TRUE;
}

} // namespace winui
