// Fonts and colours of the standard controls.
#include "ControlSupport.h"
#include "../Fonts.h"
#include "../GdiObjects.h"

namespace winui::detail {

juce::Font ControlFont(HWND hwnd)
{
    if (RecordPtr w = FindWindowRecord(hwnd))
        if (auto font = FindGdi<FontObject>(w->font, GdiKind::Font))
            return font->font;
    return FontFromLogFont(DefaultGuiLogFont());
}

ControlColours AskParentColours(HWND control, UINT ctlColorMessage)
{
    const bool field = ctlColorMessage == WM_CTLCOLOREDIT || ctlColorMessage == WM_CTLCOLORLISTBOX;
    ControlColours out{ToColour(GetSysColor(COLOR_WINDOWTEXT)), ToColour(GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE))};
    const HWND parent = GetParent(control);
    if (!parent)
        return out;
    const HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessage(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                                              reinterpret_cast<LPARAM>(control)));
    out.text = ToColour(GetTextColor(dc));
    if (auto b = FindGdi<BrushObject>(brush, GdiKind::Brush))
        out.background = b->style == BS_NULL ? juce::Colours::transparentBlack : ToColour(b->color);
    DeleteDC(dc);
    return out;
}

juce::Component* KeyWidgetOf(HWND hwnd)
{
    const RecordPtr w = FindWindowRecord(hwnd);
    if (!w || !w->client || !w->klass || !w->klass->WidgetTakesKeys())
        return nullptr;
    for (juce::Component* child : w->client->getChildren())
        if (const auto* widget = dynamic_cast<ControlWidget*>(child); widget && widget->Handle() == hwnd)
            return child;
    return nullptr;
}

} // namespace winui::detail
