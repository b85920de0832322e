// The effect editor: what a new editor shows before its first tick, edits
// from the GUI reaching the processor, the DSP and the host's gesture calls,
// values typed in units, host automation followed within a tick, meters,
// and the editor rendered headless to a PNG whose pixels are checked.
#include "RenderOnce.h"
#include "TestEffect.h"
#include "builtin/gui/FrameworkImages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testeffect;

namespace {

struct GestureRecorder : juce::AudioProcessorListener {
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override { changed.push_back(index); }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + std::to_string(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + std::to_string(index));
    }
    std::vector<std::string> events;
    std::vector<int> changed;
};

struct Editor : testing::Test {
    Editor()
    {
        processor.setPlayConfigDetails(2, 2, 48000.0, 512);
        processor.addListener(&host);
        editor.reset(static_cast<TestEditor*>(processor.createEditorIfNeeded()));
        // The processor marked every parameter at its start: the first tick sends them again.
        editor->UpdateFromProcessor();
    }
    ~Editor() override
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
        processor.removeListener(&host);
    }
    TestGUI& Gui() { return editor->Gui(); }
    float Units(int index) { return processor.ParameterFromNormalised(index, processor.getParameter(index)); }

    TestProcessor processor;
    GestureRecorder host;
    std::unique_ptr<TestEditor> editor;
};

TEST_F(Editor, ShowsEveryParameterAndTheContextBeforeTheFirstTick)
{
    EXPECT_EQ(editor->getWidth(), 320);
    EXPECT_EQ(editor->getHeight(), 200);
    EXPECT_EQ(Gui().channelCalls, 1);
    EXPECT_EQ(Gui().sampleRates, std::vector<double>{48000.0});
    ASSERT_GE(Gui().updates.size(), 3u);
    EXPECT_EQ(std::vector<int>(Gui().updates.begin(), Gui().updates.begin() + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_DOUBLE_EQ(Gui().knob.getValue(), processor.getParameter(0));
    EXPECT_EQ(Gui().value.getText(), processor.getParameterText(0) + " " + processor.getParameterLabel(0));
    EXPECT_TRUE(Gui().value.getText().endsWith("dB"));

    // Unchanged rate and channels are not sent again.
    editor->UpdateFromProcessor();
    EXPECT_EQ(Gui().sampleRates.size(), 1u);
    EXPECT_EQ(Gui().channelCalls, 1);
}

TEST_F(Editor, HostAutomationShowsOnTheNextTick)
{
    Gui().updates.clear();
    processor.setParameter(1, 1.0f);
    editor->UpdateFromProcessor();
    EXPECT_EQ(Gui().updates, std::vector<int>{1});
    EXPECT_TRUE(Gui().toggle.getToggleState());
    editor->UpdateFromProcessor();
    EXPECT_EQ(Gui().updates.size(), 1u) << "only changed parameters are sent";
}

TEST_F(Editor, ARequestedUpdateOfAChangedParameterGoesOutOnTwoTicks)
{
    Gui().updates.clear();
    processor.setParameter(2, 0.5f);
    editor->RequestControlUpdate(2);
    editor->RequestControlUpdate(-4);
    editor->UpdateFromProcessor();
    editor->UpdateFromProcessor();
    editor->UpdateFromProcessor();
    EXPECT_EQ(Gui().updates, (std::vector<int>{2, 2}));
}

TEST_F(Editor, EditsAreClampedAndReachProcessorAndHost)
{
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    processor.prepareToPlay(48000.0, 64);
    IGruelGUIListener& listener = *editor;
    listener.BeginParameterChangeGesture(0);
    listener.SetParameterNormalised(0, 1.5f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 1.0f) << "stored even while the user holds it";
    listener.SetParameterNormalised(0, -0.2f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.0f);
    listener.EndParameterChangeGesture(0);
    listener.SetParameterNormalised(9, 0.5f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin 0", "end 0"}));
    EXPECT_EQ(host.changed, (std::vector<int>{0, 0}));

    processor.processBlock(buffer, midi);
    EXPECT_EQ(processor.Dsp().lastIndex.load(), 0);
    EXPECT_FLOAT_EQ(processor.Dsp().lastValue.load(), -24.0f) << "the DSP gets units between blocks";
}

TEST_F(Editor, TypedValuesAreReadInTheParametersUnits)
{
    IGruelGUIListener& listener = *editor;
    listener.SetParameterFromUnits(0, 12.0f);
    EXPECT_NEAR(Units(0), -12.0f, 1e-3) << "a level range below 0 makes a typed 12 mean -12";
    listener.SetParameterFromUnits(2, 2.0f);
    EXPECT_NEAR(Units(2), 2000.0f, 0.5f) << "seconds typed for milliseconds";
    listener.SetParameterFromUnits(2, 9000.0f);
    EXPECT_NEAR(Units(2), 5000.0f, 0.5f) << "clamped into the range";
    EXPECT_DOUBLE_EQ(listener.ConvertToUnits(0, 0.5), -12.0);
    EXPECT_DOUBLE_EQ(listener.ConvertToNormalised(0, -6.0), 0.75);
}

TEST_F(Editor, ResetGoesToTheDefaultAndCommandsReachTheDSP)
{
    IGruelGUIListener& listener = *editor;
    listener.SetParameterNormalised(0, 0.0f);
    listener.ResetParameterToDefault(0);
    EXPECT_NEAR(Units(0), -6.0f, 1e-4);
    listener.SendToDSP(17);
    EXPECT_EQ(processor.Dsp().lastCommand.load(), 17);
    EXPECT_EQ(listener.GetParameterDefs(), &Defs());
}

TEST_F(Editor, KnobDragsThroughTheBindingAndTheLabelFollows)
{
    Gui().knob.setValue(0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.5f);
    EXPECT_DOUBLE_EQ(Gui().value.GetSlider().getValue(), 0.5) << "the value label's slider follows the knob";
    editor->UpdateFromProcessor();
    EXPECT_TRUE(Gui().value.getText().startsWith("-12"));
}

TEST_F(Editor, MetersTakeTheDSPsLevelsEveryTick)
{
    Gui().meters.Stop(); // rendered by the test alone
    processor.Dsp().left = 1.0f;
    processor.Dsp().right = 0.0f;
    const int before = processor.Dsp().meterCalls.load();
    editor->UpdateFromProcessor();
    EXPECT_EQ(processor.Dsp().meterCalls.load(), before + 1);
    bool kept = false;
    const auto image = RenderOnce(Gui().meters, &kept);
    ASSERT_TRUE(kept);
    const auto* left = Gui().meters.GetMeter(0);
    const auto* right = Gui().meters.GetMeter(1);
    EXPECT_EQ(image.getPixelAt(left->getX() + 5, left->getY() + 1).getARGB(), kMeterFull) << "0 dB fills the meter";
    EXPECT_EQ(image.getPixelAt(right->getX() + 5, right->getY() + 98).getARGB(), kMeterEmpty);
}

juce::Image Reload(const juce::File& file)
{
    juce::FileInputStream in(file);
    return juce::PNGImageFormat().decodeImage(in);
}

TEST_F(Editor, RendersHeadlessToAPNGWithItsControlsAndMeters)
{
    // Levels that do not fall, whenever the shared thread draws them.
    for (int i = 0; i < 2; ++i)
        Gui().meters.GetMeter(i)->Ballistics().holdTime = kHoldForever;
    IGruelGUIListener& listener = *editor;
    listener.SetParameterNormalised(1, 1.0f);
    processor.Dsp().left = juce::Decibels::decibelsToGain(-20.5f);
    processor.Dsp().right = 1.0f;
    editor->UpdateFromProcessor();
    // One slice of the shared thread's work, here or there: either way the new levels are drawn.
    Gui().meters.useTimeSlice();

    const juce::Image snapshot = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    // A name of its own: another run of these tests may write at the same time.
    const juce::TemporaryFile temporary(".png");
    const juce::File png = temporary.getFile();
    {
        juce::FileOutputStream out(png);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(snapshot, out));
    }
    const juce::Image image = Reload(png);
    ASSERT_EQ(image.getWidth(), 320);
    ASSERT_EQ(image.getHeight(), 200);

    EXPECT_EQ(image.getPixelAt(5, 195).getARGB(), kBackground);
    // The toggle shows its "on" frame: its lamp is lit.
    const juce::Image toggle = FrameworkImages::ToggleButton(0);
    EXPECT_EQ(image.getPixelAt(130 + 26, 60 + 49).getARGB(), toggle.getPixelAt(26, 120 + 49).getARGB());
    EXPECT_NE(image.getPixelAt(130 + 26, 60 + 49).getARGB(), toggle.getPixelAt(26, 49).getARGB());
    // Meter group at (250, 20): left half lit at -20.5 dB, right full.
    const auto* left = Gui().meters.GetMeter(0);
    const auto* right = Gui().meters.GetMeter(1);
    const int top = 20 + left->getY();
    // Lit is the full image's green, unlit the empty image's grey (the blit may shade them a little).
    const auto isLit = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 40; };
    const auto isUnlit = [](juce::Colour c) { return c.getGreen() < 50 && c.getRed() < 50; };
    EXPECT_TRUE(isUnlit(image.getPixelAt(250 + left->getX() + 5, top + 40)));
    EXPECT_TRUE(isLit(image.getPixelAt(250 + left->getX() + 5, top + 60)));
    EXPECT_TRUE(isLit(image.getPixelAt(250 + right->getX() + 5, top + 5)));
    // The knob shows the filmstrip frame of the default (-6 dB of -24..0: 0.75).
    const juce::Image strip = FrameworkImages::KnobFilmstrip();
    const int frame = QVTLookAndFeel::KnobFrameFor(0.75f, FrameworkImages::kKnobFrames);
    // The indicator outside the glow ring comes from the strip's frame, not from frame 0.
    const auto indicatorPixels = [&strip](int k) {
        std::vector<juce::Point<int>> points;
        for (int y = 0; y < 63; ++y)
            for (int x = 0; x < 63; ++x) {
                const auto c = strip.getPixelAt(x, k * 63 + y);
                if (c.getAlpha() == 255 && c.getBrightness() > 0.95f && std::hypot(x - 31.5, y - 31.5) > 16.5)
                    points.push_back({x, y});
            }
        return points;
    };
    const auto shown = indicatorPixels(frame);
    ASSERT_GT(shown.size(), 3u);
    for (auto p : shown)
        EXPECT_GT(image.getPixelAt(40 + p.x, 60 + p.y).getBrightness(), 0.95f) << p.x << "," << p.y;
    int lit = 0;
    for (auto p : indicatorPixels(0))
        lit += image.getPixelAt(40 + p.x, 60 + p.y).getBrightness() > 0.95f ? 1 : 0;
    EXPECT_EQ(lit, 0) << "frame 0's indicator is not shown";
}

} // namespace
