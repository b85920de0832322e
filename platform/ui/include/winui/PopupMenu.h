// Context menus: TrackPopupMenu on a popup menu, and the answer a test (or a
// tool without a display) scripts in place of the user's choice.
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

#include <functional>

#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

// Shows the menu at the screen point with the owner's WM_INITMENUPOPUP
// updates done first, and waits for the choice in a modal loop (the owner
// gets WM_ENTERIDLE with MSGF_MENU). With TPM_RETURNCMD the chosen command, 0
// for none; otherwise TRUE when a command was chosen, which then reaches the
// owner as WM_COMMAND.
WINUI_API BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);

namespace winui {

struct PopupMenuRequest {
    HMENU menu; // its items already updated by the owner
    UINT flags;
    POINT point;
    HWND owner;
};
// Chooses instead of the user: the command id, or 0 to dismiss the menu. A
// disabled, greyed or missing command counts as dismissed, as a user cannot
// choose one. Without a responder and without a display the menu is dismissed.
using PopupMenuResponder = std::function<UINT(const PopupMenuRequest&)>;
WINUI_API PopupMenuResponder SetPopupMenuResponder(PopupMenuResponder responder);

} // namespace winui
