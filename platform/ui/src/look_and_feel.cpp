// The layer's look and feel.
#include "Fonts.h"
#include "GdiObjects.h"
#include "LookAndFeel.h"
#include "MenuMnemonics.h"
#include "TextLayout.h"
#include "controls/ControlSupport.h"

#include "winui/WinUser.h"

namespace winui::detail {
namespace {

juce::Colour Sys(int index)
{
    return ToColour(GetSysColor(index));
}

juce::Font WidgetFont(const juce::Component& c, const juce::String& text)
{
    const juce::Font base = [&] {
        if (auto* widget = dynamic_cast<const ControlWidget*>(&c))
            return ControlFont(widget->Handle());
        return FontFromLogFont(DefaultGuiLogFont());
    }();
    return FontForText(base, text);
}

juce::Font MenuFont(const juce::String& text)
{
    return FontForText(FontFromLogFont(DefaultGuiLogFont()), text);
}

} // namespace

LayerLookAndFeel::LayerLookAndFeel()
{
    setColour(juce::TextButton::buttonColourId, Sys(COLOR_BTNFACE));
    setColour(juce::TextButton::textColourOffId, Sys(COLOR_BTNTEXT));
    setColour(juce::TextButton::textColourOnId, Sys(COLOR_BTNTEXT));
    setColour(juce::ToggleButton::textColourId, Sys(COLOR_BTNTEXT));
    setColour(juce::ToggleButton::tickColourId, Sys(COLOR_WINDOWTEXT));
    setColour(juce::TextEditor::backgroundColourId, Sys(COLOR_WINDOW));
    setColour(juce::TextEditor::textColourId, Sys(COLOR_WINDOWTEXT));
    setColour(juce::TextEditor::highlightColourId, Sys(COLOR_HIGHLIGHT));
    setColour(juce::TextEditor::highlightedTextColourId, Sys(COLOR_HIGHLIGHTTEXT));
    setColour(juce::ComboBox::backgroundColourId, Sys(COLOR_WINDOW));
    setColour(juce::ComboBox::textColourId, Sys(COLOR_WINDOWTEXT));
    setColour(juce::ComboBox::outlineColourId, Sys(COLOR_BTNSHADOW));
    setColour(juce::ComboBox::buttonColourId, Sys(COLOR_BTNFACE));
    setColour(juce::ComboBox::arrowColourId, Sys(COLOR_BTNTEXT));
    setColour(juce::ListBox::backgroundColourId, Sys(COLOR_WINDOW));
    setColour(juce::ListBox::textColourId, Sys(COLOR_WINDOWTEXT));
    setColour(juce::PopupMenu::backgroundColourId, Sys(COLOR_MENU));
    setColour(juce::PopupMenu::textColourId, Sys(COLOR_MENUTEXT));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, Sys(COLOR_HIGHLIGHT));
    setColour(juce::PopupMenu::highlightedTextColourId, Sys(COLOR_HIGHLIGHTTEXT));
    setColour(juce::Slider::thumbColourId, Sys(COLOR_HIGHLIGHT));
    setColour(juce::Slider::trackColourId, Sys(COLOR_BTNSHADOW));
    setColour(juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::GroupComponent::outlineColourId, Sys(COLOR_BTNSHADOW));
    setColour(juce::GroupComponent::textColourId, Sys(COLOR_BTNTEXT));
    setColour(juce::ScrollBar::thumbColourId, Sys(COLOR_BTNSHADOW));
}

juce::Typeface::Ptr LayerLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    return TypefaceFor(font);
}

juce::Font LayerLookAndFeel::getTextButtonFont(juce::TextButton& button, int)
{
    return WidgetFont(button, button.getButtonText());
}

void LayerLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.setColour(button.isEnabled() ? Sys(COLOR_BTNTEXT) : Sys(COLOR_GRAYTEXT));
    g.drawText(button.getButtonText(), button.getLocalBounds().reduced(2), juce::Justification::centred, true);
}

void LayerLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    // A square box with a tick for check boxes, a round one with a dot for radio buttons.
    const int box = 13;
    const juce::Rectangle<float> mark(0.0f, static_cast<float>((button.getHeight() - box) / 2), box, box);
    bool radio = false;
    if (auto* widget = dynamic_cast<const ControlWidget*>(&button)) {
        const DWORD kind = static_cast<DWORD>(GetWindowLong(widget->Handle(), GWL_STYLE)) & BS_TYPEMASK;
        radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
    }
    g.setColour(button.isEnabled() && !down ? Sys(COLOR_WINDOW) : Sys(COLOR_BTNFACE));
    radio ? g.fillEllipse(mark) : g.fillRect(mark);
    g.setColour(Sys(COLOR_BTNSHADOW));
    radio ? g.drawEllipse(mark.reduced(0.5f), 1.0f) : g.drawRect(mark, 1.0f);
    if (button.getToggleState()) {
        g.setColour(button.isEnabled() ? Sys(COLOR_WINDOWTEXT) : Sys(COLOR_GRAYTEXT));
        if (radio) {
            g.fillEllipse(mark.reduced(3.5f));
        } else {
            juce::Path tick;
            tick.startNewSubPath(mark.getX() + 3.0f, mark.getCentreY());
            tick.lineTo(mark.getX() + 5.5f, mark.getBottom() - 3.5f);
            tick.lineTo(mark.getRight() - 3.0f, mark.getY() + 3.0f);
            g.strokePath(tick, juce::PathStrokeType(1.6f));
        }
    }
    g.setFont(WidgetFont(button, button.getButtonText()));
    g.setColour(button.isEnabled() ? button.findColour(juce::ToggleButton::textColourId) : Sys(COLOR_GRAYTEXT));
    g.drawText(button.getButtonText(), box + 4, 0, button.getWidth() - box - 4, button.getHeight(),
               juce::Justification::centredLeft, true);
}

void LayerLookAndFeel::drawGroupComponentOutline(juce::Graphics& g, int width, int height, const juce::String& text,
                                                 const juce::Justification&, juce::GroupComponent& group)
{
    const juce::Font font = WidgetFont(group, text);
    const float half = font.getHeight() / 2.0f;
    const float textWidth = text.isEmpty() ? 0.0f : font.getStringWidthFloat(text) + 4.0f;
    g.setColour(Sys(COLOR_BTNSHADOW));
    juce::Path frame;
    frame.startNewSubPath(8.0f, half);
    frame.lineTo(0.5f, half);
    frame.lineTo(0.5f, height - 0.5f);
    frame.lineTo(width - 0.5f, height - 0.5f);
    frame.lineTo(width - 0.5f, half);
    frame.lineTo(8.0f + textWidth, half);
    g.strokePath(frame, juce::PathStrokeType(1.0f));
    g.setFont(font);
    g.setColour(Sys(COLOR_BTNTEXT));
    g.drawText(text, 10, 0, static_cast<int>(textWidth), static_cast<int>(font.getHeight()),
               juce::Justification::centredLeft, true);
}

juce::Font LayerLookAndFeel::getComboBoxFont(juce::ComboBox& box)
{
    return WidgetFont(box, box.getText());
}

// A combo box shows its text in a label whose font was chosen for the text
// it had when it was laid out; the face follows the text shown now.
juce::Font LayerLookAndFeel::getLabelFont(juce::Label& label)
{
    if (auto* box = dynamic_cast<juce::ComboBox*>(label.getParentComponent()))
        return WidgetFont(*box, label.getText());
    return juce::LookAndFeel_V2::getLabelFont(label);
}

juce::Font LayerLookAndFeel::getPopupMenuFont()
{
    return FontFromLogFont(DefaultGuiLogFont());
}

void LayerLookAndFeel::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& text, const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator || text.isEmpty()) {
        juce::LookAndFeel_V2::drawPopupMenuItem(g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                                text, shortcutKeyText, icon, textColour);
        return;
    }
    if (isHighlighted && isActive) {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(area);
    }
    const juce::Colour colour = !isActive      ? Sys(COLOR_GRAYTEXT)
                                : isHighlighted ? findColour(juce::PopupMenu::highlightedTextColourId)
                                                : findColour(juce::PopupMenu::textColourId);
    g.setColour(colour);
    auto r = area.reduced(1);
    const int tick = r.getHeight();
    if (isTicked) {
        auto mark = getTickShape(1.0f);
        g.fillPath(mark, mark.getTransformToScaleToFit(r.removeFromLeft(tick).reduced(tick / 4).toFloat(), true));
    } else {
        r.removeFromLeft(tick);
    }
    if (hasSubMenu) {
        const auto arrow = r.removeFromRight(tick / 2);
        juce::Path p;
        p.addTriangle(arrow.getX(), arrow.getCentreY() - 4.0f, arrow.getX(), arrow.getCentreY() + 4.0f,
                      arrow.getRight(), static_cast<float>(arrow.getCentreY()));
        g.fillPath(p);
    }
    const juce::String shown = StripPrefixes(text);
    const juce::Font font = MenuFont(shown);
    g.setFont(font);
    const auto textArea = r.reduced(2, 0);
    g.drawText(shown, textArea, juce::Justification::centredLeft, true);
    if (const int at = MnemonicIndex(text); at >= 0) {
        const float left = static_cast<float>(textArea.getX()) + font.getStringWidthFloat(shown.substring(0, at));
        const float width = font.getStringWidthFloat(shown.substring(at, at + 1));
        const float baseline = static_cast<float>(textArea.getCentreY()) + font.getHeight() / 2 - font.getDescent();
        g.fillRect(left, baseline + 1.0f, width, 1.0f);
    }
    if (shortcutKeyText.isNotEmpty()) {
        g.setFont(MenuFont(shortcutKeyText));
        g.drawText(shortcutKeyText, r.reduced(4, 0), juce::Justification::centredRight, true);
    }
}

void LayerLookAndFeel::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                 int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    juce::LookAndFeel_V2::getIdealPopupMenuItemSize(StripPrefixes(text), isSeparator, standardMenuItemHeight,
                                                    idealWidth, idealHeight);
}

void LayerLookAndFeel::preparePopupMenuWindow(juce::Component& window)
{
    AddMnemonicKeys(window);
}

juce::Font LayerLookAndFeel::getMenuBarFont(juce::MenuBarComponent&, int, const juce::String& itemText)
{
    return MenuFont(itemText);
}

void LayerLookAndFeel::drawMenuBarBackground(juce::Graphics& g, int, int, bool, juce::MenuBarComponent&)
{
    g.fillAll(Sys(COLOR_MENU));
}

} // namespace winui::detail
