// The components of a window: edges, menu bar and client area, and the
// desktop window of a top-level window when there is a display.
#include "GdiObjects.h"
#include "Geometry.h"
#include "MenuBarHost.h"
#include "Input.h"
#include "Menus.h"
#include "Messages.h"
#include "Painting.h"
#include "Session.h"
#include "WindowClass.h"
#include "WindowOps.h"
#include "WindowView.h"

#include "winui/DragDrop.h"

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
}

void WindowView::userTriedToCloseWindow()
{
    ::SendMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SyncDesktopPresence(WindowRecord& w)
{
    if (!w.view || w.IsChild() || Headless())
        return;
    const bool visible = (w.style & WS_VISIBLE) != 0;
    if (visible && !w.view->isOnDesktop()) {
        int flags = juce::ComponentPeer::windowAppearsOnTaskbar;
        if ((w.style & WS_CAPTION) == WS_CAPTION)
            flags |= juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowHasCloseButton;
        if (w.style & WS_THICKFRAME)
            flags |= juce::ComponentPeer::windowIsResizable;
        if (w.style & WS_MINIMIZEBOX && (w.style & WS_CAPTION) == WS_CAPTION)
            flags |= juce::ComponentPeer::windowHasMinimiseButton;
        if (w.style & WS_MAXIMIZEBOX && (w.style & WS_CAPTION) == WS_CAPTION)
            flags |= juce::ComponentPeer::windowHasMaximiseButton;
        if (w.exStyle & WS_EX_TOOLWINDOW)
            flags &= ~juce::ComponentPeer::windowAppearsOnTaskbar;
        w.view->setName(juce::String::fromUTF8(w.text.c_str()));
        w.view->addToDesktop(flags);
        w.view->setVisible(true);
    } else if (!visible && w.view->isOnDesktop()) {
        w.view->removeFromDesktop();
    }
}

} // namespace winui::detail
