// Classes registered by attributes: a plain window's behaviour with the
// class's double-click style, pointer, background brush and icon.
#include "RegisteredClasses.h"

#include "Messages.h"

#include "winui/Cursor.h"
#include "winui/WinGdi.h"
#include "winui/WndClass.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace winui::detail {
namespace {

std::mutex registryMutex;
// Node-based, so the names handed out stay where they are.
std::map<std::string, ClassAttributes>& Registry()
{
    static std::map<std::string, ClassAttributes> registry;
    return registry;
}

class RegisteredClass : public WindowClass {
public:
    explicit RegisteredClass(const ClassAttributes& attributes) : attributes_(attributes) {}

    // A window of the class starts with the class's icon.
    void Attach(WindowRecord& w) override { w.bigIcon = w.smallIcon = attributes_.icon; }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_ERASEBKGND: {
            if (!attributes_.background)
                return 0;
            const RECT client = ClientRectOf(w);
            FillRect(reinterpret_cast<HDC>(wParam), &client, attributes_.background);
            return 1;
        }
        case WM_SETCURSOR:
            if (w.IsChild() && ::SendMessage(w.parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            if (LOWORD(lParam) == HTCLIENT && attributes_.cursor) {
                ::SetCursor(attributes_.cursor);
                return TRUE;
            }
            return FALSE;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }
    bool WantsDoubleClicks() const override { return (attributes_.style & CS_DBLCLKS) != 0; }

private:
    ClassAttributes attributes_;
};

} // namespace

std::unique_ptr<WindowClass> MakeRegisteredClass(const std::string& className)
{
    std::lock_guard lock(registryMutex);
    const auto found = Registry().find(className);
    if (found == Registry().end())
        return nullptr;
    return std::make_unique<RegisteredClass>(found->second);
}

} // namespace winui::detail

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    using namespace winui::detail;
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard lock(registryMutex);
    const auto entry = Registry().try_emplace(name, ClassAttributes{nClassStyle, hCursor, hbrBackground, hIcon});
    return entry.first->first.c_str();
}

BOOL AfxRegisterClass(const WNDCLASS* lpWndClass)
{
    using namespace winui::detail;
    if (!lpWndClass || !lpWndClass->lpszClassName || !*lpWndClass->lpszClassName)
        return FALSE;
    std::lock_guard lock(registryMutex);
    const ClassAttributes attributes{lpWndClass->style, lpWndClass->hCursor, lpWndClass->hbrBackground,
                                     lpWndClass->hIcon};
    return Registry().try_emplace(lpWndClass->lpszClassName, attributes).second ? TRUE : FALSE;
}
