// Opening classes of a module: the class search, the module's entry and
// exit, the load count rule, and what the handle answers as a host.
#include "Vst3Fixture.h"

#include "vst3host/Vst3Quirks.h"

#include <filesystem>

using namespace Steinberg;

TEST_F(Vst3Test, OpensTheProcessingClassOfTheNamePassingOverOneThatCannotProcess)
{
    auto handle = Open(kGain3Bundle, "qa GAIN3");
    ASSERT_EQ(opened, 1);
    ASSERT_NE(handle->processor(), nullptr);
    EXPECT_EQ(FUID(handle->classInfo().cid), FUID(0x51A70001, 0x11112222, 0x33334444, 0x55556666));
    EXPECT_STREQ(handle->classInfo().vendor, testgain3::kVendor);
    EXPECT_EQ(handle->GetFactoryVendor(), testgain3::kVendor);
    AEffect* effect = handle->effect();
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numInputs, 4); // the side-chain is enabled until the instance turns it off
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->uniqueID, static_cast<int32_t>(PClassInfo::kManyInstances));
    EXPECT_EQ(effect->initialDelay, testgain3::kLatency);
    EXPECT_EQ(effect->dispatcher(effect, effGetVstVersion, 0, 0, nullptr, 0), 0);
}

TEST_F(Vst3Test, RefusesWhatIsNotAnAudioModuleClassOfThatName)
{
    struct Case {
        std::string path;
        std::string name;
    } cases[] = {
        {kGain3Bundle, "QA Lower"},                // category differs in letter case only
        {kGain3Bundle, "QA Gain3 Controller"},     // a controller class
        {kGain3Bundle, "Nothing Of That Name"},
        {home.path() + "/Missing.vst3", "QA Gain3"}, // no module at all
        {QA_FIRST_FACTORY3_BUNDLE, "QA Gain3"},     // no extended class information
    };
    for (const Case& c : cases) {
        auto handle = Open(c.path, c.name);
        EXPECT_EQ(opened, 0) << c.name;
        EXPECT_EQ(handle->component(), nullptr) << c.name;
    }
}

TEST_F(Vst3Test, AModuleSeesOneEntryAndOneExitWhileAnyHandleHoldsIt)
{
    // The same binary under a second bundle name is the same library.
    const std::string bundle = home.path() + "/Alias.vst3";
    std::filesystem::create_directories(bundle + "/Contents/x86_64-linux");
    std::filesystem::create_symlink(Vst3BinaryPath(kGain3Bundle), bundle + "/Contents/x86_64-linux/Alias.so");
    const int entries = module.entries();
    const int exits = module.exits();
    {
        auto first = Open();
        auto second = Open(bundle);
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(module.entries(), entries + 1);
        first.reset();
        EXPECT_EQ(module.exits(), exits);
    }
    EXPECT_EQ(module.exits(), exits + 1);
    EXPECT_TRUE(Vst3ModuleRegistry().empty());
    auto again = Open();
    EXPECT_EQ(module.entries(), entries + 2);
}

TEST_F(Vst3Test, AnswersItsNameAndMakesMessagesAndAttributeLists)
{
    auto handle = Open();
    Vst::String128 name{};
    ASSERT_EQ(handle->getName(name), kResultOk);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), u"Cantorix");

    TUID messageId;
    Vst::IMessage::iid.toTUID(messageId);
    void* made = nullptr;
    ASSERT_EQ(handle->createInstance(messageId, messageId, &made), kResultTrue);
    static_cast<Vst::IMessage*>(made)->release();
    TUID listId;
    Vst::IAttributeList::iid.toTUID(listId);
    ASSERT_EQ(handle->createInstance(listId, listId, &made), kResultTrue);
    static_cast<Vst::IAttributeList*>(made)->release();
    EXPECT_EQ(handle->createInstance(messageId, listId, &made), kResultFalse);
    EXPECT_EQ(made, nullptr);

    // The timer callback is not an interface the plug-in can ask for.
    void* asked = nullptr;
    EXPECT_EQ(handle->queryInterface(Vst::IComponentHandler3::iid, &asked), kResultOk);
    static_cast<FUnknown*>(asked)->release();
    EXPECT_EQ(handle->queryInterface(Linux::ITimerHandler::iid, &asked), kNoInterface);
}

TEST(Vst3Quirks, RulesMatchTheirTextCaseSensitivelyWhereTheyLook)
{
    struct Case {
        Vst3Quirk quirk;
        std::string path;
        std::string vendor;
        bool expected;
    } cases[] = {
        {Vst3Quirk::EditorWithoutProbe, "", "Fake u-he Works", true},
        {Vst3Quirk::EditorWithoutProbe, "/u-he/x.vst3", "Fake", false},
        {Vst3Quirk::DrainMessagesOnClose, "", "Roland Fakes", true},
        {Vst3Quirk::DrainMessagesOnClose, "", "roland", false},
        {Vst3Quirk::WaitWithoutComponent, "", "FakeAntares", true},
        {Vst3Quirk::WaitWithoutComponent, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasVst3Quirk(c.quirk, c.path, c.vendor), c.expected) << c.path << " | " << c.vendor;
}

TEST(Vst3Bundle, TheBinaryLiesInsideTheBundleFolder)
{
    TempDir dir;
    const std::string bundle = dir.path() + "/Synth.vst3";
    std::filesystem::create_directories(bundle);
    EXPECT_EQ(Vst3BinaryPath(bundle), bundle + "/Contents/x86_64-linux/Synth.so");
    EXPECT_EQ(Vst3BinaryPath(bundle + "/"), bundle + "/Contents/x86_64-linux/Synth.so");
    EXPECT_EQ(Vst3BinaryPath(dir.path() + "/Plain.so"), dir.path() + "/Plain.so");
}
