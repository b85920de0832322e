// PlugHost32: runs one 32-bit plug-in for the 64-bit host. Arguments: the
// command line ("path@number[@modal]") and the token that names the blocks
// the host made for us; without them, or without the blocks, nothing runs.
#include "BridgeLog.h"
#include "BridgeProcess.h"

#include "bridge/CommandLine.h"
#include "ipc/ChildProcess.h"

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3 || !ipc::EndWithParent())
        return 2;
    const bridge::CommandLine line = bridge::ParseCommandLine(argv[1]);
    const std::string token = argv[2];
    if (line.dllPath.empty() || !bridge::ValidToken(token))
        return 2;
    const bridge::BridgeLog log(line.number, line.dllPath);
    const int32_t instance = bridge::InstanceOf(line.number);
    ipc::SharedBlock control =
        ipc::SharedBlock::Open(bridge::ObjectName(token, instance, "ctl"), sizeof(bridge::ControlBlock));
    ipc::SharedBlock master = ipc::SharedBlock::Open(bridge::ObjectName(token, instance, "mc"), bridge::kMasterBlockSize);
    if (!control.Valid() || !master.Valid())
        return 3;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    bridge::BridgeProcess process(std::move(control), std::move(master), token, instance,
                                  bridge::CpuIndexOf(line.number, processors > 0 ? static_cast<int>(processors) : 1),
                                  line.modal != 0);
    return process.Run(line.dllPath);
}
