// The three editors in windows of their own on a display: they open, run
// their timers against the live processors and close again.
#include "eqreverb/EQProcessor.h"
#include "eqreverb/LimiterProcessor.h"
#include "eqreverb/ReverbProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

template <typename Processor>
void OpenRunAndClose(int x)
{
    Processor processor;
    processor.setPlayConfigDetails(2, 2, 48000.0, 512);
    processor.prepareToPlay(48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(x, 10);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 10; ++block) {
        for (int i = 0; i < 512; ++i) {
            buffer.setSample(0, i, std::sin(0.05f * static_cast<float>(i)));
            buffer.setSample(1, i, 0.5f * std::sin(0.05f * static_cast<float>(i)));
        }
        processor.processBlock(buffer, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    }
    EXPECT_TRUE(editor->isShowing());
    EXPECT_NE(editor->getPeer(), nullptr);
    if (const char* hold = std::getenv("QA_EDITOR_HOLD_MS"))
        juce::MessageManager::getInstance()->runDispatchLoopUntil(std::atoi(hold));
    processor.editorBeingDeleted(editor.get());
    editor.reset();
    processor.releaseResources();
}

TEST(EditorsOnScreen, OpenRunAndClose)
{
    if (!juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        GTEST_SKIP() << "no display";
    OpenRunAndClose<Limiter_AudioProcessor>(10);
    OpenRunAndClose<EQ_AudioProcessor>(10);
    OpenRunAndClose<Reverb_AudioProcessor>(10);
}

} // namespace
