// The effects' tests run with a home folder of their own, so the shared GUI
// preferences that the reverb reads start absent and no test touches the
// user's.
#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const juce::File home = juce::File::createTempFile("eqreverb-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    home.deleteRecursively();
    return result;
}
