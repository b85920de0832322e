// Creating built-in effects as the plug-in host does: refusals leave no
// adapter, and a message manager the creation made lives exactly as long as
// the effects.
#include "TableDefs.h"
#include "builtin/BuiltinEntry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Soup;

namespace {

const ParameterDescriptorRow kDescriptors[] = {{"", "", "Gain", kDefaultInUnits, 0.0f, {0, 1, 1, 1}}};
const ParameterLawRow kLaws[] = {{-12.0f, 12.0f, kLawLinear, 0, false}};
const ParameterDisplayRow kDisplays[] = {{3, true, false, 3, 1, 0, nullptr}};

TableDefs& Defs()
{
    static TableDefs defs("Kavlen One", kDescriptors, kLaws, kDisplays);
    return defs;
}

class OneProcessor : public QVTAudioProcessor {
public:
    OneProcessor() : QVTAudioProcessor(new GruelDSP, Defs()) { loadedAs = wrapperType; }
    const juce::String getName() const override { return "Kavlen One"; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    static inline WrapperType loadedAs = wrapperType_Undefined;
};

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

intptr_t SilentHost(AEffect*, int32_t, int32_t, intptr_t, void*, float)
{
    return 0;
}

const BuiltinIdentity kDeNoiser{0x4B76444E, 360, "Kavlen DeNoiser", kPlugCategRestoration};
const BuiltinIdentity kDeClicker{0x4B764443, 360, "Kavlen DeClicker", kPlugCategRestoration};

GruelAudioProcessor* MakeOne()
{
    return new OneProcessor;
}

} // namespace

TEST(BuiltinEntry, RefusedCreationsLeaveNoAdapter)
{
    EXPECT_EQ(builtin::CreateVSTInstance(&SilentHost, MakeOne, kDeNoiser), nullptr) << "no VST version";
    EXPECT_EQ(builtin::CreateVSTInstance(&Host, [] { return static_cast<GruelAudioProcessor*>(nullptr); }, kDeNoiser),
              nullptr);
    EXPECT_EQ(builtin::CreateVSTInstance(
                  &Host, []() -> GruelAudioProcessor* { throw std::runtime_error("no memory"); }, kDeNoiser),
              nullptr);
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
    OneProcessor outside;
    EXPECT_EQ(OneProcessor::loadedAs, juce::AudioProcessor::wrapperType_Undefined)
        << "a processor made after a failed creation is not taken for the adapter's";
}

TEST(BuiltinEntry, TheMessageManagerLivesAsLongAsTheEffectsItWasMadeFor)
{
    // Whatever manager a refused creation left goes with the next effect.
    AEffect* earlier = builtin::CreateVSTInstance(&Host, MakeOne, kDeNoiser);
    ASSERT_NE(earlier, nullptr);
    earlier->dispatcher(earlier, effClose, 0, 0, nullptr, 0);
    ASSERT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);

    AEffect* deNoiser = builtin::CreateVSTInstance(&Host, MakeOne, kDeNoiser);
    ASSERT_NE(deNoiser, nullptr);
    EXPECT_EQ(OneProcessor::loadedAs, juce::AudioProcessor::wrapperType_VST);
    EXPECT_EQ(deNoiser->uniqueID, kDeNoiser.uniqueId);
    EXPECT_EQ(deNoiser->magic, kEffectMagic);
    AEffect* deClicker = builtin::CreateVSTInstance(&Host, MakeOne, kDeClicker);
    ASSERT_NE(deClicker, nullptr);
    EXPECT_EQ(builtin::LiveAdapterCount(), 2);
    juce::MessageManager* first = juce::MessageManager::getInstanceWithoutCreating();
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(deNoiser->dispatcher(deNoiser, effClose, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), first);
    EXPECT_EQ(deClicker->dispatcher(deClicker, effClose, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), nullptr);

    AEffect* again = builtin::CreateVSTInstance(&Host, MakeOne, kDeNoiser);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    again->dispatcher(again, effClose, 0, 0, nullptr, 0);
}

TEST(BuiltinEntry, AManagerThatWasThereBeforeStays)
{
    juce::initialiseJuce_GUI();
    juce::MessageManager* program = juce::MessageManager::getInstanceWithoutCreating();
    AEffect* effect = builtin::CreateVSTInstance(&Host, MakeOne, kDeNoiser);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    EXPECT_EQ(juce::MessageManager::getInstanceWithoutCreating(), program);
    juce::shutdownJuce_GUI();
}
