// Cursors. A standard cursor's handle is its IDC_ number; the current one is
// put on the window component under the mouse, where JUCE shows it.
#include "../CursorImages.h"
#include "../Session.h"

#include "winui/CmdTarget.h"
#include "winui/Cursor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace {

std::atomic<HCURSOR> current{LoadCursor(nullptr, IDC_ARROW)};
std::atomic<int> waitDepth{0};

ULONG_PTR IdOf(HCURSOR cursor)
{
    return reinterpret_cast<ULONG_PTR>(cursor);
}

juce::MouseCursor::StandardCursorType ShapeOf(HCURSOR cursor)
{
    using C = juce::MouseCursor;
    switch (IdOf(cursor)) {
    case 0:
        return C::NoCursor;
    case 32513:
        return C::IBeamCursor;
    case 32514:
        return C::WaitCursor;
    case 32515:
        return C::CrosshairCursor;
    case 32516:
        return C::UpDownResizeCursor;
    case 32642:
        return C::TopLeftCornerResizeCursor;
    case 32643:
        return C::TopRightCornerResizeCursor;
    case 32644:
        return C::LeftRightResizeCursor;
    case 32645:
        return C::UpDownResizeCursor;
    case 32646:
        return C::UpDownLeftRightResizeCursor;
    case 32648:
        return C::NoCursor;
    case 32649:
        return C::PointingHandCursor;
    case 32650:
        return C::WaitCursor;
    default:
        return C::NormalCursor;
    }
}

void Show(HCURSOR cursor)
{
    if (winui::detail::Headless() || !juce::MessageManager::getInstance()->isThisTheMessageThread())
        return;
    juce::MouseInputSource source = juce::Desktop::getInstance().getMainMouseSource();
    if (juce::Component* under = source.getComponentUnderMouse()) {
        juce::MouseCursor shape(ShapeOf(cursor));
        winui::detail::FindCreatedCursor(cursor, &shape);
        under->setMouseCursor(shape);
        source.forceMouseCursorUpdate();
    }
}

} // namespace

HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    if (hInstance != nullptr || !IS_INTRESOURCE(lpCursorName))
        return nullptr;
    const ULONG_PTR id = reinterpret_cast<ULONG_PTR>(lpCursorName);
    const bool standard = (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32650 && id != 32647);
    return standard ? reinterpret_cast<HCURSOR>(id) : nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    const HCURSOR previous = current.exchange(hCursor);
    Show(hCursor);
    return previous;
}

HCURSOR GetCursor()
{
    return current.load();
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    winui::detail::DestroyCreatedCursor(hCursor);
    return TRUE;
}

void AfxBeginWaitCursor()
{
    if (waitDepth++ == 0 && !winui::detail::Headless())
        juce::MouseCursor::showWaitCursor();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void AfxEndWaitCursor()
{
    if (waitDepth.load() == 0)
        return;
    if (--waitDepth == 0) {
        if (!winui::detail::Headless())
            juce::MouseCursor::hideWaitCursor();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
}

void AfxRestoreWaitCursor()
{
    if (waitDepth.load() > 0)
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

bool AfxWaitCursorShown()
{
    return waitDepth.load() > 0;
}

void CCmdTarget::BeginWaitCursor()
{
    AfxBeginWaitCursor();
}

void CCmdTarget::EndWaitCursor()
{
    AfxEndWaitCursor();
}

void CCmdTarget::RestoreWaitCursor()
{
    AfxRestoreWaitCursor();
}
