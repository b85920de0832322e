// The components of a window: edges, menu bar and client area, and the
// desktop window of a top-level window when there is a display.
#include "Caption.h"
#include "GdiObjects.h"
#include "Geometry.h"
#include "MenuBarHost.h"
#include "Input.h"
#include "Menus.h"
#include "Messages.h"
#include "MouseLeave.h"
#include "Painting.h"
#include "Session.h"
#include "TransientOwner.h"
#include "WindowClass.h"
#include "WindowOps.h"
#include "WindowView.h"

#include "winui/DragDrop.h"
#include "winui/Icon.h"

#include <algorithm>
#include <utility>

namespace winui::detail {

ClientView::ClientView(HWND hwnd) : hwnd_(hwnd)
{
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);
    setInterceptsMouseClicks(true, true);
}

void ClientView::paint(juce::Graphics& g)
{
    RecordPtr w = FindWindowRecord(hwnd_);
    if (!w)
        return;
    PaintNow(w);
    if (w->surface.isValid())
        g.drawImageAt(w->surface, 0, 0);
}

void ClientView::mouseMove(const juce::MouseEvent& e)
{
    DeliverMouse(hwnd_, e, MouseAction::Move);
}

void ClientView::mouseDrag(const juce::MouseEvent& e)
{
    DeliverMouse(hwnd_, e, MouseAction::Move);
}

void ClientView::mouseExit(const juce::MouseEvent&)
{
    NoteMouseLeft(hwnd_);
}

void ClientView::mouseDown(const juce::MouseEvent& e)
{
    DeliverMouse(hwnd_, e, MouseAction::Down);
}

void ClientView::mouseUp(const juce::MouseEvent& e)
{
    DeliverMouse(hwnd_, e, MouseAction::Up);
}

void ClientView::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    DeliverWheel(hwnd_, e, wheel);
}

bool ClientView::keyPressed(const juce::KeyPress& key)
{
    DeliverKeyDown(hwnd_, key);
    return true;
}

bool ClientView::keyStateChanged(bool isKeyDown)
{
    if (!isKeyDown)
        DeliverKeyUps(hwnd_);
    return false;
}

bool ClientView::isInterestedInFileDrag(const juce::StringArray&)
{
    for (HWND h = hwnd_; h; h = ::GetParent(h))
        if (::GetWindowLong(h, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            return true;
    return false;
}

void ClientView::filesDropped(const juce::StringArray& files, int, int)
{
    std::vector<std::string> paths;
    for (const juce::String& file : files)
        paths.push_back(file.toStdString());
    winui::DropFilesOnWindow(hwnd_, paths);
}

void ClientView::focusGained(FocusChangeType)
{
    NoteFocusFromInput(hwnd_);
}

WindowView::WindowView(HWND hwnd) : hwnd_(hwnd), client_(hwnd)
{
    setOpaque(false);
    addAndMakeVisible(client_);
}

bool WindowView::hitTest(int x, int y)
{
    const RecordPtr w = FindWindowRecord(hwnd_);
    if (w && !w->IsChild() && (w->style & WS_DISABLED))
        return false;
    return !w || !w->klass || w->klass->TakesMouseAt(x - client_.getX(), y - client_.getY());
}

LRESULT WindowView::HitAt(const juce::MouseEvent& e, POINT* screen) const
{
    RECT r{};
    ::GetWindowRect(hwnd_, &r);
    *screen = POINT{r.left + e.getPosition().x, r.top + e.getPosition().y};
    return ::SendMessage(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(screen->x, screen->y));
}

void WindowView::mouseDown(const juce::MouseEvent& e)
{
    POINT screen{};
    const LRESULT hit = HitAt(e, &screen);
    if (hit == HTCLIENT || hit == HTNOWHERE || !AcceptsInput(hwnd_))
        return;
    pressedHit_ = static_cast<int>(hit);
    pressScreen_ = e.getScreenPosition();
    RecordPtr w = FindWindowRecord(hwnd_);
    if (w)
        pressRect_ = w->rect;
    ::SendMessage(hwnd_, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
    repaint();
}

void WindowView::mouseDrag(const juce::MouseEvent& e)
{
    RecordPtr w = FindWindowRecord(hwnd_);
    if (!w || pressedHit_ == HTNOWHERE || pressedHit_ == HTCLOSE || pressedHit_ == HTMAXBUTTON ||
        pressedHit_ == HTMINBUTTON || (w->style & WS_MAXIMIZE))
        return;
    const juce::Point<int> d = e.getScreenPosition() - pressScreen_;
    RECT r = pressRect_;
    const int hit = pressedHit_;
    if (hit == HTCAPTION) {
        r = RECT{r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
    } else {
        const int minimum = 2 * EdgeWidth(*w) + CaptionHeight(*w) + 20;
        if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
            r.left = std::min(r.left + d.x, r.right - minimum);
        if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
            r.right = std::max(r.right + d.x, r.left + minimum);
        if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
            r.top = std::min(r.top + d.y, r.bottom - minimum);
        if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
            r.bottom = std::max(r.bottom + d.y, r.top + minimum);
    }
    ::MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void WindowView::mouseUp(const juce::MouseEvent& e)
{
    const int pressed = std::exchange(pressedHit_, HTNOWHERE);
    if (pressed == HTNOWHERE)
        return;
    repaint();
    POINT screen{};
    const LRESULT hit = HitAt(e, &screen);
    // A button acts only when the press ends on it.
    const bool button = pressed == HTCLOSE || pressed == HTMAXBUTTON || pressed == HTMINBUTTON;
    if (!button || hit == pressed)
        ::SendMessage(hwnd_, WM_NCLBUTTONUP, static_cast<WPARAM>(pressed), MAKELPARAM(screen.x, screen.y));
}

void WindowView::mouseDoubleClick(const juce::MouseEvent& e)
{
    POINT screen{};
    const LRESULT hit = HitAt(e, &screen);
    if (hit == HTCAPTION && AcceptsInput(hwnd_))
        ::SendMessage(hwnd_, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(screen.x, screen.y));
}

bool WindowView::keyPressed(const juce::KeyPress& key)
{
    DeliverKeyDown(hwnd_, key);
    return true;
}

bool WindowView::keyStateChanged(bool isKeyDown)
{
    if (!isKeyDown)
        DeliverKeyUps(hwnd_);
    return false;
}

void WindowView::ApplyGeometry(const WindowRecord& w)
{
    const juce::ScopedValueSetter<bool> applying(applying_, true);
    setBounds(ToJuce(w.rect));
    resized();
}

void WindowView::resized()
{
    RecordPtr w = FindWindowRecord(hwnd_);
    if (!w)
        return;
    if (!applying_ && !w->IsChild() && isOnDesktop())
        ReportUserGeometry();
    const Insets in = NonClientInsets(*w);
    const auto bounds = getLocalBounds();
    if (w->menuBar)
        PlaceMenuBar(*w, bounds.withTrimmedLeft(in.left).withTrimmedRight(in.right).withTrimmedTop(EdgeWidth(*w))
                             .withHeight(MenuBarHeight(*w)));
    client_.setBounds(bounds.withTrimmedLeft(in.left)
                          .withTrimmedTop(in.top)
                          .withTrimmedRight(in.right)
                          .withTrimmedBottom(in.bottom));
    if (w->klass)
        w->klass->Layout(*w);
}

void WindowView::moved()
{
    if (applying_ || !isOnDesktop())
        return;
    if (RecordPtr w = FindWindowRecord(hwnd_); w && !w->IsChild())
        ReportUserGeometry();
}

// The window manager moved or sized a desktop window.
void WindowView::ReportUserGeometry()
{
    RecordPtr w = FindWindowRecord(hwnd_);
    if (!w)
        return;
    const RECT r = ToRect(getBounds());
    if (r.left != w->rect.left || r.top != w->rect.top || r.right != w->rect.right || r.bottom != w->rect.bottom)
        juce::MessageManager::callAsync([hwnd = hwnd_, r] {
            if (RecordPtr target = FindWindowRecord(hwnd))
                MoveWindowTo(*target, r, true);
        });
}

void WindowView::paint(juce::Graphics& g)
{
    RecordPtr w = FindWindowRecord(hwnd_);
    if (!w)
        return;
    const int edge = EdgeWidth(*w);
    if (edge == 0)
        return;
    auto r = getLocalBounds();
    auto colour = [](int index) { return ToColour(GetSysColor(index)); };
    if (w->style & (WS_DLGFRAME | WS_THICKFRAME)) {
        g.setColour(colour(COLOR_BTNFACE));
        g.fillRect(r);
    }
    if (w->style & WS_BORDER) {
        g.setColour(colour(COLOR_WINDOWFRAME));
        g.drawRect(r, 1);
        r = r.reduced(1);
    }
    if (w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        const bool thick = (w->exStyle & WS_EX_CLIENTEDGE) != 0;
        g.setColour(colour(COLOR_BTNSHADOW));
        g.fillRect(r.getX(), r.getY(), r.getWidth(), 1);
        g.fillRect(r.getX(), r.getY(), 1, r.getHeight());
        g.setColour(colour(COLOR_BTNHIGHLIGHT));
        g.fillRect(r.getX(), r.getBottom() - 1, r.getWidth(), 1);
        g.fillRect(r.getRight() - 1, r.getY(), 1, r.getHeight());
        if (thick) {
            r = r.reduced(1);
            g.setColour(colour(COLOR_3DDKSHADOW));
            g.fillRect(r.getX(), r.getY(), r.getWidth(), 1);
            g.fillRect(r.getX(), r.getY(), 1, r.getHeight());
            g.setColour(colour(COLOR_3DLIGHT));
            g.fillRect(r.getX(), r.getBottom() - 1, r.getWidth(), 1);
            g.fillRect(r.getRight() - 1, r.getY(), 1, r.getHeight());
        }
    }
    // Over the frame: the caption bar (a maximised child has neither).
    PaintCaption(*w, g, pressedHit_);
}

void WindowView::userTriedToCloseWindow()
{
    ::SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void ApplyEnabledState(WindowRecord& w)
{
    const bool enabled = (w.style & WS_DISABLED) == 0;
    if (w.view && w.IsChild())
        w.view->setEnabled(enabled);
    else if (w.menuBar)
        w.menuBar->setEnabled(enabled); // drawn grey, as the bar of a disabled window is
}

void SyncDesktopPresence(WindowRecord& w)
{
    if (!w.view || w.IsChild() || Headless())
        return;
    const bool visible = (w.style & WS_VISIBLE) != 0;
    if (visible && !w.view->isOnDesktop()) {
        int flags = juce::ComponentPeer::windowAppearsOnTaskbar;
        // A window drawing its own caption asks the window manager for no frame.
        const bool managerCaption = (w.style & WS_CAPTION) == WS_CAPTION && !DrawsOwnCaption(w);
        if (managerCaption)
            flags |= juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton;
        if (w.style & WS_THICKFRAME)
            flags |= juce::ComponentPeer::windowIsResizable;
        if (w.style & WS_MINIMIZEBOX && managerCaption)
            flags |= juce::ComponentPeer::windowHasMinimiseButton;
        if (w.style & WS_MAXIMIZEBOX && managerCaption)
            flags |= juce::ComponentPeer::windowHasMaximiseButton;
        if (w.exStyle & WS_EX_TOOLWINDOW)
            flags &= ~juce::ComponentPeer::windowAppearsOnTaskbar;
        w.view->setName(juce::String::fromUTF8(w.text.c_str()));
        w.view->addToDesktop(flags);
        // An owned window stays above its owner under a window manager.
        if (const RecordPtr owner = w.owner ? FindWindowRecord(w.owner) : nullptr)
            if (owner->view && owner->view->getPeer() && w.view->getPeer())
                SetTransientFor(reinterpret_cast<unsigned long>(w.view->getPeer()->getNativeHandle()),
                                reinterpret_cast<unsigned long>(owner->view->getPeer()->getNativeHandle()));
        ShowWindowIcon(w);
        w.view->setVisible(true);
        // Mapped above the windows it owns, where nothing but a window manager would restack them.
        RaiseWithOwned(w);
        // Maximised while hidden: a window manager maximises it now, fitting
        // its own frame into the work area.
        if (w.showState == SW_SHOWMAXIMIZED)
            if (auto* peer = w.view->getPeer())
                peer->setFullScreen(true);
    } else if (!visible && w.view->isOnDesktop()) {
        w.view->removeFromDesktop();
    }
}

void RaiseWithOwned(WindowRecord& w)
{
    auto* peer = w.view && !w.IsChild() && w.view->isOnDesktop() ? w.view->getPeer() : nullptr;
    if (!peer)
        return;
    RaiseWindow(reinterpret_cast<unsigned long>(peer->getNativeHandle()));
    for (HWND hwnd : AllWindows())
        if (const RecordPtr owned = FindWindowRecord(hwnd); owned && owned->owner == w.hwnd && owned.get() != &w)
            RaiseWithOwned(*owned);
}

void ShowWindowIcon(WindowRecord& w)
{
    auto* peer = w.view && !w.IsChild() ? w.view->getPeer() : nullptr;
    const juce::Image image = IconImage(w.bigIcon ? w.bigIcon : w.smallIcon);
    if (peer && image.isValid())
        peer->setIcon(image);
}

} // namespace winui::detail

namespace winui {

bool ManagerKeepsAboveOwner(HWND hwnd)
{
    const detail::RecordPtr w = detail::FindWindowRecord(hwnd);
    const detail::RecordPtr owner = w && w->owner ? detail::FindWindowRecord(w->owner) : nullptr;
    if (!owner || !w->view || !w->view->getPeer() || !owner->view || !owner->view->getPeer())
        return false;
    return detail::TransientFor(reinterpret_cast<unsigned long>(w->view->getPeer()->getNativeHandle())) ==
           reinterpret_cast<unsigned long>(owner->view->getPeer()->getNativeHandle());
}

} // namespace winui
