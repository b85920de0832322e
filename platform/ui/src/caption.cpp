#include "Caption.h"

#include "Fonts.h"
#include "GdiObjects.h"
#include "Geometry.h"

#include "winui/Icon.h"
#include "winui/FrameWnd.h"

namespace winui::detail {
namespace {

constexpr int kButtonGap = 2;

bool IsActive(const WindowRecord& w)
{
    if (!w.IsChild())
        return ::GetActiveWindow() == w.hwnd;
    return w.parent && reinterpret_cast<HWND>(::SendMessage(w.parent, WM_MDIGETACTIVE, 0, 0)) == w.hwnd;
}

juce::Rectangle<int> CaptionBar(const WindowRecord& w)
{
    if (!HasCaption(w))
        return {};
    const int edge = EdgeWidth(w);
    const int width = static_cast<int>(w.rect.right - w.rect.left);
    return {edge, edge, std::max(0, width - 2 * edge), CaptionHeight(w)};
}

void DrawButtonGlyph(juce::Graphics& g, juce::Rectangle<float> box, int hit, bool restore)
{
    const auto r = box.reduced(box.getWidth() * 0.3f, box.getHeight() * 0.3f);
    switch (hit) {
    case HTMINBUTTON:
        g.fillRect(r.getX(), r.getBottom() - 2.0f, r.getWidth(), 2.0f);
        break;
    case HTMAXBUTTON:
        if (restore) {
            g.drawRect(r.withTrimmedRight(3.0f).withTrimmedTop(3.0f), 1.0f);
            g.drawRect(r.withTrimmedLeft(3.0f).withTrimmedBottom(3.0f), 1.0f);
        } else {
            g.drawRect(r, 1.0f);
            g.fillRect(r.getX(), r.getY(), r.getWidth(), 2.0f);
        }
        break;
    case HTCLOSE:
        g.drawLine(r.getX(), r.getY(), r.getRight(), r.getBottom(), 1.5f);
        g.drawLine(r.getX(), r.getBottom(), r.getRight(), r.getY(), 1.5f);
        break;
    default:
        break;
    }
}

} // namespace

bool DrawsOwnCaption(const WindowRecord& w)
{
    if ((w.style & WS_CAPTION) != WS_CAPTION)
        return false;
    if (w.IsChild())
        return (w.exStyle & WS_EX_MDICHILD) != 0;
    // Dialogs and floating tool windows (the bars' frames) look the same
    // with or without a window manager.
    return juce::String(w.className).equalsIgnoreCase(WC_DIALOG) || (w.exStyle & WS_EX_TOOLWINDOW) != 0;
}

bool HasCaption(const WindowRecord& w)
{
    return DrawsOwnCaption(w) && !(w.style & WS_MAXIMIZE);
}

int CaptionHeight(const WindowRecord& w)
{
    return HasCaption(w) ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

juce::Rectangle<int> CaptionButtonArea(const WindowRecord& w, int hit)
{
    const juce::Rectangle<int> bar = CaptionBar(w);
    if (bar.isEmpty() || !(w.style & WS_SYSMENU))
        return {};
    const int size = bar.getHeight() - 2 * kButtonGap;
    // From the right: close, maximise, minimise.
    int slot = 0;
    switch (hit) {
    case HTCLOSE: slot = 0; break;
    case HTMAXBUTTON:
        if (!(w.style & WS_MAXIMIZEBOX))
            return {};
        slot = 1;
        break;
    case HTMINBUTTON:
        if (!(w.style & WS_MINIMIZEBOX))
            return {};
        slot = 2;
        break;
    default: return {};
    }
    const int right = bar.getRight() - kButtonGap - slot * (size + kButtonGap);
    return {right - size, bar.getY() + kButtonGap, size, size};
}

LRESULT NonClientHitTest(const WindowRecord& w, POINT p)
{
    const int width = static_cast<int>(w.rect.right - w.rect.left);
    const int height = static_cast<int>(w.rect.bottom - w.rect.top);
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
        return HTNOWHERE;
    for (int hit : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
        if (CaptionButtonArea(w, hit).contains(static_cast<int>(p.x), static_cast<int>(p.y)))
            return hit;
    const int edge = EdgeWidth(w);
    if ((w.style & WS_THICKFRAME) && !(w.style & WS_MAXIMIZE) && edge > 0) {
        const bool left = p.x < edge, right = p.x >= width - edge;
        const bool top = p.y < edge, bottom = p.y >= height - edge;
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left)
            return HTLEFT;
        if (right)
            return HTRIGHT;
    }
    if (CaptionBar(w).contains(static_cast<int>(p.x), static_cast<int>(p.y)))
        return HTCAPTION;
    const POINT origin = ClientOriginOf(w);
    const RECT client = ClientRectOf(w);
    if (p.x >= origin.x && p.y >= origin.y && p.x < origin.x + client.right && p.y < origin.y + client.bottom)
        return HTCLIENT;
    return HTBORDER;
}

void PaintCaption(const WindowRecord& w, juce::Graphics& g, int pressedHit)
{
    const juce::Rectangle<int> bar = CaptionBar(w);
    if (bar.isEmpty())
        return;
    const bool active = IsActive(w);
    g.setColour(ToColour(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
    g.fillRect(bar);
    const juce::Colour text = ToColour(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const juce::String title = juce::String::fromUTF8(w.text.c_str());
    juce::Font font = FontForText(FontFromLogFont(DefaultGuiLogFont()), title).boldened();
    g.setFont(font);
    g.setColour(text);
    int textRight = bar.getRight() - kButtonGap;
    for (int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE})
        if (const auto box = CaptionButtonArea(w, hit); !box.isEmpty())
            textRight = std::min(textRight, box.getX() - kButtonGap);
    int textLeft = 6;
    // The window's small icon stands where the system menu opens.
    const juce::Image icon = IconImage(w.smallIcon ? w.smallIcon : w.bigIcon);
    if (icon.isValid() && (w.style & WS_SYSMENU)) {
        const int side = std::max(1, bar.getHeight() - 4);
        g.drawImage(icon, juce::Rectangle<int>(bar.getX() + 3, bar.getY() + 2, side, side).toFloat(),
                    juce::RectanglePlacement::centred);
        textLeft = side + 8;
    }
    g.drawText(title, bar.withRight(textRight).withTrimmedLeft(textLeft), juce::Justification::centredLeft, true);
    const bool iconic = (w.style & WS_MINIMIZE) != 0;
    for (int hit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) {
        const auto box = CaptionButtonArea(w, hit);
        if (box.isEmpty())
            continue;
        const bool pressed = hit == pressedHit;
        g.setColour(ToColour(GetSysColor(COLOR_BTNFACE)));
        g.fillRect(box);
        g.setColour(ToColour(GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT)));
        g.fillRect(box.getX(), box.getY(), box.getWidth(), 1);
        g.fillRect(box.getX(), box.getY(), 1, box.getHeight());
        g.setColour(ToColour(GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW)));
        g.fillRect(box.getX(), box.getBottom() - 1, box.getWidth(), 1);
        g.fillRect(box.getRight() - 1, box.getY(), 1, box.getHeight());
        g.setColour(ToColour(GetSysColor(COLOR_BTNTEXT)));
        DrawButtonGlyph(g, box.toFloat(), hit == HTMINBUTTON && iconic ? HTMAXBUTTON : hit,
                        hit == HTMAXBUTTON && iconic);
    }
}

UINT CaptionButtonCommand(const WindowRecord& w, int hit)
{
    switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMAXBUTTON: return (w.style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON: return (w.style & WS_MINIMIZE) ? SC_RESTORE : SC_MINIMIZE;
    default: return 0;
    }
}

POINT ScreenToWindowPoint(HWND hwnd, POINT screen)
{
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    return {screen.x - r.left, screen.y - r.top};
}

} // namespace winui::detail
