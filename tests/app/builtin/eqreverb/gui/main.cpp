// The editors' tests run in the program's UI session on the main thread,
// with a home folder of their own, so the shared preferences start absent.
#include "winui/Session.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const juce::File home = juce::File::createTempFile("eqreverb-gui-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        const winui::UiSession session(winui::DisplayMode::Automatic);
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }
    home.deleteRecursively();
    return result;
}
