// One probe process per file: what it publishes for real modules, and that a
// module that crashes, hangs or ends the process costs only the probe.
#include "ChildProcesses.h"
#include "ScanFixture.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProbeLaunchTest : public ScanTest {
protected:
    std::vector<PluginListEntry> Probe(const std::string& path, int32_t* count, int32_t rate = 44100)
    {
        return ScanVst2Plugin(environment.probe, path, count, rate);
    }
};

TEST_F(ProbeLaunchTest, OurGainIsDescribedByOneRecord)
{
    const std::string path = Place(kGainModule, "plugins", "Gain Copy.so");
    int32_t count = 0;
    const std::vector<PluginListEntry> entries = Probe(path, &count);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(entries.size(), 1u);
    const PluginListEntry& entry = entries[0];
    EXPECT_EQ(entry.name, "Gain Copy");
    EXPECT_EQ(entry.uniqueId, vst2::FourCC('Q', 'A', 't', 'g'));
    EXPECT_EQ(entry.vstVersion, "2400");
    EXPECT_FALSE(entry.vendor.empty());
    EXPECT_EQ(entry.shellId, -1);
    EXPECT_EQ(entry.shellName, "");
    EXPECT_EQ(entry.group, "") << "VST 2 records leave the category to the scan";
    EXPECT_EQ(entry.kind, 0);
    EXPECT_EQ(entry.latency, 0);
    EXPECT_EQ(entry.isVst3, 0);
}

TEST_F(ProbeLaunchTest, TheRateReachesThePluginAndATailOfOneReadsAsNone)
{
    int32_t count = 0;
    const std::vector<PluginListEntry> entries = Probe(kTailModule, &count, 96000);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(entries[0].latency, 96) << "the module reports rate / 1000 as its delay";
    EXPECT_EQ(entries[0].tailSamples, 0);
}

// Each sub-plug-in is opened in the probe, as the host asks for it, for its latency.
TEST_F(ProbeLaunchTest, AShellGivesOneRecordPerSubPluginAndNoneForItself)
{
    int32_t count = 0;
    const std::vector<PluginListEntry> entries = Probe(kShellModule, &count);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(entries.size(), 2u);
    const char* const names[] = {"Alpha", "Beta"};
    const int32_t ids[] = {vst2::FourCC('S', 'h', 'A', '1'), vst2::FourCC('S', 'h', 'B', '2')};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].shellName, names[i]);
        EXPECT_EQ(entries[i].name, entries[i].vendor + " " + names[i]);
        EXPECT_EQ(entries[i].shellId, ids[i]);
        EXPECT_EQ(entries[i].latency, i == 0 ? 10 : 20);
        EXPECT_EQ(entries[i].vstCategory, 10);
    }
}

TEST_F(ProbeLaunchTest, AVst3ModuleGivesOneRecordPerAudioClassThatCanProcess)
{
    // The test plug-in has five classes: "QA Gain3" without a processor, "QA
    // Gain3" with one, its controller, one of category "audio module class"
    // and the instrument "QA Synth3": the second and the last are described.
    const std::string bundle = PlaceBundle("vst3", "Gain3 Copy");
    int32_t count = 0;
    const std::vector<PluginListEntry> entries = ScanVst3Plugin(environment.probe, bundle, &count, 44100);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(entries.size(), 2u);
    const struct {
        const char* name;
        const char* group;
        const char* subCategories;
        int32_t kind;
        int32_t latency;
    } expected[] = {
        {"QA Gain3", "Dynamics", "Fx|Dynamics", 0, 64},
        {"QA Synth3", "Synth", "Instrument|Synth", 1, 0},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const PluginListEntry& entry = entries[i];
        EXPECT_EQ(entry.name, expected[i].name);
        EXPECT_EQ(entry.group, expected[i].group);
        EXPECT_EQ(entry.subCategories, expected[i].subCategories);
        EXPECT_EQ(entry.kind, expected[i].kind);
        EXPECT_EQ(entry.latency, expected[i].latency);
        EXPECT_EQ(entry.tailSamples, 0) << "none, and an endless one, both read as 0";
        EXPECT_EQ(entry.vendor, "QA Test Makers");
        EXPECT_EQ(entry.vstVersion, kVstVersionString);
        EXPECT_EQ(entry.shellName, "");
        EXPECT_EQ(entry.shellId, -1);
        EXPECT_EQ(entry.uniqueId, Steinberg::PClassInfo::kManyInstances) << "the class's cardinality";
        EXPECT_EQ(entry.vstCategory, 0);
        EXPECT_EQ(entry.isVst3, 1);
    }
}

TEST_F(ProbeLaunchTest, VstThreeFilesAreKnownByTheirExtensionInAnyCase)
{
    struct Case {
        const char* what;
        std::string path;
        int32_t count;
    };
    const Case cases[] = {
        {"a module file in capitals", Place(kGain3Library, "single", "Gain3.VST3"), 2},
        {"a VST 2 module named .vst3", Place(kGainModule, "single", "Gain2.vst3"), 0},
        {"an empty bundle", root + "empty.vst3", 0},
        {"a missing file", root + "absent.vst3", 0},
    };
    std::filesystem::create_directories(root + "empty.vst3/Contents/x86_64-linux");
    for (const Case& c : cases) {
        int32_t count = 99;
        const std::vector<PluginListEntry> entries = ScanVst3Plugin(environment.probe, c.path, &count, 44100);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(c.count)) << c.what;
    }
}

// Probes of ours still running or not yet reaped.
int ProbesLeft()
{
    int left = 0;
    for (const ChildProcess& child : ChildProcesses())
        left += child.name == "PlugProbe" ? 1 : 0;
    return left;
}

void ExpectNoChildLeft(const char* what)
{
    EXPECT_EQ(ProbesLeft(), 0) << what;
}

TEST_F(ProbeLaunchTest, FailingModulesPublishNothingAndLeaveNoProcess)
{
    struct Case {
        const char* what;
        std::string path;
        int32_t count;
    };
    const Case cases[] = {
        {"no entry point", kNoEntryModule, -2},
        {"missing file", root + "absent.so", -2},
        {"entry gives no effect", kNullModule, 0},
        {"wrong magic", kBadMagicModule, 0},
        {"aborts when opened", kCrashModule, 0},
        {"ends the process", kExitModule, 0},
    };
    for (const Case& c : cases) {
        int32_t count = 99;
        EXPECT_TRUE(Probe(c.path, &count).empty()) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        ExpectNoChildLeft(c.what);
    }
}

TEST_F(ProbeLaunchTest, AProbeThatHangsIsEndedAfterTheTimeLimit)
{
    environment.probe.timeoutMs = 1500;
    const auto start = std::chrono::steady_clock::now();
    int32_t count = 99;
    EXPECT_TRUE(Probe(kHangModule, &count).empty());
    EXPECT_EQ(count, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(1500));
    EXPECT_LT(took, std::chrono::milliseconds(1500 + 5000));
    ExpectNoChildLeft("hung");
}

// The processes whose arguments name text, found in /proc.
std::vector<pid_t> ProcessesNaming(const std::string& text)
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (ProcFileText(entry.path().string() + "/cmdline").find(text) != std::string::npos)
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

TEST_F(ProbeLaunchTest, AProbeEndsWithTheHostThatWaitedForIt)
{
    const std::string hang = Place(kHangModule, "orphan", "Hang.so");
    const pid_t host = ::fork();
    if (host == 0) {
        int32_t count = 0;
        Probe(hang, &count);
        ::_exit(0);
    }
    std::vector<pid_t> probes;
    for (int i = 0; i < 500 && probes.empty(); ++i) {
        ::usleep(10000);
        probes = ProcessesNaming(hang);
        probes.erase(std::remove(probes.begin(), probes.end(), host), probes.end());
    }
    ASSERT_EQ(probes.size(), 1u) << "the probe runs";
    ::kill(host, SIGKILL);
    ::waitpid(host, nullptr, 0);
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ::usleep(10000);
        ended = ::kill(probes[0], 0) != 0;
    }
    EXPECT_TRUE(ended) << "the probe outlived its host";
    if (!ended)
        ::kill(probes[0], SIGKILL);
}

TEST_F(ProbeLaunchTest, AMissingProbeProgramDescribesNothing)
{
    environment.probe.program = root + "no-such-probe";
    int32_t count = 5;
    EXPECT_TRUE(Probe(kGainModule, &count).empty());
    EXPECT_EQ(count, 0);
}

} // namespace
