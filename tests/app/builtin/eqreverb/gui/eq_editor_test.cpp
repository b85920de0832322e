// The EQ's editor and response graph: the graph's curves against the real
// DSP's measured response, the level range, node drags, and the editor's
// bank rebinding, shelf-dependent knob, slope buttons and switch-in rule.
#include "EditorFixture.h"
#include "eqreverb/EQDSP.h"
#include "eqreverb/EQDefs.h"
#include "eqreverb/EQProcessor.h"
#include "eqreverb/gui/EQEditor.h"

#include <cmath>

namespace {

using EQEditor = EditorFixture<EQ_AudioProcessor, EQ_AudioProcessorEditor>;

// The gain in dB of a stereo EQ at one frequency, from a sine after the glides
// settle (the slow cut glide takes over half a second).
double MeasuredGainDb(EQ_DSP& dsp, double hz)
{
    constexpr int kLength = 88200, kSettle = 66150, kBlock = 512;
    std::vector<float> left(kLength), right(kLength);
    for (int i = 0; i < kLength; ++i)
        left[static_cast<std::size_t>(i)] = right[static_cast<std::size_t>(i)] =
            static_cast<float>(0.25 * std::sin(2.0 * juce::MathConstants<double>::pi * hz * i / 44100.0));
    for (int start = 0; start < kLength; start += kBlock) {
        float* channels[2] = {left.data() + start, right.data() + start};
        dsp.Process(channels, std::min(kBlock, kLength - start));
    }
    double s = 0.0, c = 0.0;
    for (int i = kSettle; i < kLength; ++i) {
        const double w = 2.0 * juce::MathConstants<double>::pi * hz * i / 44100.0;
        s += left[static_cast<std::size_t>(i)] * std::sin(w);
        c += left[static_cast<std::size_t>(i)] * std::cos(w);
    }
    const double amplitude = 2.0 * std::sqrt(s * s + c * c) / (kLength - kSettle);
    return 20.0 * std::log10(amplitude / 0.25);
}

juce::MouseEvent Mouse(juce::Component& c, juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(source, p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p, now, 1, false);
}

struct EQGraphCase : EQEditor {
    void SetUnits(int index, float units) { Listener().SetParameterFromUnits(index, units); }
    void Tick()
    {
        editor->UpdateFromProcessor();
        editor->UpdateFromProcessor();
        Gui().graph.Refresh();
    }
    float Units(int index) { return processor.ParameterFromNormalised(index, processor.getParameter(index)); }
};

TEST_F(EQGraphCase, CurvesFollowTheRealDSPsResponse)
{
    // Every element in: a bell cut, a bell boost, a high shelf and both cuts.
    const std::pair<int, float> settings[] = {
        {kEQLowIn, 1}, {kEQLowFrequency, 150}, {kEQLowGain, 9}, {kEQLowQ, 1.0f},
        {kEQMidIn, 1}, {kEQMidFrequency, 1200}, {kEQMidGain, -7}, {kEQMidQ, 2.5f},
        {kEQHighIn, 1}, {kEQHighShelf, 1}, {kEQHighFrequency, 6000}, {kEQHighGain, 5},
        {kEQLowCutIn, 1}, {kEQLowCutFrequency, 40}, {kEQLowCutSlope, 3},
        {kEQHighCutIn, 1}, {kEQHighCutFrequency, 16000}, {kEQHighCutSlope, 2},
    };
    for (const auto& [index, units] : settings)
        SetUnits(index, units);
    Tick();

    EQ_DSP dsp;
    dsp.Prepare(44100.0, 2, 512);
    for (int i = 0; i < kEQParameterCount; ++i)
        dsp.SetParameter(i, Units(i));
    auto& graph = Gui().graph;
    const auto& f = graph.Frequencies();
    const auto& combined = graph.CombinedCurve();
    ASSERT_EQ(combined.size(), f.size());
    ASSERT_GT(f.size(), 100u);
    for (double hz : {35.0, 150.0, 1200.0, 5000.0, 15000.0}) {
        std::size_t i = 0;
        while (i + 1 < f.size() && f[i] < hz)
            ++i;
        EXPECT_NEAR(combined[i], MeasuredGainDb(dsp, f[i]), 0.05) << f[i] << " Hz";
    }
    // The elements add up to the combined line, and the bell peaks where it is set.
    double sum = 0.0;
    for (int e = 0; e < 5; ++e)
        sum += graph.ElementCurve(e)[f.size() / 2];
    EXPECT_NEAR(sum, combined[f.size() / 2], 1e-9);
    std::size_t mid = 0;
    while (f[mid] < 1200.0)
        ++mid;
    EXPECT_NEAR(graph.ElementCurve(1)[mid], -7.0, 0.1);
}

TEST_F(EQGraphCase, FlatAtRestAndTheRangeWidensOnlyForSectionsPastTwentyDecibels)
{
    auto& graph = Gui().graph;
    Tick();
    for (double v : graph.CombinedCurve())
        ASSERT_EQ(v, 0.0);
    EXPECT_EQ(graph.VisibleLevelSpan(), 20.0f);

    for (const auto& [index, units] : std::initializer_list<std::pair<int, float>>{
             {kEQMidIn, 1}, {kEQMidGain, 18}, {kEQMidQ, 0.5f}})
        SetUnits(index, units);
    Tick();
    EXPECT_EQ(graph.VisibleLevelSpan(), 20.0f);

    // A second bell on top of it: about 30 dB together.
    for (const auto& [index, units] : std::initializer_list<std::pair<int, float>>{
             {kEQLowIn, 1}, {kEQLowFrequency, 400}, {kEQLowGain, 14}, {kEQLowQ, 0.5f}, {kEQMidFrequency, 400}})
        SetUnits(index, units);
    Tick();
    double peak = 0.0;
    for (std::size_t i = 0; i < graph.Frequencies().size(); ++i)
        peak = std::max(peak, std::abs(graph.ElementCurve(0)[i] + graph.ElementCurve(1)[i]));
    EXPECT_GT(peak, 25.0);
    EXPECT_NEAR(graph.VisibleLevelSpan(), peak, 1e-3);
}

TEST_F(EQGraphCase, NodeDragsSwitchInAndSetFrequencyGainQAndSlope)
{
    auto& graph = Gui().graph;
    Tick();
    // The mid bell is out: a drag switches it in, then moves it.
    ASSERT_EQ(Units(kEQMidIn), 0.0f);
    EXPECT_FLOAT_EQ(graph.NodeOpacity(1), 0.65f);
    const auto node = graph.NodeCentre(1);
    graph.mouseDown(Mouse(graph, node));
    EXPECT_TRUE(graph.IsNodePressed(1));
    graph.mouseDrag(Mouse(graph, node + juce::Point<float>(20.0f, -10.0f)));
    graph.mouseUp(Mouse(graph, node + juce::Point<float>(20.0f, -10.0f)));
    EXPECT_EQ(Units(kEQMidIn), 1.0f);
    EXPECT_GT(Units(kEQMidFrequency), 1000.0f);
    EXPECT_GT(Units(kEQMidGain), 1.0f);
    EXPECT_FALSE(graph.IsNodePressed(1));

    // Alt-drag on a bell changes its Q alone, and never past 16.
    Tick();
    const float frequency = Units(kEQMidFrequency), gain = Units(kEQMidGain);
    const auto at = graph.NodeCentre(1);
    graph.mouseDown(Mouse(graph, at));
    const auto alt = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
    graph.mouseDrag(Mouse(graph, at + juce::Point<float>(0.0f, 500.0f), alt));
    graph.mouseUp(Mouse(graph, at));
    EXPECT_FLOAT_EQ(Units(kEQMidFrequency), frequency);
    EXPECT_FLOAT_EQ(Units(kEQMidGain), gain);
    EXPECT_NEAR(Units(kEQMidQ), 16.0f, 1e-3f);

    // The low cut's node: the upper half gives 6 dB/octave, the bottom edge 36.
    Tick();
    const auto plot = graph.Plot();
    for (const auto& [y, step] : {std::pair<float, float>{plot.getBottom(), 6.0f}, {plot.getY() + 2.0f, 1.0f}}) {
        const auto cut = graph.NodeCentre(3);
        graph.mouseDown(Mouse(graph, cut));
        graph.mouseDrag(Mouse(graph, {cut.x, y}));
        graph.mouseUp(Mouse(graph, {cut.x, y}));
        EXPECT_FLOAT_EQ(Units(kEQLowCutSlope), step) << y;
        EXPECT_EQ(Units(kEQLowCutIn), 1.0f);
        Tick();
    }
}

TEST_F(EQGraphCase, WheelKeepsQAndOvershootInRangeAndADoubleClickToggles)
{
    auto& graph = Gui().graph;
    Tick();
    juce::MouseWheelDetails wheel{};
    for (const auto& [delta, q] : {std::pair<float, float>{-5.0f, 16.0f}, {5.0f, 0.5f}}) {
        wheel.deltaY = delta;
        graph.mouseWheelMove(Mouse(graph, graph.NodeCentre(1)), wheel);
        EXPECT_NEAR(Units(kEQMidQ), q, 1e-3f) << delta;
        Tick();
    }
    // With shelving on, the wheel moves the overshoot instead, within 0..40 %.
    SetUnits(kEQHighShelf, 1);
    Tick();
    const float q = Units(kEQHighQ);
    for (const auto& [delta, overshoot] : {std::pair<float, float>{9.0f, 40.0f}, {-9.0f, 0.0f}}) {
        wheel.deltaY = delta;
        graph.mouseWheelMove(Mouse(graph, graph.NodeCentre(2)), wheel);
        EXPECT_NEAR(Units(kEQHighOvershoot), overshoot, 1e-3f) << delta;
        Tick();
    }
    EXPECT_FLOAT_EQ(Units(kEQHighQ), q);

    // A double-click switches a dimmed element in, and out again (away from the
    // low cut's node, which by default lies on the same spot and above it).
    SetUnits(kEQLowFrequency, 250.0f);
    SetUnits(kEQLowIn, 0.0f);
    Tick();
    ASSERT_EQ(Units(kEQLowIn), 0.0f);
    graph.mouseDoubleClick(Mouse(graph, graph.NodeCentre(0)));
    EXPECT_EQ(Units(kEQLowIn), 1.0f);
    Tick();
    EXPECT_FLOAT_EQ(graph.NodeOpacity(0), 1.0f);
    graph.mouseDoubleClick(Mouse(graph, graph.NodeCentre(0)));
    EXPECT_EQ(Units(kEQLowIn), 0.0f);
}

TEST_F(EQEditor, BankBRebindsEveryControlAndTheGraphFollowsOnlyTheShownBank)
{
    auto& gui = Gui();
    EXPECT_EQ(editor->getWidth(), 505);
    EXPECT_EQ(editor->getHeight(), 445);
    EXPECT_EQ(gui.graph.getBounds(), juce::Rectangle<int>(19, 51, 466, 105));
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfGain), kEQLowGain);

    gui.bankB.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    editor->UpdateFromProcessor();
    editor->UpdateFromProcessor();
    EXPECT_FALSE(gui.BankAShown());
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfGain), kEQLowGain + 33);
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfGainLabel.GetSlider()), kEQLowGain + 33);
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.inputGain), kEQInputGain + 33);

    // Turning bank B's LF gain edits parameter 48 and switches bank B's LF in.
    const float bankAGain = processor.getParameter(kEQLowGain);
    gui.lfGain.setValue(0.8, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(processor.getParameter(kEQLowGain + 33), 0.8f);
    EXPECT_EQ(processor.getParameter(kEQLowGain), bankAGain);
    EXPECT_EQ(processor.getParameter(kEQLowIn + 33), 1.0f);
    EXPECT_EQ(processor.getParameter(kEQLowIn), 0.0f);

    // Ctrl-clicking B resets the bank choice to its default, A.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    gui.bankB.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_EQ(processor.getParameter(kEQBankSelect), 0.0f);
    editor->UpdateFromProcessor();
    EXPECT_TRUE(gui.BankAShown());
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfGain), kEQLowGain);
    processor.setParameter(kEQBankSelect, 1.0f);
    editor->UpdateFromProcessor();
    ASSERT_FALSE(gui.BankAShown());

    // A bank-A change while B is shown leaves the graph alone.
    editor->UpdateFromProcessor();
    gui.graph.Refresh();
    const std::vector<double> before = gui.graph.ElementCurve(0);
    processor.setParameter(kEQLowIn, 1.0f);
    processor.setParameter(kEQLowGain, 1.0f);
    editor->UpdateFromProcessor();
    gui.graph.Refresh();
    EXPECT_EQ(gui.graph.ElementCurve(0), before);
}

TEST_F(EQEditor, ShelfRebindsTheThirdKnobAndSlopeButtonsCycleAndSwitchIn)
{
    auto& gui = Gui();
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfQ), kEQLowQ);
    EXPECT_EQ(static_cast<int>(gui.lfQ.getProperties()["GlowDirection"]), 3);
    gui.lfShelf.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    editor->UpdateFromProcessor();
    EXPECT_EQ(processor.getParameter(kEQLowShelf), 1.0f);
    EXPECT_EQ(processor.getParameter(kEQLowIn), 1.0f);
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfQ), kEQLowOvershoot);
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfQLabel), kEQLowOvershoot);
    EXPECT_EQ(static_cast<int>(gui.lfQ.getProperties()["GlowDirection"]), 0);
    processor.setParameter(kEQLowShelf, 0.0f);
    editor->UpdateFromProcessor();
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.lfQ), kEQLowQ);

    const juce::String start = gui.lowCutSlope.getButtonText();
    EXPECT_EQ(start, "6dB");
    juce::StringArray captions;
    for (int i = 0; i < 6; ++i) {
        gui.lowCutSlope.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        editor->UpdateFromProcessor();
        captions.add(gui.lowCutSlope.getButtonText());
        EXPECT_FALSE(gui.lowCutSlope.getToggleState());
    }
    EXPECT_EQ(captions.joinIntoString(" "), "12dB 18dB 24dB 30dB 36dB 6dB");
    EXPECT_EQ(processor.getParameter(kEQLowCutIn), 1.0f);
    EXPECT_EQ(processor.getParameter(kEQHighCutIn), 0.0f);
}

TEST_F(EQEditor, RendersGraphControlsAndMeters)
{
    for (const auto& [index, units] : std::initializer_list<std::pair<int, float>>{
             {kEQLowIn, 1}, {kEQLowGain, 6}, {kEQMidIn, 1}, {kEQMidGain, -8}, {kEQMidFrequency, 800},
             {kEQHighIn, 1}, {kEQHighShelf, 1}, {kEQHighGain, 4}, {kEQLowCutIn, 1}, {kEQLowCutSlope, 3}})
        Listener().SetParameterFromUnits(index, units);
    editor->UpdateFromProcessor();
    editor->UpdateFromProcessor();
    Gui().graph.Refresh();
    const float record[4] = {0.5f, 0.4f, 0.8f, 0.7f};
    Gui().UpdateMeters(record);
    Gui().inputMeters.useTimeSlice();
    Gui().outputMeters.useTimeSlice();
    const juce::Image image = Snapshot("eq-editor");
    ASSERT_EQ(image.getWidth(), 505);
    // The combined line is yellow somewhere inside the graph.
    bool yellow = false;
    for (int x = 60; x < 480 && !yellow; ++x)
        for (int y = 55; y < 150 && !yellow; ++y) {
            const auto c = image.getPixelAt(x, y);
            yellow = c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 80;
        }
    EXPECT_TRUE(yellow);
}

} // namespace
