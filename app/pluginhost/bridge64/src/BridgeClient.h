// The host's side of one bridged plug-in: an effect record whose dispatcher,
// parameter and process calls travel to a PlugHost32 process, and a thread
// that carries the plug-in's host callbacks back to the host.
#pragma once

#include "bridge/Blocks.h"
#include "bridge/EventList.h"
#include "ipc/SharedBlock.h"
#include "ipc/SharedEvent.h"
#include "vst2/aeffect.h"

#include <atomic>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace bridge {

class BridgeClient {
public:
    explicit BridgeClient(audioMasterCallback host);
    ~BridgeClient();
    BridgeClient(const BridgeClient&) = delete;
    BridgeClient& operator=(const BridgeClient&) = delete;

    AEffect* effect() { return &effect_; }
    static BridgeClient* Of(AEffect* effect) { return static_cast<BridgeClient*>(effect->object); }

    void SetDll(const std::string& path) { dllPath_ = path; }
    void SetNumber(int32_t number) { number_ = number; }
    void SetCheck(int32_t flag) { check_ = flag != 0; }

    // 0 when the bridge process runs the plug-in; its load status (-1, -2,
    // -3) or -4 (no process, no answer) otherwise.
    int32_t Start(int32_t modal);
    // Closes the bridge process (ending it by its pid when it does not go).
    void Stop();
    bool Dead() const { return dead_; }

    intptr_t Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    float GetParameter(int32_t index);
    void SetParameter(int32_t index, float value);
    void ProcessReplacing(float** inputs, float** outputs, int32_t frames);
    void ProcessAccumulating(float** inputs, float** outputs, int32_t frames);
    void ProcessDoubleReplacing(double** inputs, double** outputs, int32_t frames);

private:
    ControlBlock* control() const { return reinterpret_cast<ControlBlock*>(control_.Data()); }
    ipc::SharedEvent Ev(Event e) const { return ipc::SharedEvent(&control()->events[e]); }
    // Waits for a reply; false (and the bridge counted as gone) when the
    // process ended or did not answer in time.
    bool Await(Event reply, int limitMs);
    int BlockLimitMs(int32_t frames) const;
    // Waits for the bridge process to run the plug-in; false when it ended or
    // the start limit passed.
    bool AwaitStart();
    void MarkDead();
    // A new dispatch block with this area (the bridge opens it by its
    // generation); false past the largest area or without memory.
    bool ResizeDispatch(std::size_t area);
    intptr_t SendDispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    template <typename Sample>
    bool RunBlock(Sample** inputs, Sample** outputs, int32_t frames, Event request, Event reply, ipc::SharedBlock* block,
                  uint32_t* generation, const char* what);
    void ServeHostCalls();
    void StopHostCalls();
    void AnswerHostCall();

    AEffect effect_{};
    audioMasterCallback host_;
    std::string dllPath_;
    int32_t number_ = 0xFFFF;
    bool check_ = false;

    std::string token_;
    int32_t instance_ = 0;
    pid_t pid_ = -1;
    ipc::SharedBlock control_;
    ipc::SharedBlock master_;
    ipc::SharedBlock dispatch_;
    ipc::SharedBlock process_;
    ipc::SharedBlock processD_;
    std::atomic<bool> dead_{false};
    std::atomic<float> sampleRate_{44100.0f};
    std::atomic<bool> stopping_{false};
    std::thread hostCalls_;

    std::mutex dispatchLock_;
    std::mutex getLock_;
    std::mutex setLock_;
    std::mutex processLock_;
    std::mutex processDLock_;
    // What pointer replies hand the host, kept until the next such reply.
    std::vector<uint8_t> chunk_;
    ERect rect_{};
    EventList hostEvents_;
    std::vector<float> scratch_;
};

} // namespace bridge
