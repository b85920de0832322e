// Creating windows: the record, its class behaviour, its components and the
// creation messages, in the order the system sends them.
#include "Menus.h"
#include "Messages.h"
#include "Painting.h"
#include "WindowClass.h"
#include "WindowOps.h"
#include "WindowView.h"

namespace winui::detail {
namespace {

RECT InitialRect(int x, int y, int width, int height, bool child)
{
    if (!child) {
        // The default place of an overlapped window.
        if (x == CW_USEDEFAULT)
            x = 64, y = 64;
        if (width == CW_USEDEFAULT)
            width = 800, height = 600;
    }
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT)
        width = height = 0;
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

void LinkIntoParent(WindowRecord& w)
{
    RecordPtr parent = FindWindowRecord(w.parent);
    parent->children.push_back(w.hwnd);
    // The newest child is the bottom of the z-order, JUCE's first child.
    parent->client->addChildComponent(w.view.get(), 0);
}

} // namespace

HWND CreateWindowFor(CWnd* object, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    if (!IsUiThread())
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    RecordPtr parentRecord = parent ? FindWindowRecord(parent) : nullptr;
    if (child && !parentRecord)
        return nullptr;

    RecordPtr w = AddWindowRecord();
    w->className = className ? className : "";
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->text = windowName ? windowName : "";
    if (child) {
        w->parent = parent;
        w->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId));
    } else {
        w->owner = parent ? TopLevelOf(parent) : nullptr;
        w->menu = menuOrId;
    }
    w->rect = InitialRect(x, y, width, height, child);
    w->klass = MakeWindowClass(w->className, style);
    w->view = std::make_unique<WindowView>(w->hwnd);
    ApplyEnabledState(*w);
    w->client = &w->view->Client();
    if (child)
        LinkIntoParent(*w);
    if (object == nullptr) {
        w->wrapper = w->klass->MakeObject();
        object = w->wrapper.get();
    }
    w->wnd = object;
    object->m_hWnd = w->hwnd;
    w->klass->Attach(*w);
    if (w->menu)
        AttachMenuBar(*w);
    w->view->ApplyGeometry(*w); // lays out what Attach built

    const HWND hwnd = w->hwnd;
    CREATESTRUCT cs{param,
                    nullptr,
                    menuOrId,
                    parent,
                    height,
                    width,
                    static_cast<int>(w->rect.top),
                    static_cast<int>(w->rect.left),
                    static_cast<LONG>(style),
                    windowName,
                    className,
                    exStyle};
    CBT_CREATEWND cbt{&cs, nullptr};
    if (CallCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)) ||
        Deliver(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(hwnd); // detaches the object, which may delete itself
        return nullptr;
    }
    if (!FindWindowRecord(hwnd))
        return nullptr; // destroyed by its own creation
    w->created = true;
    ResizeSurface(*w);
    const RECT client = ClientRectOf(*w);
    Deliver(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    const POINT origin = ClientOriginOf(*w);
    Deliver(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + origin.x, w->rect.top + origin.y));
    if (style & WS_VISIBLE)
        ::ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
    return hwnd;
}

} // namespace winui::detail

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE, LPVOID lpParam)
{
    return winui::detail::CreateWindowFor(nullptr, dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, nWidth,
                                          nHeight, hWndParent, hMenu, lpParam);
}
