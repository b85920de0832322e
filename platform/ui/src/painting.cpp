// Painting: invalid areas gather per window until the queue is empty (or
// UpdateWindow asks), then WM_PAINT draws them on the window's surface, an
// image the window's client component shows. The same happens with and
// without a display, so what a window paints can always be read back.
#include "GdiObjects.h"
#include "Geometry.h"
#include "Messages.h"
#include "Painting.h"
#include "WindowClass.h"
#include "WindowView.h"

#include <set>

namespace winui::detail {
namespace {

// Marked windows for the next pass to look at.
std::set<HWND>& Dirty()
{
    static std::set<HWND> dirty;
    return dirty;
}

// Marked windows that were hidden when a pass looked: they wait for a window
// to be shown instead of being looked over again after every message.
std::set<HWND>& HiddenDirty()
{
    static std::set<HWND> hidden;
    return hidden;
}

void MarkDirty(HWND hwnd)
{
    HiddenDirty().erase(hwnd);
    Dirty().insert(hwnd);
}

void Unmark(HWND hwnd)
{
    Dirty().erase(hwnd);
    HiddenDirty().erase(hwnd);
}

int Depth(const WindowRecord& w)
{
    int depth = 0;
    for (RecordPtr p = FindWindowRecord(w.parent); p; p = FindWindowRecord(p->parent))
        ++depth;
    return depth;
}

struct DuePaint {
    int depth;
    RecordPtr window;
};

} // namespace

void ResizeSurface(WindowRecord& w)
{
    const RECT client = ClientRectOf(w);
    const int width = client.right, height = client.bottom;
    if (!w.klass || !w.klass->PaintsSurface() || width <= 0 || height <= 0) {
        w.surface = juce::Image();
    } else if (!w.surface.isValid() || w.surface.getWidth() != width || w.surface.getHeight() != height) {
        juce::Image next(juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
        next.clear(next.getBounds(), juce::Colours::white);
        if (w.surface.isValid()) {
            juce::Graphics g(next);
            g.drawImageAt(w.surface, 0, 0);
        }
        w.surface = next;
    }
    // A surface covers its whole client view with opaque pixels, so what
    // lies under the view need not be composed first.
    if (w.client)
        w.client->setOpaque(w.surface.isValid());
    ::InvalidateRect(w.hwnd, nullptr, TRUE);
}

void ShowSurface(WindowRecord& w, const juce::Rectangle<int>* area)
{
    if (w.client == nullptr)
        return;
    if (area)
        w.client->repaint(*area);
    else
        w.client->repaint();
}

void PaintNow(const RecordPtr& w)
{
    if (w->update.isEmpty())
        return;
    Unmark(w->hwnd);
    w->validatedInPaint = false;
    Deliver(w, WM_PAINT, 0, 0);
    if (w->validatedInPaint) {
        // What was invalidated after the handler validated is painted next time.
        w->validatedInPaint = false;
        return;
    }
    // A handler that did not validate would be asked again forever.
    w->update.clear();
    w->eraseNeeded = false;
    Unmark(w->hwnd);
}

void NotePaintsMayBeDue()
{
    Dirty().insert(HiddenDirty().begin(), HiddenDirty().end());
    HiddenDirty().clear();
}

bool DeliverPendingPaints()
{
    // Each window's depth once: the sort would otherwise walk the parents at every comparison.
    std::vector<DuePaint> due;
    for (auto it = Dirty().begin(); it != Dirty().end();) {
        RecordPtr w = FindWindowRecord(*it);
        if (w && IsWindowVisible(*it)) {
            due.push_back({Depth(*w), std::move(w)});
            ++it;
            continue;
        }
        // A hidden window waits to be shown; one gone needs nothing more.
        if (w)
            HiddenDirty().insert(*it);
        it = Dirty().erase(it);
    }
    std::stable_sort(due.begin(), due.end(), [](const DuePaint& a, const DuePaint& b) { return a.depth < b.depth; });
    for (const DuePaint& d : due)
        if (FindWindowRecord(d.window->hwnd))
            PaintNow(d.window);
    return !due.empty();
}

} // namespace winui::detail

using namespace winui::detail;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    const juce::Rectangle<int> client = ToJuce(ClientRectOf(*w));
    const juce::Rectangle<int> area = lpRect ? ToJuce(*lpRect).getIntersection(client) : client;
    if (area.isEmpty())
        return TRUE;
    w->update.addWithoutMerging(area);
    w->update.consolidate();
    if (bErase)
        w->eraseNeeded = true;
    MarkDirty(hWnd);
    ShowSurface(*w, &area);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    if (lpRect)
        w->update.subtract(ToJuce(*lpRect));
    else
        w->update.clear();
    w->validatedInPaint = true;
    if (w->update.isEmpty()) {
        w->eraseNeeded = false;
        Unmark(hWnd);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    const juce::Rectangle<int> client = ToJuce(ClientRectOf(*w));
    const juce::Rectangle<int> area = lpRect ? ToJuce(*lpRect).getIntersection(client) : client;
    const juce::Rectangle<int> clip = lpClipRect ? ToJuce(*lpClipRect).getIntersection(client) : client;
    const juce::Rectangle<int> target = area.getIntersection(clip);
    if (target.isEmpty())
        return TRUE;
    if (w->surface.isValid() && (dx != 0 || dy != 0)) {
        const juce::Image moved = w->surface.getClippedImage(area).createCopy();
        juce::Graphics g(w->surface);
        g.reduceClipRegion(target);
        g.drawImageAt(moved, area.getX() + dx, area.getY() + dy);
    }
    // What waited to be painted inside the area moves with the pixels.
    juce::RectangleList<int> pending = w->update;
    pending.clipTo(area);
    w->update.subtract(area);
    pending.offsetAll(dx, dy);
    pending.clipTo(target);
    juce::RectangleList<int> uncovered(target);
    uncovered.subtract(area.translated(dx, dy));
    for (const auto& r : uncovered)
        pending.addWithoutMerging(r);
    for (const auto& r : pending)
        w->update.addWithoutMerging(r);
    w->update.consolidate();
    if (!w->update.isEmpty())
        MarkDirty(hWnd);
    ShowSurface(*w, &target);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    if (lpRect)
        *lpRect = ToRect(w->update.getBounds());
    if (bErase && w->eraseNeeded && !w->update.isEmpty()) {
        HDC dc = GetDC(hWnd);
        if (::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0))
            w->eraseNeeded = false;
        ReleaseDC(hWnd, dc);
    }
    return w->update.isEmpty() ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    if (IsWindowVisible(hWnd))
        PaintNow(w);
    return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !lpPaint)
        return nullptr;
    juce::RectangleList<int> area = w->update;
    const bool erase = w->eraseNeeded;
    w->update.clear();
    w->eraseNeeded = false;
    w->validatedInPaint = true;
    Unmark(hWnd);
    HDC dc = CreateSurfaceDC(hWnd, w->surface, &area);
    lpPaint->hdc = dc;
    lpPaint->rcPaint = ToRect(area.getBounds());
    lpPaint->fErase = FALSE;
    if (erase)
        lpPaint->fErase = ::SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    DeleteDC(lpPaint->hdc);
    if (RecordPtr w = FindWindowRecord(hWnd)) {
        const juce::Rectangle<int> area = ToJuce(lpPaint->rcPaint);
        ShowSurface(*w, &area);
    }
    return TRUE;
}

HDC GetDC(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return nullptr;
    return CreateSurfaceDC(hWnd, w->surface, nullptr);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DeviceContext* dc = FindDeviceContext(hDC);
    if (!dc)
        return 0;
    // Only what was drawn is shown again: a cursor's column, not the window.
    const juce::Rectangle<int> touched = dc->touched;
    DeleteDC(hDC);
    if (RecordPtr w = FindWindowRecord(hWnd); w && !touched.isEmpty())
        ShowSurface(*w, &touched);
    return 1;
}
