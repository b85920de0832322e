#include "BridgeProcess.h"

#include "bridgeui/FileCommands.h"

#include "bridge/DispatchPayload.h"

#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace bridge {

namespace {

// How long a worker sleeps before it looks at the stop flag again.
constexpr int kWorkerSliceMs = 100;
constexpr int kWatchdogPeriodMs = 2000;
constexpr int kWatchdogMisses = 5;

int32_t Int32At(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

void PutInt32(uint8_t* p, int32_t v)
{
    std::memcpy(p, &v, 4);
}

// Places of the process workers in the list StartWorkers makes.
constexpr std::size_t kProcessWorker = 3;
constexpr std::size_t kProcessDoubleWorker = 4;

} // namespace

BridgeProcess::BridgeProcess(ipc::SharedBlock control, ipc::SharedBlock master, std::string token, int32_t instance,
                             int cpuIndex, bool modal)
    : control_(std::move(control)), master_(std::move(master)), token_(std::move(token)), instance_(instance),
      cpuIndex_(cpuIndex),
      editor_(instance, modal,
              [this](int32_t opcode, int32_t index, intptr_t value, void* ptr) {
                  return HostCallback(plugin_.effect(), opcode, index, value, ptr, 0.0f);
              },
              [this](int32_t opcode, int32_t index, intptr_t value, void* ptr) {
                  return HostCallback(plugin_.effect(), opcode, index, value, ptr, 0.0f);
              }),
      parent_(getppid())
{
}

int BridgeProcess::Run(const std::string& dllPath)
{
    for (Event e : {kGetParam, kGetParamRet, kSetParam, kSetParamRet, kProcess, kProcessRet, kProcessD, kProcessDRet,
                    kQvtProc})
        Ev(e).Reset();
    InitBlock& init = control()->init;
    ActiveBridge = this;
    const int32_t status = plugin_.Load(dllPath, &BridgeAudioMaster);
    if (status != 0) {
        init.status = status;
        Ev(kInit).Set();
        return 1;
    }
    // The bank and program dialogs start in the plug-in's folder.
    RememberFolderOf(dllPath);
    const AEffect* effect = plugin_.effect();
    init = InitBlock{0,
                     effect->magic,
                     effect->numPrograms,
                     effect->numParams,
                     effect->numInputs,
                     effect->numOutputs,
                     effect->flags,
                     static_cast<int32_t>(effect->resvd1),
                     static_cast<int32_t>(effect->resvd2),
                     effect->initialDelay,
                     effect->uniqueID,
                     effect->version};
    StartWorkers();
    Ev(kInit).Set();
    WaitForExit();
    callbacksOff_ = true;
    StopWorkers();
    editor_.Stop();
    Ev(kQvtProc).Set();
    plugin_.Unload();
    return 0;
}

void BridgeProcess::StartWorkers()
{
    workers_.emplace_back([this] { Serve(kDispatch, kDispatchRet, &BridgeProcess::HandleDispatch); });
    workers_.emplace_back([this] { Serve(kGetParam, kGetParamRet, &BridgeProcess::HandleGetParameter); });
    workers_.emplace_back([this] { Serve(kSetParam, kSetParamRet, &BridgeProcess::HandleSetParameter); });
    workers_.emplace_back([this] { Serve(kProcess, kProcessRet, &BridgeProcess::HandleProcess); });
    workers_.emplace_back([this] { Serve(kProcessD, kProcessDRet, &BridgeProcess::HandleProcessDouble); });
    if (cpuIndex_ >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpuIndex_, &set);
        for (std::thread& worker : workers_)
            pthread_setaffinity_np(worker.native_handle(), sizeof(set), &set);
    }
    // The host's audio thread waits for each block: the process workers run
    // at the real-time priority its own audio worker takes, where the system
    // grants one, so that a busy machine does not hold them back.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    for (std::size_t worker : {kProcessWorker, kProcessDoubleWorker})
        pthread_setschedparam(workers_[worker].native_handle(), SCHED_FIFO, &param);
}

void BridgeProcess::StopWorkers()
{
    stopping_ = true;
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

// The host closes us with "exit"; a host that has gone (we were handed to
// another parent) makes the watchdog close us after five misses.
void BridgeProcess::WaitForExit()
{
    int misses = 0;
    while (!Ev(kExit).Wait(kWatchdogPeriodMs)) {
        if (getppid() != parent_ && ++misses >= kWatchdogMisses)
            Ev(kExit).Set();
    }
}

void BridgeProcess::Serve(Event request, Event reply, void (BridgeProcess::*handle)())
{
    const ipc::SharedEvent in = Ev(request);
    ipc::SharedEvent out = Ev(reply);
    while (!stopping_) {
        if (!in.Wait(kWorkerSliceMs) || stopping_)
            continue;
        (this->*handle)();
        ipc::SharedEvent(in).Reset();
        out.Set();
    }
}

void BridgeProcess::HandleDispatch()
{
    ControlBlock* ctl = control();
    ctl->dispatchReplySize = 0;
    ctl->dispatchReplyNeeded = 0;
    const uint32_t generation = ctl->dispatchGeneration;
    if (!dispatchBlock_.Valid() || generation != dispatchGeneration_) {
        dispatchBlock_ = ipc::SharedBlock::Open(ObjectName(token_, instance_, "dsp", generation), 2 * kDispatchAreaMin);
        dispatchGeneration_ = generation;
    }
    if (!dispatchBlock_.Valid())
        return;
    const std::size_t area = DispatchArea(dispatchBlock_.Size());
    uint8_t* request = dispatchBlock_.Data();
    uint8_t* reply = request + area;
    const int32_t opcode = Int32At(request);
    const int32_t index = Int32At(request + 4);
    const int32_t value = Int32At(request + 8);
    float opt = 0.0f;
    std::memcpy(&opt, request + 12, 4);
    uint8_t* payload = request + kDispatchHead;
    const std::size_t room = area - kDispatchHead;

    AEffect* effect = plugin_.effect();
    intptr_t result = 0;
    const ReplyPayload replyKind = ReplyPayloadOf(opcode, index);
    char text[kTextBuffer + 1] = {};
    std::string requestText;
    ERect* rect = nullptr;
    void* chunk = nullptr;
    uint8_t record[kParameterPropertiesSize] = {};
    void* ptr = nullptr;
    bool call = effect != nullptr;
    switch (RequestPayloadOf(opcode)) {
    case RequestPayload::Text:
    case RequestPayload::Title:
        requestText.assign(reinterpret_cast<const char*>(payload), strnlen(reinterpret_cast<const char*>(payload), room));
        ptr = requestText.data();
        break;
    case RequestPayload::Chunk:
        if (value < 0 || static_cast<std::size_t>(value) > room)
            call = false;
        ptr = payload;
        break;
    case RequestPayload::Events: {
        EventList& list = eventLists_[eventTurn_];
        eventTurn_ ^= 1;
        if (!list.Unpack(payload, std::min(room, kMaxEventBytes + 8), kMaxEvents))
            call = false;
        ptr = list.events();
        break;
    }
    case RequestPayload::MidiKeyName:
        std::memcpy(text, payload, kMidiKeyNameSize);
        break;
    case RequestPayload::None:
        break;
    }
    switch (replyKind) {
    case ReplyPayload::Text:
        ptr = text;
        break;
    case ReplyPayload::Rect:
        ptr = &rect;
        break;
    case ReplyPayload::Chunk:
        ptr = &chunk;
        break;
    case ReplyPayload::PinProperties:
    case ReplyPayload::ParameterProperties:
        ptr = record;
        break;
    case ReplyPayload::VendorRect:
    case ReplyPayload::None:
        break;
    }
    // The host's close stays here: the bridge closes the plug-in itself. The
    // editor requests go to the window thread.
    ERect frameRect{};
    if (opcode == effClose) {
        call = false;
    } else if (opcode == effEditOpen) {
        call = false;
        if (effect)
            result = editor_.Open(effect, requestText);
    } else if (opcode == effEditClose) {
        call = false;
        result = editor_.Close();
    } else if (opcode == effVendorSpecific && index >= 1 && index <= 5 && editor_.open()) {
        editor_.SubCommand(index, value, reinterpret_cast<const ERect*>(payload), &frameRect);
        if (index == 1) {
            rect = &frameRect;
            ptr = &frameRect;
        } else if (index == 3) {
            ptr = payload;
        }
    }
    if (call)
        result = effect->dispatcher(effect, opcode, index, value, ptr, opt);

    int32_t replyResult = static_cast<int32_t>(result);
    const void* data = nullptr;
    std::size_t dataSize = 0;
    switch (replyKind) {
    case ReplyPayload::Text:
        text[kTextBuffer - 1] = 0;
        data = text;
        dataSize = kTextBuffer;
        break;
    case ReplyPayload::Rect:
    case ReplyPayload::VendorRect: {
        static const ERect none{};
        data = rect ? rect : &none;
        dataSize = kRectSize;
        break;
    }
    case ReplyPayload::Chunk:
        // A length without bytes carries nothing, nor does a chunk too large
        // to carry: the host refuses the state.
        if (!chunk || result < 0 || result > kLargestBridgedChunk)
            replyResult = 0;
        data = chunk;
        dataSize = static_cast<std::size_t>(replyResult);
        break;
    case ReplyPayload::PinProperties:
        data = record;
        dataSize = kPinPropertiesSize;
        break;
    case ReplyPayload::ParameterProperties:
        data = record;
        dataSize = kParameterPropertiesSize;
        break;
    case ReplyPayload::None:
        break;
    }
    const std::size_t size = ReplySize(replyKind, replyResult);
    if (size > area) {
        ctl->dispatchReplyNeeded = static_cast<int32_t>(size);
        return;
    }
    PutInt32(reply, replyResult);
    if (dataSize > 0)
        std::memcpy(reply + 4, data, dataSize);
    std::memset(reply + 4 + dataSize, 0, size - 4 - dataSize);
    ctl->dispatchReplySize = static_cast<int32_t>(size);
}

void BridgeProcess::HandleGetParameter()
{
    AEffect* effect = plugin_.effect();
    ControlBlock* ctl = control();
    ctl->getParamValue = effect->getParameter(effect, ctl->getParamIndex);
}

void BridgeProcess::HandleSetParameter()
{
    AEffect* effect = plugin_.effect();
    const ControlBlock* ctl = control();
    effect->setParameter(effect, ctl->setParamIndex, ctl->setParamValue);
}

void BridgeProcess::HandleProcess()
{
    ProcessBlock<float>(&processBlock_, &processGeneration_, "pf", control()->processGeneration);
}

void BridgeProcess::HandleProcessDouble()
{
    ProcessBlock<double>(&processDBlock_, &processDGeneration_, "pd", control()->processDGeneration);
}

// The plug-in works on the shared block itself: its channel pointers are
// those of the block's inputs and outputs.
template <typename Sample>
void BridgeProcess::ProcessBlock(ipc::SharedBlock* block, uint32_t* generation, const char* what, uint32_t wanted)
{
    if (!block->Valid() || wanted != *generation) {
        *block = ipc::SharedBlock::Open(ObjectName(token_, instance_, what, wanted), 4);
        *generation = wanted;
    }
    AEffect* effect = plugin_.effect();
    if (!block->Valid())
        return;
    const int32_t frames = Int32At(block->Data());
    const int32_t inputs = effect->numInputs;
    const int32_t outputs = effect->numOutputs;
    if (frames < 0 || inputs < 0 || outputs < 0 ||
        ProcessBlockSize(inputs, outputs, frames, sizeof(Sample)) > block->Size())
        return;
    auto* samples = reinterpret_cast<Sample*>(block->Data() + 4);
    std::vector<Sample*> in(static_cast<std::size_t>(inputs) + 1), out(static_cast<std::size_t>(outputs) + 1);
    for (int32_t c = 0; c < inputs; ++c)
        in[static_cast<std::size_t>(c)] = samples + static_cast<std::size_t>(c) * static_cast<std::size_t>(frames);
    for (int32_t c = 0; c < outputs; ++c)
        out[static_cast<std::size_t>(c)] =
            samples + static_cast<std::size_t>(inputs + c) * static_cast<std::size_t>(frames);
    Sample* outStart = samples + static_cast<std::size_t>(inputs) * static_cast<std::size_t>(frames);
    const std::size_t outCount = static_cast<std::size_t>(outputs) * static_cast<std::size_t>(frames);
    if constexpr (sizeof(Sample) == sizeof(float)) {
        if ((effect->flags & effFlagsCanReplacing) != 0 && effect->processReplacing) {
            effect->processReplacing(effect, in.data(), out.data(), frames);
        } else {
            std::fill(outStart, outStart + outCount, 0.0f);
            if (effect->process)
                effect->process(effect, in.data(), out.data(), frames);
        }
    } else {
        if ((effect->flags & effFlagsCanDoubleReplacing) != 0 && effect->processDoubleReplacing)
            effect->processDoubleReplacing(effect, in.data(), out.data(), frames);
        else
            std::fill(outStart, outStart + outCount, 0.0);
    }
}

} // namespace bridge
