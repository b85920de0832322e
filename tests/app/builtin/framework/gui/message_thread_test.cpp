// Hosts that call editor opcodes on a thread of their own: the first call of
// an effect type makes that thread JUCE's message thread, confirmed once a
// posted message arrives; other hosts are left as they are.
#include "TestEffect.h"
#include "builtin/MessageThreadClaim.h"
#include "builtin/VstWrapper.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

intptr_t NoHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

juce::PluginHostType HostOfType(juce::PluginHostType::HostType type)
{
    juce::PluginHostType host;
    host.type = type;
    return host;
}

TEST(MessageThreadClaim, OnlyTheHostsThatNeedItAreClaimedFor)
{
    using Type = juce::PluginHostType;
    const struct {
        Type::HostType type;
        bool claimed;
    } cases[] = {{Type::AdobePremierePro, true}, {Type::SteinbergCubase5Bridged, true},
                 {Type::SteinbergWavelab5, true}, {Type::SteinbergWavelab8, true},
                 {Type::SteinbergWavelabGeneric, true}, {Type::SteinbergCubase10, false},
                 {Type::UnknownHost, false}};
    for (const auto& c : cases)
        EXPECT_EQ(HostCallsEditorsOnItsOwnThread(HostOfType(c.type)), c.claimed) << static_cast<int>(c.type);
    EXPECT_FALSE(HostCallsEditorsOnItsOwnThread(juce::PluginHostType())) << "this program is none of them";
}

TEST(MessageThreadClaim, TheCallingThreadBecomesTheMessageThreadUntilConfirmed)
{
    auto* manager = juce::MessageManager::getInstance();
    const int32_t plainType = 0x7454504C, claimedType = 0x74545043;

    ClaimMessageThreadForHost(plainType, HostOfType(juce::PluginHostType::UnknownHost));
    manager->runDispatchLoopUntil(50);
    EXPECT_FALSE(MessageThreadConfirmed(plainType)) << "nothing for another host";

    bool wasMessageThread = false;
    std::thread hostThread([&] {
        ClaimMessageThreadForHost(claimedType, HostOfType(juce::PluginHostType::AdobePremierePro));
        wasMessageThread = manager->isThisTheMessageThread();
    });
    hostThread.join();
    EXPECT_TRUE(wasMessageThread);
    EXPECT_FALSE(manager->isThisTheMessageThread());
    // The test's thread takes it back and delivers the confirmation.
    manager->setCurrentThreadAsMessageThread();
    for (int waited = 0; waited < 5000 && !MessageThreadConfirmed(claimedType); waited += 20)
        manager->runDispatchLoopUntil(20);
    EXPECT_TRUE(MessageThreadConfirmed(claimedType));

    // Confirmed, a later call leaves the message thread where it is.
    std::thread again([&] {
        ClaimMessageThreadForHost(claimedType, HostOfType(juce::PluginHostType::AdobePremierePro));
        wasMessageThread = manager->isThisTheMessageThread();
    });
    again.join();
    EXPECT_FALSE(wasMessageThread);
    EXPECT_TRUE(manager->isThisTheMessageThread());

    // With the last effect gone the type's confirmation is forgotten.
    const BuiltinIdentity identity{claimedType, 1, "Kavlen Test", kPlugCategEffect};
    AEffect* effect = (new GruelVSTWrapper(&NoHost, new testeffect::TestProcessor, identity))->getAeffect();
    EXPECT_TRUE(MessageThreadConfirmed(claimedType));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0);
    EXPECT_FALSE(MessageThreadConfirmed(claimedType));
}

} // namespace
