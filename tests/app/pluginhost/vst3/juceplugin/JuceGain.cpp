// A stereo gain on the peer framework's audio processor, wrapped by that
// framework's own VST 3 plug-in client: one parameter from 0 to 2, its value
// as the state, and a small view that a click makes larger.
#include <juce_audio_processors/juce_audio_processors.h>

namespace {

class GainEditor : public juce::AudioProcessorEditor {
public:
    explicit GainEditor(juce::AudioProcessor& processor) : AudioProcessorEditor(processor) { setSize(240, 120); }
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::darkgreen);
        g.setColour(juce::Colours::white);
        g.drawText(JucePlugin_Name, getLocalBounds(), juce::Justification::centred);
    }
    // The view asks its host for a new size, as resizable views do.
    void mouseDown(const juce::MouseEvent&) override { setSize(320, 160); }
};

class GainProcessor : public juce::AudioProcessor {
public:
    GainProcessor()
        : AudioProcessor(BusesProperties()
                             .withInput("In", juce::AudioChannelSet::stereo())
                             .withOutput("Out", juce::AudioChannelSet::stereo()))
    {
        gain_ = new juce::AudioParameterFloat(juce::ParameterID{"gain", 1}, "Gain", 0.0f, 2.0f, 1.0f);
        addParameter(gain_);
    }
    const juce::String getName() const override { return JucePlugin_Name; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.applyGain(gain_->get()); }
    juce::AudioProcessorEditor* createEditor() override { return new GainEditor(*this); }
    bool hasEditor() const override { return true; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    double getTailLengthSeconds() const override { return 0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& data) override
    {
        juce::MemoryOutputStream(data, false).writeFloat(gain_->get());
    }
    void setStateInformation(const void* data, int size) override
    {
        if (size >= 4)
            *gain_ = juce::MemoryInputStream(data, static_cast<size_t>(size), false).readFloat();
    }

private:
    juce::AudioParameterFloat* gain_;
};

} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new GainProcessor();
}
