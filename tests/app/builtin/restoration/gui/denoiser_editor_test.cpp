// The de-noiser's editor: every control where it belongs and bound to its
// parameter, the Track and Freeze buttons, the graph fed from the running
// effect through the display records, and the pictures.
#include "EditorFixture.h"
#include "RenderOnce.h"
#include "restoration/DeNoiserDefs.h"
#include "restoration/DeNoiserProcessor.h"
#include "restoration/gui/DeNoiserEditor.h"
#include "restoration/gui/DeNoiserLookAndFeel.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct DeNoiserEditor : EditorFixture<DeNoiser_AudioProcessor, DeNoiser_AudioProcessorEditor> {
    DeNoiserEditor()
    {
        processor.prepareToPlay(48000.0, 512);
        // The test hands the display records over itself: the editor's own
        // timer thread would take some of them, and update the graph while
        // the test reads it.
        editor->juce::HighResolutionTimer::stopTimer();
    }
    ~DeNoiserEditor() override { processor.releaseResources(); }

    // A tone in noise through the effect, the editor's timer ticking after each block.
    void Play(int blocks)
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < blocks; ++block) {
            for (int i = 0; i < 512; ++i) {
                const double t = (block * 512 + i) / 48000.0;
                const float tone = static_cast<float>(0.3 * std::sin(2 * 3.14159265358979 * 1000 * t));
                buffer.setSample(0, i, tone + static_cast<float>(noise(gen)));
                buffer.setSample(1, i, tone + static_cast<float>(noise(gen)));
            }
            processor.processBlock(buffer, midi);
            editor->hiResTimerCallback();
        }
    }
    void SetParameter(int index, float units)
    {
        Listener().SetParameterNormalised(index, static_cast<float>(Listener().ConvertToNormalised(index, units)));
    }

    std::mt19937 gen{3};
    std::normal_distribution<double> noise{0.0, 0.01};
};

TEST_F(DeNoiserEditor, EveryControlSitsAtItsPlaceBoundToItsParameter)
{
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 435);
    EXPECT_EQ(editor->getHeight(), 343);
    auto& gui = Gui();
    struct Row {
        juce::Component* control;
        int index;
        juce::Point<int> position;
    };
    const Row rows[] = {
        {&gui.track, kDeNoiserMode, {139, 161}},          {&gui.freeze, kDeNoiserMode, {139, 216}},
        {&gui.effectIn, kDeNoiserEffectIn, {192, 285}},   {&gui.sensitivity, kDeNoiserSensitivity, {91, 146}},
        {&gui.attenuation, kDeNoiserAttenuation, {315, 146}}, {&gui.hfLimit, kDeNoiserHFLimit, {215, 159}},
        {&gui.sensitivityLabel, kDeNoiserSensitivity, {80, 301}}, {&gui.attenuationLabel, kDeNoiserAttenuation, {305, 301}},
        {&gui.inputTrimLabel, kDeNoiserInputTrim, {15, 301}}, {&gui.outputTrimLabel, kDeNoiserOutputTrim, {369, 301}},
        {&gui.hfLimitLabel, kDeNoiserHFLimit, {229, 241}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.control->getPosition(), row.position) << row.index;
        EXPECT_EQ(gui.GetParameterIndexForControl(row.control), row.index) << row.position.toString();
        EXPECT_TRUE(row.control->isVisible());
    }
    EXPECT_EQ(gui.sensitivity.getBounds().getWidth(), 35);
    EXPECT_EQ(gui.attenuation.getBounds().getHeight(), 159);
    EXPECT_EQ(gui.sensitivity.GetBaseDragDistance(), 109);
    EXPECT_EQ(gui.inputMeters.getPosition(), juce::Point<int>(18, 80));
    EXPECT_EQ(gui.outputMeters.getPosition(), juce::Point<int>(372, 80));
    EXPECT_EQ(gui.graph.getBounds(), juce::Rectangle<int>(79, 49, 277, 77));
    EXPECT_EQ(gui.GetParameterIndexForControl(&gui.inputTrimLabel.GetSlider()), kDeNoiserInputTrim);
    EXPECT_EQ(gui.hfLimit.getProperties()["Style"], juce::var(7));
    EXPECT_EQ(gui.getIndexOfChildComponent(&gui.track), 0);
    EXPECT_EQ(gui.getIndexOfChildComponent(&gui.graph), 13);
    EXPECT_EQ(gui.GetNumMeterValues(), 4);
    EXPECT_EQ(gui.channelCount, 2);
}

// Each mode button names its mode: clicking it twice keeps it, and the
// fingerprint turns light green for Track and light blue for Freeze.
TEST_F(DeNoiserEditor, TrackAndFreezeSetTheModeAndTheFingerprintColour)
{
    auto& gui = Gui();
    for (int click = 0; click < 2; ++click) {
        gui.freeze.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        EXPECT_EQ(processor.getParameter(kDeNoiserMode), 1.0f);
    }
    editor->UpdateFromProcessor();
    EXPECT_TRUE(gui.freeze.getToggleState());
    EXPECT_FALSE(gui.track.getToggleState());
    EXPECT_EQ(gui.graph.Fingerprint().CurveColour().getARGB(), 0xff7deefeu);

    gui.track.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_EQ(processor.getParameter(kDeNoiserMode), 0.0f);
    editor->UpdateFromProcessor();
    EXPECT_TRUE(gui.track.getToggleState());
    EXPECT_FALSE(gui.freeze.getToggleState());
    EXPECT_EQ(gui.graph.Fingerprint().CurveColour().getARGB(), 0xff7cff97u);
}

// With the HF limit at the top the whole spectrum takes the lower colour;
// at 5 kHz the columns above it take the upper one.
TEST_F(DeNoiserEditor, TheGraphShowsTheSpectrumSplitAtTheHfLimit)
{
    auto& gui = Gui();
    Play(30);
    auto& spectrum = gui.graph.Spectrum();
    const int plotWidth = 277 - 5 - 23;
    EXPECT_EQ(spectrum.LowerCount(), plotWidth);
    EXPECT_LE(spectrum.UpperCount(), 1);
    EXPECT_TRUE(gui.graph.Fingerprint().HasProfile());

    SetParameter(kDeNoiserHFLimit, 5.0f);
    Play(4);
    EXPECT_GT(spectrum.UpperCount(), plotWidth / 5);
    EXPECT_EQ(spectrum.LowerCount() + spectrum.UpperCount(), plotWidth + 1) << "the curves share one point";
}

TEST_F(DeNoiserEditor, RendersHeadlessWithItsGraph)
{
    Play(40);
    SetParameter(kDeNoiserHFLimit, 8.0f);
    Play(4);
    auto& graph = Gui().graph;
    const juce::Image plot = RenderOnce(graph.Display());
    ASSERT_EQ(plot.getWidth(), 277);
    int background = 0, lower = 0, upper = 0, fingerprint = 0;
    for (int y = 0; y < plot.getHeight(); ++y)
        for (int x = 0; x < plot.getWidth(); ++x) {
            const juce::Colour c = plot.getPixelAt(x, y);
            background += c == juce::Colour::fromRGB(34, 42, 44);
            lower += c.getBlue() > 120 && c.getRed() < 120 && c.getGreen() < 150;
            upper += c.getRed() > 110 && c.getBlue() > 110 && c.getGreen() < 130;
            fingerprint += c.getGreen() > 200 && c.getRed() < 160;
        }
    EXPECT_GT(background, 1000);
    EXPECT_GT(lower, 100) << "spectrum below the HF limit";
    EXPECT_GT(upper, 20) << "spectrum above the HF limit";
    EXPECT_GT(fingerprint, 50) << "the fingerprint curve";
    // Keep the graph's picture beside the editor's.
    const char* folder = std::getenv("QA_EDITOR_SHOTS");
    if (folder) {
        juce::FileOutputStream out(juce::File(folder).getChildFile("denoiser-graph.png"));
        juce::PNGImageFormat().writeImageToStream(plot, out);
    }
    const juce::Image shot = Snapshot("denoiser-editor");
    EXPECT_EQ(shot.getWidth(), 435);
    EXPECT_EQ(shot.getHeight(), 343);
}

TEST(DeNoiserEditorOnScreen, OpensRunsAndCloses)
{
    if (!juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        GTEST_SKIP() << "no display";
    DeNoiser_AudioProcessor processor;
    processor.setPlayConfigDetails(2, 2, 48000.0, 512);
    processor.prepareToPlay(48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(10, 10);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    std::mt19937 gen(5);
    std::normal_distribution<double> noise(0.0, 0.02);
    for (int block = 0; block < 120; ++block) {
        for (int i = 0; i < 512; ++i) {
            const float tone = 0.3f * std::sin(0.13f * static_cast<float>(block * 512 + i));
            buffer.setSample(0, i, tone + static_cast<float>(noise(gen)));
            buffer.setSample(1, i, tone + static_cast<float>(noise(gen)));
        }
        processor.processBlock(buffer, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    }
    EXPECT_TRUE(editor->isShowing());
    EXPECT_NE(editor->getPeer(), nullptr);
    if (const char* hold = std::getenv("QA_EDITOR_HOLD_MS"))
        juce::MessageManager::getInstance()->runDispatchLoopUntil(std::atoi(hold));
    processor.editorBeingDeleted(editor.get());
    editor.reset();
    processor.releaseResources();
}

TEST_F(DeNoiserEditor, TheInputAndOutputMetersAreDrawnAtRestAndWithTheLevels)
{
    auto& gui = Gui();
    for (auto* group : {&gui.inputMeters, &gui.outputMeters}) {
        EXPECT_GE(group->getWidth(), 22) << "two meters side by side";
        EXPECT_GE(group->getHeight(), 150);
    }
    // The level meters are drawn on the rendering thread; give it a moment.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    const juce::Image silent = Snapshot("denoiser-meters-silent");
    const juce::Image panel = DeNoiserLookAndFeel::Get().GetBackgroundImage();
    std::vector<float> levels(static_cast<std::size_t>(gui.GetNumMeterValues()), 0.9f);
    gui.UpdateMeters(levels.data());
    juce::MessageManager::getInstance()->runDispatchLoopUntil(300);
    gui.UpdateMeters(levels.data());
    const juce::Image lit = Snapshot("denoiser-meters");
    for (auto* group : {&gui.inputMeters, &gui.outputMeters}) {
        const juce::Rectangle<int> area = group->getBounds();
        EXPECT_GT(DifferingShare(silent, panel, area), 0.3) << "the meters at rest " << area.toString();
        EXPECT_GT(Brightness(lit, area), 1.5f * Brightness(silent, area)) << "lit " << area.toString();
    }
}

} // namespace
