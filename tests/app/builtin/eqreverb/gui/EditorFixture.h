// An effect's processor with its editor open at 48 kHz stereo, after the
// editor's first tick, and a way to write the editor's picture to a PNG.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

template <typename Processor, typename Editor>
struct EditorFixture : testing::Test {
    EditorFixture()
    {
        processor.setPlayConfigDetails(2, 2, 48000.0, 512);
        editor.reset(static_cast<Editor*>(processor.createEditorIfNeeded()));
        editor->UpdateFromProcessor();
    }
    ~EditorFixture() override
    {
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }
    auto& Gui() { return editor->Gui(); }
    IGruelGUIListener& Listener() { return *editor; }

    // The snapshot as written and read back; QA_EDITOR_SHOTS names a folder to keep it in.
    juce::Image Snapshot(const juce::String& name)
    {
        const juce::Image image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
        // Read back from memory: a file of a shared name would be written by
        // the same test in another process at once.
        juce::MemoryOutputStream bytes;
        EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(image, bytes));
        if (const char* folder = std::getenv("QA_EDITOR_SHOTS")) {
            const juce::File dir(folder);
            dir.createDirectory();
            EXPECT_TRUE(dir.getChildFile(name + ".png").replaceWithData(bytes.getData(), bytes.getDataSize()));
        }
        juce::MemoryInputStream in(bytes.getData(), bytes.getDataSize(), false);
        return juce::PNGImageFormat().decodeImage(in);
    }

    // The summed brightness of a stretch of a picture.
    static float Brightness(const juce::Image& image, juce::Rectangle<int> area)
    {
        float sum = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += image.getPixelAt(x, y).getBrightness();
        return sum;
    }
    // The share of a stretch's pixels in which two pictures differ.
    static double DifferingShare(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += a.getPixelAt(x, y) != b.getPixelAt(x, y);
        return static_cast<double>(differing) / std::max(1, area.getWidth() * area.getHeight());
    }

    Processor processor;
    std::unique_ptr<Editor> editor;
};
