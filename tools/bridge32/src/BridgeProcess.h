// One bridge process serving one plug-in: the request workers for the
// dispatcher, parameter reads and writes and float and double blocks, the
// host callback carried back to the host, the watchdog and the shutdown.
#pragma once

#include "BridgedPlugin.h"
#include "EditorHost.h"

#include "bridge/Blocks.h"
#include "bridge/EventList.h"
#include "ipc/SharedBlock.h"
#include "ipc/SharedEvent.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bridge {

class BridgeProcess {
public:
    BridgeProcess(ipc::SharedBlock control, ipc::SharedBlock master, std::string token, int32_t instance, int cpuIndex,
                  bool modal);
    // Loads the plug-in, serves the host until "exit", and shuts down; the
    // process's exit code.
    int Run(const std::string& dllPath);

    intptr_t HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

private:
    ipc::SharedEvent Ev(Event e) const { return ipc::SharedEvent(&control()->events[e]); }
    ControlBlock* control() const { return reinterpret_cast<ControlBlock*>(control_.Data()); }
    void Serve(Event request, Event reply, void (BridgeProcess::*handle)());
    void StartWorkers();
    void StopWorkers();
    void WaitForExit();

    void HandleDispatch();
    void HandleGetParameter();
    void HandleSetParameter();
    void HandleProcess();
    void HandleProcessDouble();
    template <typename Sample>
    void ProcessBlock(ipc::SharedBlock* block, uint32_t* generation, const char* what, uint32_t wanted);

    intptr_t Forward(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    void IdleCalls();

    ipc::SharedBlock control_;
    ipc::SharedBlock master_;
    std::string token_;
    int32_t instance_;
    int cpuIndex_;
    BridgedPlugin plugin_;
    EditorHost editor_;

    ipc::SharedBlock dispatchBlock_;
    uint32_t dispatchGeneration_ = 0;
    ipc::SharedBlock processBlock_;
    uint32_t processGeneration_ = 0;
    ipc::SharedBlock processDBlock_;
    uint32_t processDGeneration_ = 0;
    EventList eventLists_[2];
    int eventTurn_ = 0;

    // Recursive: a plug-in may call back while it idles inside a callback.
    std::recursive_mutex hostCallbackLock_;
    std::atomic<bool> callbacksOff_{false};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
    VstTimeInfo timeInfo_{};
    char directory_[256] = {};
    pid_t parent_ = 0;
};

// The process's one bridge, which the plug-in's host callback reaches.
extern BridgeProcess* ActiveBridge;
intptr_t BridgeAudioMaster(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

} // namespace bridge
