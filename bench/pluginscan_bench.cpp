// The scan's cost: fifty copies of the gain plug-in under distinct names,
// scanned cold (every file probed in its own process) and warm (all taken
// from the caches, and no probe started: the warm run's probe program does
// not exist, so any probe would leave a failure entry and stop the run).
#include "pluginhost/PluginScan.h"

#include "common/StereoWav.h"
#include "winui/Session.h"
#include "winui/afxwin.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kFiles = 50;

class NoSettings : public ScanSettings {
public:
    explicit NoSettings(std::string folder) : folder_(std::move(folder)) {}
    std::string ReadText(const std::string& key, const std::string& fallback) override
    {
        return key == PluginFolderKey(0) ? folder_ : fallback;
    }
    int ReadInt(const std::string&, int fallback) override { return fallback; }
    void WriteInt(const std::string&, int) override {}

private:
    std::string folder_;
};

struct ScanTree {
    ScanTree()
    {
        root = bench::ScratchFolder("qa-pluginscan-bench") + "/";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "plugins");
        std::filesystem::create_directories(root + "settings");
        for (int i = 0; i < kFiles; ++i)
            std::filesystem::copy_file(QA_GAIN_MODULE, root + "plugins/Gain" + std::to_string(i) + ".so");
        settings = std::make_unique<NoSettings>(root + "plugins/");
        environment.programFolder = root;
        environment.settingsFolder = root + "settings/";
        environment.probe.program = QA_PROBE_PROGRAM;
        environment.settings = settings.get();
    }
    std::string root;
    std::unique_ptr<NoSettings> settings;
    ScanEnvironment environment;
};

ScanTree& Tree()
{
    static ScanTree tree;
    return tree;
}

bool AllFound(PluginHost& host)
{
    int found = 0;
    for (const PluginListEntry& entry : host.PluginList())
        found += entry.loadFailed == 0 && entry.vendor != "Kavlen" ? 1 : 0;
    return found == kFiles;
}

void BM_ColdScanOfFiftyFiles(benchmark::State& state)
{
    ScanEnvironment environment = Tree().environment;
    for (auto _ : state) {
        PluginHost host;
        ScanPlugins(host, environment, 0);
        if (!AllFound(host))
            state.SkipWithError("a probe failed");
    }
}
BENCHMARK(BM_ColdScanOfFiftyFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WarmStartFromTheCaches(benchmark::State& state)
{
    ScanEnvironment environment = Tree().environment;
    {
        PluginHost host;
        ScanPlugins(host, environment, 0);
    }
    environment.probe.program = Tree().root + "no-such-probe";
    for (auto _ : state) {
        PluginHost host;
        ScanPlugins(host, environment, 1);
        if (!AllFound(host))
            state.SkipWithError("a file was probed");
    }
}
BENCHMARK(BM_WarmStartFromTheCaches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    winui::UiSession session(winui::DisplayMode::Headless);
    // A failure's question answers No without anybody to ask.
    winui::SetMessageBoxResponder([](const winui::MessageBoxRequest&) { return IDNO; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
