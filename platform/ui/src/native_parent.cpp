#include "winui/NativeParent.h"

#include "Painting.h"
#include "Session.h"
#include "WindowRecord.h"
#include "WindowView.h"

namespace winui {

BOOL EmbedInNativeWindow(HWND hwnd, unsigned long nativeParent)
{
    using namespace detail;
    const RecordPtr w = FindWindowRecord(hwnd);
    if (!w || !w->view || w->IsChild() || Headless() || nativeParent == 0)
        return FALSE;
    if (w->view->isOnDesktop())
        w->view->removeFromDesktop();
    // Visible before it joins, so that the layer's own desktop bookkeeping
    // finds it there and leaves it alone.
    w->style |= WS_VISIBLE;
    detail::NotePaintsMayBeDue();
    w->showState = SW_SHOW;
    w->view->setTopLeftPosition(w->rect.left, w->rect.top);
    w->view->addToDesktop(0, reinterpret_cast<void*>(nativeParent));
    w->view->setVisible(true);
    return w->view->isOnDesktop() ? TRUE : FALSE;
}

} // namespace winui
