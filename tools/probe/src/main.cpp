// The probe program: PlugProbe "<path>@<rate>" <token>. Loads one plug-in
// file, publishes its description for the host that started it and ends; a
// plug-in that crashes or hangs here takes down only this process.
#include "ProbeCommandLine.h"
#include "Publish.h"
#include "Vst2Probe.h"
#include "Vst3Probe.h"
#include "ipc/ChildProcess.h"

#include <cstdio>
#include <exception>
#include <strings.h>

namespace {

bool IsVst3Path(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && strncasecmp(path.c_str() + dot, ".vst", 4) == 0;
}

int QuestionVst2(const probe::ControlBlock& control, const std::string& token, const ProbeCommandLine& line)
{
    Vst2Probe plugin(line.path, line.rate);
    const int status = plugin.Load();
    if (status == probe::kNoEntryPoint)
        return PublishResults(control, token, probe::kNoEntryPoint, {}) ? 0 : 1;
    if (status != 0) {
        std::fprintf(stderr, "An error Occurred.\n");
        return 1;
    }
    const std::vector<probe::ProbeRecord> records = plugin.Describe();
    const bool taken = PublishResults(control, token, static_cast<int32_t>(records.size()), records);
    plugin.Unload();
    return taken ? 0 : 1;
}

int QuestionVst3(const probe::ControlBlock& control, const std::string& token, const ProbeCommandLine& line)
{
    std::vector<probe::ProbeRecord> records;
    // A module without factory or classes ends the probe with nothing said.
    if (!QuestionVst3Module(line.path, &records))
        return 1;
    return PublishResults(control, token, static_cast<int32_t>(records.size()), records) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || !probe::ValidToken(argv[2])) {
        std::fprintf(stderr, "usage: PlugProbe <path>@<rate> <token>\n");
        return 2;
    }
    if (!ipc::EndWithParent())
        return 2;
    const std::string token = argv[2];
    const probe::ControlBlock control = probe::ControlBlock::Open(token);
    if (!control.Valid())
        return 2;
    control.ResultsReady().Reset();
    const ProbeCommandLine line = ParseProbeCommandLine(argv[1]);
    try {
        return IsVst3Path(line.path) ? QuestionVst3(control, token, line) : QuestionVst2(control, token, line);
    } catch (const std::exception&) {
        std::fprintf(stderr, "An error Occurred.\n");
    } catch (...) {
        std::fprintf(stderr, "An error Occurred.\n");
    }
    return 1;
}
