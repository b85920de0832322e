#include "builtin/gui/GruelAudioProcessorEditor.h"

#include "builtin/gui/Meters.h"

#include <vector>

namespace {

// The processor keeps JUCE's index-based parameter calls.
#define QA_JUCE_LEGACY(call)                                                                                           \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"") call;              \
    _Pragma("GCC diagnostic pop")

} // namespace

GruelAudioProcessorEditor::GruelAudioProcessorEditor(GruelAudioProcessor& processor, const GUIFactory& createGUI)
    : juce::AudioProcessorEditor(processor), processor_(processor), lastBypass_(processor.IsBypassed())
{
    gui_.reset(createGUI(this));
    gui_->Initialise();
    setSize(gui_->getWidth(), gui_->getHeight());
    const int count = processor_.getNumParameters();
    if (count > 0)
        updateMarks_.setRange(0, count, true);
    UpdateFromProcessor();
    addAndMakeVisible(*gui_);
    juce::Timer::startTimer(16);
    juce::HighResolutionTimer::startTimer(16);
}

GruelAudioProcessorEditor::~GruelAudioProcessorEditor()
{
    // No display data may reach the GUI once it is going.
    juce::HighResolutionTimer::stopTimer();
    juce::Timer::stopTimer();
    gui_.reset();
}

void GruelAudioProcessorEditor::resized()
{
    gui_->setBounds(0, 0, gui_->getWidth(), gui_->getHeight());
}

void GruelAudioProcessorEditor::timerCallback()
{
    TrackScreenPosition();
    UpdateFromProcessor();
}

void GruelAudioProcessorEditor::TrackScreenPosition()
{
    juce::Point<int> position;
    for (juce::Component* c = this; c; c = c->getParentComponent())
        position += c->getPosition();
    if (position != lastScreenPosition_) {
        // A popup of the GUI would be left hanging where the editor was.
        juce::PopupMenu::dismissAllActiveMenus();
        lastScreenPosition_ = position;
    }
}

void GruelAudioProcessorEditor::UpdateFromProcessor()
{
    const bool bypass = processor_.IsBypassed();
    if (bypass != lastBypass_) {
        lastBypass_ = bypass;
        gui_->SetBypassed(bypass);
    }
    const int channels = processor_.getTotalNumInputChannels();
    if (channels != lastChannels_) {
        lastChannels_ = channels;
        gui_->SetNumChannels(channels);
    }
    const double rate = processor_.getSampleRate();
    if (rate != lastSampleRate_) {
        lastSampleRate_ = rate;
        gui_->SetSampleRate(rate);
    }
    PushChangedParameters();
    PollMeters();
}

bool GruelAudioProcessorEditor::TakeParameterChanged(int index)
{
    if (updateMarks_[index]) {
        updateMarks_.clearBit(index);
        return true;
    }
    return processor_.TakeParameterChanged(index);
}

void GruelAudioProcessorEditor::PushChangedParameters()
{
    for (int i = 0; i < processor_.getNumParameters(); ++i) {
        if (!TakeParameterChanged(i))
            continue;
        const juce::String value = processor_.getParameterName(i).isEmpty() ? juce::String()
                                                                            : processor_.getParameterText(i);
        gui_->UpdateControlsForParameter(i, processor_.getParameter(i),
                                         value + " " + processor_.getParameterLabel(i));
    }
}

namespace {

// The meter groups draw off the message thread; what they drew reaches the
// screen only by a repaint here.
void RepaintRenderedMeterGroups(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren()) {
        if (auto* group = dynamic_cast<IOMeterGroup*>(child); group && group->TakeRenderChanged())
            group->repaint();
        RepaintRenderedMeterGroups(*child);
    }
}

} // namespace

void GruelAudioProcessorEditor::PollMeters()
{
    const int n = gui_->GetNumMeterValues();
    if (n < 1) {
        gui_->UpdateMeters(nullptr);
        return;
    }
    std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
    processor_.GetMeterData(values.data());
    gui_->UpdateMeters(values.data());
    RepaintRenderedMeterGroups(*this);
}

void GruelAudioProcessorEditor::hiResTimerCallback()
{
    const int count = processor_.GetNumDataKinds();
    for (int i = 0; i < count; ++i)
        if (const void* data = processor_.FetchData(i))
            gui_->SetDisplayData(i, data);
}

void GruelAudioProcessorEditor::BeginParameterChangeGesture(int index)
{
    processor_.beginParameterChangeGesture(index);
}

void GruelAudioProcessorEditor::EndParameterChangeGesture(int index)
{
    processor_.endParameterChangeGesture(index);
}

void GruelAudioProcessorEditor::SetParameterNormalised(int index, float value)
{
    const float v = juce::jlimit(0.0f, 1.0f, value);
    if (index < 0 || index >= processor_.getNumParameters())
        return;
    // Left alone while the user holds it; the host is told either way.
    QA_JUCE_LEGACY(processor_.setParameterNotifyingHost(index, v))
    processor_.StoreParameterFromNormalised(index, v);
}

void GruelAudioProcessorEditor::SetParameterFromUnits(int index, float value)
{
    if (index < 0 || index >= processor_.getNumParameters())
        return;
    processor_.SetParameterFromUnitsNotifying(index, value);
    processor_.StoreParameterFromUnits(index, value);
}

void GruelAudioProcessorEditor::ResetParameterToDefault(int index)
{
    if (index < 0 || index >= processor_.getNumParameters())
        return;
    IGruelGUIListener& self = *this;
    self.SetParameterNormalised(index, processor_.getParameterDefaultValue(index));
}

double GruelAudioProcessorEditor::ConvertToUnits(int index, double normalisedValue)
{
    return processor_.ParameterFromNormalised(index, static_cast<float>(normalisedValue));
}

double GruelAudioProcessorEditor::ConvertToNormalised(int index, double valueInUnits)
{
    return processor_.ParameterToNormalised(index, static_cast<float>(valueInUnits));
}

void GruelAudioProcessorEditor::RequestControlUpdate(int index)
{
    if (index >= 0)
        updateMarks_.setBit(index);
}

void GruelAudioProcessorEditor::SendToDSP(int command)
{
    processor_.RequestData(command);
}

Soup::IDefs* GruelAudioProcessorEditor::GetParameterDefs()
{
    return &processor_.GetDefs();
}
