// The two editors in windows of their own on a display: they open, run
// their timers against the live processors and close again.
#include "restoration/DeBuzzerProcessor.h"
#include "restoration/DeClickerProcessor.h"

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
    processor.setPlayConfigDetails(2, 2, 44100.0, 512);
    processor.prepareToPlay(44100.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    editor->setTopLeftPosition(x, 10);
    editor->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible(true);
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block) {
        for (int i = 0; i < 512; ++i) {
            const float buzz = 0.1f * std::sin(2.0f * 3.14159265f * 50.0f * static_cast<float>(block * 512 + i) / 44100.0f);
            buffer.setSample(0, i, buzz + (i == 100 ? 0.5f : 0.0f));
            buffer.setSample(1, i, buzz);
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

TEST(RestorationEditorsOnScreen, OpenRunAndClose)
{
    if (!juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        GTEST_SKIP() << "no display";
    OpenRunAndClose<DeClicker_AudioProcessor>(10);
    OpenRunAndClose<DeBuzzer_AudioProcessor>(460);
}

} // namespace
