#include "pluginhost/ProbeLaunch.h"

#include "ipc/ChildProcess.h"
#include "ipc/RandomToken.h"
#include "probe/ProbeChannel.h"
#include "probe/ProbeRecord.h"

#include <chrono>

namespace {

// After the host took the results the probe only unloads its plug-in.
constexpr int kUnloadMs = 5000;
constexpr int kPollSliceMs = 20;

// Waits for the results or the probe's end, whichever comes first, up to
// the time limit; a probe still running then is ended.
bool WaitForResults(const probe::ControlBlock& control, pid_t pid, const ProbeOptions& options)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
    const ipc::SharedEvent ready = control.ResultsReady();
    for (;;) {
        if (ready.Wait(kPollSliceMs))
            return true;
        if (options.whileWaiting)
            options.whileWaiting();
        if (ipc::PollChild(pid) != ipc::ChildState::Running)
            return ready.IsSet();
        if (std::chrono::steady_clock::now() >= deadline) {
            ipc::KillChild(pid);
            return false;
        }
    }
}

std::vector<probe::ProbeRecord> RunProbe(const ProbeOptions& options, const std::string& path, int32_t rate,
                                         int32_t* count)
{
    *count = 0;
    std::vector<probe::ProbeRecord> records;
    const std::string token = ipc::RandomToken();
    const probe::ControlBlock control = probe::ControlBlock::Create(token);
    if (!control.Valid())
        return records;
    const pid_t pid = ipc::StartProcess(options.program,
                                        {options.program, path + "@" + std::to_string(rate), token},
                                        options.workingFolder);
    if (pid < 0)
        return records;
    const std::string resultsName = probe::ResultsName(token);
    if (!WaitForResults(control, pid, options)) {
        ipc::KillChild(pid);
        ipc::RemoveSharedName(resultsName);
        return records;
    }
    ipc::SharedBlock results = ipc::SharedBlock::Open(resultsName, probe::kCountSize);
    ipc::RemoveSharedName(resultsName);
    control.ResultsRead().Set();
    if (!ipc::WaitChild(pid, kUnloadMs))
        ipc::KillChild(pid);
    if (!results.Valid() || !probe::ReadResults(results.Data(), results.Size(), count, &records)) {
        *count = 0;
        records.clear();
    }
    return records;
}

PluginListEntry EntryOf(const probe::ProbeRecord& record, bool vst3)
{
    PluginListEntry entry;
    entry.name = record.name;
    entry.group = record.category;
    if (!vst3)
        entry.shellName = record.shellName;
    entry.subCategories = record.subCategories;
    entry.vendor = record.vendor;
    entry.vstVersion = record.version;
    entry.shellId = record.shellId;
    entry.uniqueId = record.uniqueId;
    entry.kind = record.kind;
    entry.vstCategory = record.vstCategory;
    entry.latency = record.latency;
    entry.tailSamples = record.tailSamples;
    entry.isVst3 = vst3 ? 1 : 0;
    return entry;
}

std::vector<PluginListEntry> Scan(const ProbeOptions& options, const std::string& path, int32_t* count, int32_t rate,
                                  bool vst3)
{
    std::vector<PluginListEntry> entries;
    for (const probe::ProbeRecord& record : RunProbe(options, path, rate, count))
        entries.push_back(EntryOf(record, vst3));
    return entries;
}

} // namespace

std::vector<PluginListEntry> ScanVst2Plugin(const ProbeOptions& options, const std::string& path, int32_t* count,
                                            int32_t rate)
{
    return Scan(options, path, count, rate, false);
}

std::vector<PluginListEntry> ScanVst3Plugin(const ProbeOptions& options, const std::string& path, int32_t* count,
                                            int32_t rate)
{
    return Scan(options, path, count, rate, true);
}
