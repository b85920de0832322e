// What the layer's tests share: a fixture that leaves no window, responder,
// key state or language behind, and image checks.
#pragma once

#include "winui/afxwin.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <string>

class UiTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        winui::SetMessageBoxResponder(nullptr);
        winui::ClearSimulatedKeyStates();
        SetThreadUILanguage(0);
        winui::PumpPendingMessages();
    }

    static void Pump() { winui::PumpPendingMessages(); }
};

// Pixels that differ from the colour, in the area.
inline int CountPixelsUnlike(const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt(x, y).withAlpha(1.0f) != colour.withAlpha(1.0f))
                ++n;
    return n;
}

// Where the test binary writes its pictures: under the build folder.
inline std::string OutputPath(const std::string& name)
{
    return std::string(WINUI_TEST_OUTPUT_DIR) + "/" + name;
}
