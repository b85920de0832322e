// The de-clicker's and de-buzzer's state as the host stores it: every
// parameter set away from its default survives the XML preset document into
// a fresh instance, under the effect's own root element.
#include "restoration/DeBuzzerDefs.h"
#include "restoration/DeBuzzerProcessor.h"
#include "restoration/DeClickerDefs.h"
#include "restoration/DeClickerProcessor.h"

#include <gtest/gtest.h>

namespace {

template <typename Processor> void RoundTrip(const char* root, int count)
{
    Processor source;
    // Switches flipped from their defaults, continuous values moved off theirs.
    for (int i = 0; i < count; ++i) {
        const bool discrete = source.GetDefs().GetParameter(i)->IsDiscrete();
        const float before = source.getParameter(i);
        source.setParameter(i, discrete ? (before > 0.5f ? 0.0f : 1.0f) : (i % 2 ? 0.3f : 0.8f) + 0.01f * i);
    }
    source.changeProgramName(0, "Vinyl side A");
    juce::MemoryBlock state;
    source.getStateInformation(state);
    EXPECT_NE(state.toString().indexOf(juce::String("<") + root), -1);

    Processor copy;
    copy.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(copy.getProgramName(0), "Vinyl side A");
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(copy.getParameter(i), source.getParameter(i), 1e-6f) << root << " parameter " << i;
}

} // namespace

TEST(RestorationPresets, XmlStateRoundTrips)
{
    RoundTrip<DeClicker_AudioProcessor>("KavlenDeClicker", kDeClickerParameterCount);
    RoundTrip<DeBuzzer_AudioProcessor>("KavlenDeBuzzer", kDeBuzzerParameterCount);
}
