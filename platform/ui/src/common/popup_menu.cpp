// TrackPopupMenu: the popup built as the menu bar builds its menus, run in
// the layer's modal loop so the owner keeps its idle messages.
#include "../MessageLoop.h"
#include "../Menus.h"
#include "../Session.h"

#include "winui/Menu.h"
#include "winui/PopupMenu.h"
#include "winui/Wnd.h"
#include "winui/WinUser.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace winui {
namespace {

std::mutex responderMutex;
PopupMenuResponder responder;

// The id when it names an enabled command item of the menu or its submenus.
UINT Choosable(HMENU menu, UINT id)
{
    if (id == 0)
        return 0;
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP)))
        return 0;
    return id;
}

UINT RunOnScreen(HMENU menu, POINT at, HWND owner)
{
    juce::PopupMenu popup = detail::BuildPopup(owner, menu, 0);
    auto chosen = std::make_shared<int>(0);
    auto finished = std::make_shared<bool>(false);
    auto options = juce::PopupMenu::Options().withTargetScreenArea(juce::Rectangle<int>(at.x, at.y, 1, 1));
    popup.showMenuAsync(options, [chosen, finished](int result) {
        *chosen = result;
        *finished = true;
    });
    if (detail::RunModalLoop([finished] { return *finished; }, owner, MSGF_MENU, nullptr) ==
        detail::ModalEnd::Cancelled) {
        juce::PopupMenu::dismissAllActiveMenus();
        return 0;
    }
    return Choosable(menu, static_cast<UINT>(*chosen));
}

} // namespace

PopupMenuResponder SetPopupMenuResponder(PopupMenuResponder next)
{
    std::lock_guard lock(responderMutex);
    return std::exchange(responder, std::move(next));
}

} // namespace winui

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    using namespace winui;
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    PopupMenuResponder answer;
    {
        std::lock_guard lock(responderMutex);
        answer = responder;
    }
    const HWND previousOwner = detail::MenuLoopOwner();
    detail::SetMenuLoopOwner(hWnd);
    SendMessage(hWnd, WM_ENTERMENULOOP, TRUE, 0);
    UINT id = 0;
    if (answer || detail::Headless()) {
        // The owner's updates, as the shown menu gets them.
        SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
        if (answer)
            id = Choosable(hMenu, answer(PopupMenuRequest{hMenu, uFlags, POINT{x, y}, hWnd}));
        else
            std::fprintf(stderr, "popup menu without a display: dismissed\n");
    } else {
        id = RunOnScreen(hMenu, POINT{x, y}, hWnd);
    }
    SendMessage(hWnd, WM_EXITMENULOOP, TRUE, 0);
    detail::SetMenuLoopOwner(previousOwner);
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (id != 0)
        PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return id != 0;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
