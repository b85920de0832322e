// Moving a child window under another parent (a bar into a dock bar or a
// floating frame): it keeps its rectangle, now in the new parent's client
// coordinates, and goes to the bottom of the new parent's z-order.
#include "Messages.h"
#include "Painting.h"
#include "WindowView.h"

using namespace winui::detail;

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    RecordPtr w = FindWindowRecord(hWndChild);
    RecordPtr parent = FindWindowRecord(hWndNewParent);
    if (!w || !parent || !w->IsChild() || !IsUiThread())
        return nullptr;
    // A window cannot move under itself or one of its own children.
    if (hWndNewParent == hWndChild || IsChild(hWndChild, hWndNewParent))
        return nullptr;
    const HWND old = w->parent;
    if (old == hWndNewParent)
        return old;
    if (RecordPtr from = FindWindowRecord(old)) {
        auto& siblings = from->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hWndChild), siblings.end());
        if (from->client)
            from->client->removeChildComponent(w->view.get());
    }
    w->parent = hWndNewParent;
    parent->children.push_back(hWndChild);
    parent->client->addChildComponent(w->view.get(), 0);
    NotePaintsMayBeDue();
    return old;
}
