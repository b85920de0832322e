#include "builtin/gui/QVTControls.h"

QVTSlider::QVTSlider()
{
    setRange(0.0, 1.0, 0.0);
    setSliderStyle(juce::Slider::LinearVertical);
    // The look draws the control from images alone; values show in value labels.
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setVelocityModeParameters(1.0, 1, 0.0, false);
    baseDragDistance_ = getMouseDragSensitivity();
}

bool QVTSlider::DragsByDistance() const
{
    const auto style = getSliderStyle();
    return style == LinearVertical || style == LinearHorizontal || style == RotaryHorizontalVerticalDrag ||
           style == RotaryVerticalDrag || style == RotaryHorizontalDrag;
}

void QVTSlider::MoveReference(const juce::MouseEvent& e)
{
    reference_ = e.position;
    referenceProportion_ = valueToProportionOfLength(getValue());
}

void QVTSlider::ChooseDragDistance(const juce::MouseEvent& e)
{
    const bool fine = e.mods.isShiftDown();
    setMouseDragSensitivity(fine ? 6 * baseDragDistance_ : baseDragDistance_);
    if (fine != fine_)
        MoveReference(e);
    fine_ = fine;
}

void QVTSlider::mouseDown(const juce::MouseEvent& e)
{
    fine_ = e.mods.isShiftDown();
    setMouseDragSensitivity(fine_ ? 6 * baseDragDistance_ : baseDragDistance_);
    juce::Slider::mouseDown(e);
    MoveReference(e);
    ignoreDrag_ = e.mods.isCommandDown();
}

void QVTSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (ignoreDrag_)
        return;
    if (e.mods.isCommandDown()) {
        // A Ctrl-click only resets the parameter: the rest of the drag is ignored.
        ignoreDrag_ = true;
        return;
    }
    ChooseDragDistance(e);
    if (!isEnabled())
        return;
    if (!DragsByDistance()) {
        juce::Slider::mouseDrag(e);
        return;
    }
    const auto style = getSliderStyle();
    float travel = 0.0f;
    if (style == LinearVertical || style == RotaryVerticalDrag)
        travel = reference_.y - e.position.y;
    else if (style == LinearHorizontal || style == RotaryHorizontalDrag)
        travel = e.position.x - reference_.x;
    else
        travel = (e.position.x - reference_.x) + (reference_.y - e.position.y);
    const double proportion =
        juce::jlimit(0.0, 1.0, referenceProportion_ + travel / static_cast<double>(getMouseDragSensitivity()));
    setValue(proportionOfLengthToValue(proportion), juce::sendNotificationSync);
}

QVTRotary::QVTRotary(int style, int glowDirection)
{
    setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xff41fcff));
    setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    getProperties().set("GlowDirection", glowDirection);
    getProperties().set("Style", style);
    setRange(0.0, 1.0, 0.0);
    if (style < 7)
        setSize(63, 63);
    else if (style == 7)
        setSize(91, 91);
    else if (style == 8)
        setSize(134, 134);
}

QVTLabel::QVTLabel(int style)
{
    addChildComponent(slider_);
    slider_.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    getProperties().set("Style", style);
    setSize(49, 20);
    setEditable(false, true, true);
    setColour(juce::Label::textColourId, juce::Colour(0xff000000));
    setColour(juce::Label::textWhenEditingColourId, juce::Colour(0xff000000));
    setColour(juce::Label::backgroundWhenEditingColourId, juce::Colour(0xffffffff));
    setColour(juce::Label::outlineWhenEditingColourId, juce::Colour(0xff82b1e4));
    addMouseListener(&slider_, false);
    slider_.addListener(this);
    slider_.SetBaseDragDistance(222);
}

QVTLabel::~QVTLabel()
{
    slider_.removeListener(this);
    removeMouseListener(&slider_);
}

void QVTLabel::sliderValueChanged(juce::Slider* slider)
{
    if (slider != &slider_)
        slider_.setValue(slider->getValue(), juce::dontSendNotification);
}

void QVTLabel::sliderDragStarted(juce::Slider*)
{
    setColour(juce::Label::textColourId, juce::Colour(0xff5f283c));
}

void QVTLabel::sliderDragEnded(juce::Slider*)
{
    setColour(juce::Label::textColourId, juce::Colour(0xff000000));
}

void QVTLabel::editorShown(juce::TextEditor* editor)
{
    const auto background = findColour(juce::Label::backgroundWhenEditingColourId);
    const auto text = findColour(juce::Label::textWhenEditingColourId);
    const auto outline = findColour(juce::Label::outlineWhenEditingColourId);
    editor->setColour(juce::TextEditor::backgroundColourId, background);
    editor->setColour(juce::TextEditor::textColourId, text);
    editor->setColour(juce::TextEditor::highlightedTextColourId, text);
    editor->setColour(juce::TextEditor::highlightColourId, outline);
    editor->setColour(juce::TextEditor::outlineColourId, outline);
    editor->setColour(juce::TextEditor::focusedOutlineColourId, outline);
    editor->setColour(juce::TextEditor::shadowColourId, outline.withAlpha(0.5f));
    // The unit is dropped: the edit starts with the number alone.
    editor->setText(getText().retainCharacters("-.0123456789"), false);
    editor->selectAll();
}

void QVTLabel::resized()
{
    juce::Label::resized();
    slider_.setBounds(getLocalBounds());
    if (auto* editor = getCurrentTextEditor())
        editor->setBounds(getLocalBounds());
}

QVTToggleButton::QVTToggleButton(int style)
{
    setButtonText({});
    getProperties().set("Style", style);
    setSize(52, 60);
}

bool QVTToggleButton::hitTest(int x, int y)
{
    if (!juce::ToggleButton::hitTest(x, y))
        return false;
    const int style = getProperties().getWithDefault("Style", 1);
    if (style > 12)
        return false;
    if (style >= 3 && style <= 8)
        return x >= 8 && x <= 32 && y >= 10 && y <= 34;
    return x > 8 && x < 43 && y > 10 && y < 37;
}
