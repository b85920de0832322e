// The scan over real modules in a temporary tree: folders in order, the
// built-in effects, failures asked about and remembered, the caches written
// and read back, twins hidden, shells finished, links that loop.
#include "ScanFixture.h"

#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/PluginListFiles.h"

#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ScanTest, FoldersAreWalkedInKeyOrderAndTheBuiltinsFollow)
{
    Place(kGainModule, "b", "Second.so");
    Place(kGainModule, "a/deeper", "Third.so");
    Place(kGainModule, "a", "First.so");
    UseFolder(0, "a");
    UseFolder(3, "b"); // keys 1 and 2 are empty
    Scan();
    EXPECT_EQ(Names(), (std::vector<std::string>{"First", "Third", "Second"}));
    std::vector<std::string> builtins;
    for (const PluginListEntry& entry : host->PluginList())
        if (entry.vendor == "Kavlen")
            builtins.push_back(entry.name);
    EXPECT_EQ(builtins, (std::vector<std::string>{"KavlenEQ", "KavlenLimiter", "KavlenReverb", "DE-BUZZER",
                                                  "DE-CLICKER", "DE-NOISER"}));
    EXPECT_EQ(Find("KavlenEQ")->path, environment.programFolder + "VSTPlugins/EQ Filter/KavlenEQ.so");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScanTest, PluginsOfOtherMakersAreDescribedAndGroupedByVendor)
{
    std::filesystem::create_directories(root + "debian");
    for (const std::string& module : {kDpfEqModule, kLspDelayModule, kIemToolBoxModule})
        std::filesystem::create_symlink(module, root + "debian/" + std::filesystem::path(module).filename().string());
    UseFolder(0, "debian");
    Scan();
    EXPECT_TRUE(boxes.empty());
    const struct {
        const char* name;
        const char* vendor;
    } expected[] = {{"3BandEQ-vst", "DISTRHO"}, {"comp-delay-stereo", "LSP VST"}, {"libToolBox", "IEM"}};
    for (const auto& plugin : expected) {
        const PluginListEntry* entry = Find(plugin.name);
        ASSERT_NE(entry, nullptr) << plugin.name;
        EXPECT_EQ(entry->vendor, plugin.vendor);
        EXPECT_EQ(entry->group, plugin.vendor);
        EXPECT_EQ(entry->loadFailed, 0);
        EXPECT_EQ(entry->path, root + "debian/" + std::string(plugin.name) + ".so");
    }
}

TEST_F(ScanTest, A32BitModuleIsLoggedBeforeItGoesToTheBridgeAndNeverToTheProbe)
{
    std::filesystem::create_directories(root + "a");
    // A 32-bit x86 ELF header: class 1, little-endian, machine 3.
    unsigned char header[52] = {0x7f, 'E', 'L', 'F', 1, 1, 1};
    header[16] = 3;
    header[18] = 3;
    std::ofstream(root + "a/Old32.so", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    Place(kGainModule, "a", "New64.so");
    UseFolder(0, "a");
    Scan();
    std::ifstream log(environment.settingsFolder + "VSTLogQR8.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, root + "a/Old32.so\r\n");
    // Without the bridge library nothing is recorded, so the next scan tries again.
    EXPECT_EQ(Names(), (std::vector<std::string>{"New64"}));
    EXPECT_TRUE(host->ExcludedList().empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ScanTest, A32BitModuleIsDescribedThroughTheBridgeAndCachedAsBridged)
{
    SetBridgeLibraryPath(QA_BRIDGE_LIBRARY);
    Place(QA_GAIN32_MODULE, "a", "Gain32.so");
    Place(kGainModule, "a", "Native64.so");
    UseFolder(0, "a");
    Scan();
    SetBridgeLibraryPath("");
    ASSERT_EQ(Names(), (std::vector<std::string>{"Gain32", "Native64"}));
    const PluginListEntry& bridged = host->PluginList()[0];
    const PluginListEntry& native = host->PluginList()[1];
    EXPECT_EQ(bridged.bridged32, 1);
    EXPECT_EQ(native.bridged32, 0);
    EXPECT_EQ(bridged.uniqueId, native.uniqueId);
    EXPECT_EQ(bridged.vendor, native.vendor);
    EXPECT_EQ(bridged.vstCategory, native.vstCategory);
    EXPECT_EQ(bridged.kind, 0);
    EXPECT_EQ(bridged.loadFailed, 0);
}

TEST_F(ScanTest, AFolderMetTwiceAndALinkLoopAreWalkedOnce)
{
    Place(kGainModule, "a", "Once.so");
    Place(kGainModule, "a/sub", "Twice.so");
    std::filesystem::create_directory_symlink(root + "a", root + "a/sub/back");
    UseFolder(0, "a");
    UseFolder(5, "a");
    UseFolder(6, "a/sub");
    Scan();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Once", "Twice"}));
}

TEST_F(ScanTest, BranchingLinksBackToAnAncestorAreWalkedOnce)
{
    // Without a guard every path through the links is a new folder: one link
    // ends at the system's limit on links in a path, two double at each level.
    Place(kGainModule, "a", "Top.so");
    Place(kGainModule, "a/sub", "Deep.so");
    std::filesystem::create_directory_symlink(root + "a", root + "a/x");
    std::filesystem::create_directory_symlink("..", root + "a/y");
    std::filesystem::create_directory_symlink(root + "a", root + "a/sub/z");
    UseFolder(0, "a");
    Scan();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Top", "Deep"}));
}

TEST_F(ScanTest, ASecondStartTakesEverythingFromTheCacheByteForByte)
{
    Place(kGainModule, "a", "Gain.so");
    Place(kTailModule, "a", "Tail.so");
    Place(kNoEntryModule, "a", "NotAPlugin.so");
    UseFolder(0, "a");
    Scan();
    const std::vector<uint8_t> list = FileBytes(environment.settingsFolder + "VSTList.dat");
    const std::vector<uint8_t> excluded = FileBytes(environment.settingsFolder + "NoVSTList.dat");
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(host->ExcludedList(), (std::deque<std::string>{root + "a/NotAPlugin.so"}));
    const std::vector<std::string> first = Names(true);

    // Any probe now would fail and ask the question.
    environment.probe.program = root + "no-such-probe";
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Names(true), first);
    EXPECT_EQ(FileBytes(environment.settingsFolder + "VSTList.dat"), list);
    EXPECT_EQ(FileBytes(environment.settingsFolder + "NoVSTList.dat"), excluded);

    // A full update probes again, but never an excluded file.
    Scan(0);
    EXPECT_EQ(boxes.size(), 2u) << "both plug-ins fail now";
    EXPECT_EQ(host->ExcludedList().size(), 1u);
}

TEST_F(ScanTest, CrashingHangingAndExitingModulesBecomeFailureEntriesAndTheScanGoesOn)
{
    // Long enough for a probe on a loaded machine, short for the test.
    environment.probe.timeoutMs = 4000;
    Place(kCrashModule, "a", "1Crash.so");
    Place(kHangModule, "a", "2Hang.so");
    Place(kExitModule, "a", "3Exit.so");
    Place(kGainModule, "a", "4Gain.so");
    UseFolder(0, "a");
    answers = {IDYES, IDNO, IDNO};
    Scan();
    ASSERT_EQ(boxes.size(), 3u);
    char question[512] = {};
    LoadString(nullptr, 21737, question, sizeof question);
    EXPECT_EQ(boxes[0], std::string("1Crash\r\n") + question);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1Crash", "2Hang", "3Exit", "4Gain"}));
    const PluginListEntry* crash = Find("1Crash");
    EXPECT_EQ(crash->loadFailed, 1);
    EXPECT_EQ(crash->active, 0) << "answered Yes";
    EXPECT_EQ(crash->kind, -1);
    EXPECT_EQ(Find("2Hang")->active, 1);
    EXPECT_EQ(Find("4Gain")->loadFailed, 0);

    // The excluded one is left alone; the others are probed and asked about again.
    boxes.clear();
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].substr(0, 5), "2Hang");
    EXPECT_EQ(boxes[1].substr(0, 5), "3Exit");
}

// What the user sees: the scan's start and end around the files it opens,
// each named before it is probed, and the waits for a probe handed back to
// the program (which keeps its windows painted); a probe that times out is
// asked about as a crashed one is.
class RecordingDisplay : public ScanDisplay {
public:
    void Begin() override { seen.push_back("begin"); }
    void End() override { seen.push_back("end"); }
    void ShowFile(const std::string& path) override { seen.push_back(path); }
    std::vector<std::string> seen;
};

TEST_F(ScanTest, TheScanNamesEachFileItOpensAndHandsBackItsWaits)
{
    environment.probe.timeoutMs = 1500;
    const std::string hang = Place(kHangModule, "a", "1Hang.so");
    const std::string gain = Place(kGainModule, "a", "2Gain.so");
    UseFolder(0, "a");
    RecordingDisplay display;
    environment.display = &display;
    int waits = 0;
    environment.probe.whileWaiting = [&waits] { ++waits; };
    Scan();
    EXPECT_EQ(display.seen, (std::vector<std::string>{"begin", hang, gain, "end"}));
    EXPECT_GE(waits, 1500 / 20 / 2) << "handed back through the whole wait";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 7), "1Hang\r\n");

    // Known files are not opened again, and not shown.
    display.seen.clear();
    answers = {IDYES};
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    EXPECT_EQ(display.seen, (std::vector<std::string>{"begin", hang, "end"})) << "the failed one is tried again";
}

TEST_F(ScanTest, StaleEntriesGoAndShellSubPluginsStay)
{
    const std::string gone = Place(kGainModule, "a", "Gone.so");
    Place(kShellModule, "a", "Shell.so");
    UseFolder(0, "a");
    Scan();
    ASSERT_NE(Find("Gone"), nullptr);
    settings.texts.erase(PluginFolderKey(0));
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    EXPECT_EQ(Find("Gone"), nullptr);
    EXPECT_EQ(Names().size(), 2u) << "the shell's two sub-plug-ins stay";
}

TEST_F(ScanTest, ShellSubPluginsAreNamedAndFinishedByTheProbe)
{
    Place(kShellModule, "a", "Shell.so");
    UseFolder(0, "a");
    Scan();
    std::vector<const PluginListEntry*> subs;
    for (const PluginListEntry& entry : host->PluginList())
        if (entry.shellId != -1)
            subs.push_back(&entry);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]->name, subs[0]->vendor + " Alpha");
    EXPECT_EQ(subs[0]->latency, 10) << "opened as the sub-plug-in asked for";
    EXPECT_EQ(subs[1]->latency, 20);
    EXPECT_EQ(subs[1]->kind, 0);
}

TEST_F(ScanTest, AShellWhoseSubPluginCrashesIsAskedAboutOnceAndTheScanGoesOn)
{
    Place(kShellCrashModule, "a", "1Shell.so");
    Place(kGainModule, "a", "2Gain.so");
    UseFolder(0, "a");
    answers = {IDYES};
    Scan();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 8), "1Shell\r\n");
    const PluginListEntry* shell = Find("1Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->loadFailed, 1);
    EXPECT_EQ(shell->active, 0);
    EXPECT_NE(Find("2Gain"), nullptr);

    // Excluded by the answer, the next start passes it by.
    boxes.clear();
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(Find("2Gain"), nullptr);
}

TEST_F(ScanTest, ABridgedTwinOfANativePluginEndsInactiveAndHidden)
{
    const std::string native = Place(kGainModule, "a", "Twin.so");
    const std::string other = Place(kGainModule, "b", "Twin32.so");
    std::deque<PluginListEntry> cached(2);
    for (PluginListEntry& entry : cached) {
        entry.name = "Twin";
        entry.vendor = "Maker";
        entry.uniqueId = 77;
        entry.kind = 0;
        entry.seen = 1;
    }
    cached[0].path = native;
    cached[1].path = other;
    cached[1].bridged32 = 1;
    const std::vector<uint8_t> bytes = PluginListBytes(cached);
    std::ofstream(environment.settingsFolder + "VSTList.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    UseFolder(0, "a");
    UseFolder(1, "b");
    Scan();
    ASSERT_EQ(Names().size(), 2u);
    const PluginListEntry& twin = host->PluginList()[1];
    EXPECT_EQ(twin.bridged32, 1);
    EXPECT_EQ(twin.active, 0);
    EXPECT_EQ(twin.hidden, 1);
    EXPECT_EQ(host->PluginList()[0].active, 1);
}

TEST_F(ScanTest, TheMenuGroupsByVendorUnlessTheSettingSaysCategory)
{
    Place(kGainModule, "a", "Gain.so");
    UseFolder(0, "a");
    Scan();
    const PluginListEntry* gain = Find("Gain");
    EXPECT_EQ(gain->group, gain->vendor);
    EXPECT_EQ(host->groupingMode, 1);
    EXPECT_EQ(settings.ints["VSTMeneType"], 1);
    const std::string category = gain->otherGroup;
    EXPECT_FALSE(category.empty());
    settings.ints["VSTMeneType"] = 0;
    Scan();
    EXPECT_EQ(Find("Gain")->group, category);
    EXPECT_EQ(host->groupingMode, 0);
}

TEST_F(ScanTest, AFailureEntrySwitchedOnAgainIsReplacedInPlaceWhenItNowWorks)
{
    const std::string path = Place(kCrashModule, "a", "Flaky.so");
    Place(kGainModule, "a", "Steady.so");
    UseFolder(0, "a");
    answers = {IDYES};
    Scan();
    ASSERT_EQ(Names(), (std::vector<std::string>{"Flaky", "Steady"}));
    Place(kLatencyModule, "a", "Flaky.so");
    PluginListEntry entry = *Find("Flaky");
    entry.active = 1;
    ClassifyPluginEntry(*host, environment, entry);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Flaky", "Steady"}));
    const PluginListEntry* flaky = Find("Flaky");
    EXPECT_EQ(flaky->loadFailed, 0);
    EXPECT_EQ(flaky->latency, 64);
    EXPECT_EQ(flaky->path, path);
}

TEST_F(ScanTest, TheRefreshMeasuresWorkingEntriesAndLeavesBrokenOnesAlone)
{
    AddEntry("Late", kLatencyModule).latency = -1;
    PluginListEntry& broken = AddEntry("Broken", root + "gone.so");
    broken.latency = 5;
    RefreshVst2PluginInfo(*host);
    EXPECT_EQ(Find("Late")->latency, 64);
    EXPECT_EQ(Find("Late")->kind, 0);
    EXPECT_EQ(Find("Broken")->latency, 5);
}

} // namespace

namespace {

TEST_F(ScanTest, AVst3BundleIsListedByItsClassAndLoadsFromTheList)
{
    const std::string bundle = PlaceBundle("vst3", "QaGain3");
    UseFolder(0, "vst3");
    Scan();
    EXPECT_TRUE(boxes.empty());
    const PluginListEntry* entry = Find("QA Gain3");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->path, bundle);
    EXPECT_EQ(entry->isVst3, 1);
    EXPECT_EQ(entry->loadFailed, 0);
    EXPECT_EQ(entry->active, 1);
    EXPECT_EQ(entry->group, "QA Test Makers") << "grouped by vendor";
    EXPECT_EQ(entry->otherGroup, "Dynamics");
    EXPECT_EQ(entry->latency, 64);
    // The walk also enters the bundle: its library is no VST 2 module.
    EXPECT_EQ(host->ExcludedList(), (std::deque<std::string>{bundle + "/Contents/x86_64-linux/QaGain3.so"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"QA Gain3", "QA Synth3"}));
    EXPECT_EQ(Find("QA Synth3")->kind, 1);

    // The entry opens as it was listed and runs a block.
    ASSERT_EQ(host->LoadSlotPlugin(entry->path, entry->name, 44100, 0, -1), 1);
    PluginInstance* instance = host->GetSlot(0).instance.get();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->vst3(), nullptr);
    EXPECT_EQ(instance->vendor(), "QA Test Makers");
    EXPECT_TRUE(boxes.empty());

    // A second start takes it from the cache; a probe now would fail.
    environment.probe.program = root + "no-such-probe";
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    Scan();
    EXPECT_TRUE(boxes.empty());
    ASSERT_NE(Find("QA Gain3"), nullptr);
    EXPECT_EQ(Find("QA Gain3")->latency, 64);
}

TEST_F(ScanTest, AVst3FileThatDescribesNothingIsAFailureEntryNamedWithItsExtension)
{
    const std::string path = Place(kGainModule, "vst3", "Bar.vst3");
    UseFolder(0, "vst3");
    answers = {IDNO};
    Scan();
    const PluginListEntry* entry = Find("Bar.vst3");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->path, path);
    EXPECT_EQ(entry->isVst3, 1);
    EXPECT_EQ(entry->loadFailed, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Bar.vst3\r\n", 0), 0u) << boxes[0];
}

} // namespace

namespace {

TEST_F(ScanTest, TheVst3FoldersFollowTheCommonOneAndAreWalkedForBundlesOnly)
{
    const std::string common = PlaceBundle("common/vst3", "First");
    const std::string own = PlaceBundle("home/.vst3", "Second");
    environment.commonFilesFolder = root + "common";
    environment.vst3Folders = {root + "home/.vst3"};
    Scan();
    std::vector<std::string> paths;
    for (const PluginListEntry& entry : host->PluginList())
        if (entry.vendor != "Kavlen")
            paths.push_back(entry.path);
    EXPECT_EQ(paths, (std::vector<std::string>{common, common, own, own}));
    EXPECT_TRUE(host->ExcludedList().empty()) << "the libraries inside the bundles are not probed as VST 2";

    // Shift held: neither is walked.
    environment.skipSettingsFolders = true;
    Scan(0);
    EXPECT_EQ(Names(), std::vector<std::string>{});
}

} // namespace
