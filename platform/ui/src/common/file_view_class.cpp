// The file dialog's file list (control 1121): a window that holds the list
// view of the folder's entries and switches its view on the shell's view
// commands, so that a program that subclasses the window sees them.
#include "CommonClasses.h"
#include "../Messages.h"
#include "../WindowRecord.h"

#include "winui/FileDialog.h"
#include "winui/ListCtrl.h"

namespace winui::detail {
namespace {

// The list view's view for a view command; thumbnails (whose pictures the
// dialog gives the list) and tiles are shown as large icons.
int ViewFor(UINT command)
{
    switch (command) {
    case FCIDM_SHVIEW_SMALLICON: return LV_VIEW_SMALLICON;
    case FCIDM_SHVIEW_LIST: return LV_VIEW_LIST;
    case FCIDM_SHVIEW_REPORT: return LV_VIEW_DETAILS;
    default: return LV_VIEW_ICON;
    }
}

bool IsViewCommand(UINT command)
{
    return command >= FCIDM_SHVIEW_LARGEICON && command <= FCIDM_SHVIEW_TILE;
}

class FileViewClass : public WindowClass {
public:
    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE: {
            const RECT client = ClientRectOf(w);
            items_ = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_SHOWSELALWAYS |
                                                            LVS_SINGLESEL,
                                      0, 0, client.right, client.bottom, w.hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FILEDLG_ITEMS)), nullptr,
                                      nullptr);
            ::SendMessage(items_, LVM_SETVIEW, ViewFor(mode_), 0);
            return items_ ? 0 : -1;
        }
        case WM_SIZE:
            if (items_)
                ::MoveWindow(items_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return DefaultProc(w, message, wParam, lParam);
        case WM_COMMAND:
            if (lParam == 0 && IsViewCommand(LOWORD(wParam))) {
                mode_ = LOWORD(wParam);
                ::SendMessage(items_, LVM_SETVIEW, ViewFor(mode_), 0);
                ::SendMessage(w.parent, WM_COMMAND, MAKEWPARAM(w.id, FDN_VIEWCHANGED),
                              reinterpret_cast<LPARAM>(w.hwnd));
                return 0;
            }
            return DefaultProc(w, message, wParam, lParam);
        case FDM_GETVIEWMODE: return mode_;
        // The dialog hears the list view as if it were this window.
        case WM_NOTIFY: return ::SendMessage(w.parent, WM_NOTIFY, wParam, lParam);
        case WM_SETFOCUS:
            if (items_)
                ::SetFocus(items_);
            return 0;
        case WM_SETFONT:
            if (items_)
                ::SendMessage(items_, WM_SETFONT, wParam, lParam);
            return DefaultProc(w, message, wParam, lParam);
        default: return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    HWND items_ = nullptr;
    UINT mode_ = FCIDM_SHVIEW_LIST;
};

} // namespace

std::unique_ptr<WindowClass> MakeFileViewClass()
{
    return std::make_unique<FileViewClass>();
}

} // namespace winui::detail
