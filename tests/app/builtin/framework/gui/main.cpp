// The GUI tests run in the program's UI session on the main thread, the
// tests' look as the default, and a home folder of their own, so the shared
// preferences start absent.
#include "TestLook.h"

#include "winui/Session.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const juce::File home = juce::File::createTempFile("gui-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        // The program's own UI session: JUCE set up as an application, on a display when there is one.
        const winui::UiSession session(winui::DisplayMode::Automatic);
        // Meters are drawn by the group, not as its children: they take the default look.
        juce::Desktop::getInstance().setDefaultLookAndFeel(&Look());
        result = RUN_ALL_TESTS();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
        juce::DeletedAtShutdown::deleteAll();
    }
    home.deleteRecursively();
    return result;
}
