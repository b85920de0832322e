#include "BridgeClient.h"

#include "BridgeLaunch.h"

#include "bridge/CommandLine.h"
#include "bridge/DispatchPayload.h"
#include "ipc/ChildProcess.h"
#include "ipc/RandomToken.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace bridge {

namespace {

constexpr int kSliceMs = 100;
// A bridge that answers a request in none of this is taken as hung.
constexpr int kReplyLimitMs = 10000;
// A block's answer may take this many of its periods, and never less than
// the floor, before the bridge is taken as hung: the audio caller is not
// held for the whole reply limit.
constexpr int kBlockPeriods = 4;
constexpr int kBlockFloorMs = 250;
constexpr int kStartLimitMs = 30000;
constexpr int kCheckStartLimitMs = 20000;
constexpr int kCloseLimitMs = 5000;
constexpr int32_t kStartRequest = 0;
constexpr int32_t kAbandonRequest = 255;
// Answered here: 1 once the bridge process has gone.
constexpr int32_t kLostQuery = 254;
// Told to the host, once, when the bridge process ends or stops answering.
constexpr int32_t kLostNotice = 10070;
// Told to the host on the loading thread every slice of a start's wait
// (index 0, value the milliseconds waited) and once it is over (index 1),
// so that the host can keep its windows painted meanwhile.
constexpr int32_t kStartWaitNotice = 10080;
constexpr int kStartSliceMs = 20;
constexpr int32_t kEditorRecord = 10060;
constexpr int32_t kProductText1 = 10002;
constexpr int32_t kProductText2 = 10004;
constexpr std::size_t kTimeInfoSize = 88;

void PutInt32(uint8_t* p, int32_t v)
{
    std::memcpy(p, &v, 4);
}

int32_t Int32At(const uint8_t* p)
{
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

intptr_t DispatchProc(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    BridgeClient* client = BridgeClient::Of(e);
    if (opcode == effClose) {
        // The record goes with its bridge; the host forgets it after this call.
        client->Stop();
        delete client;
        return 0;
    }
    return client->Dispatch(opcode, index, value, ptr, opt);
}

float GetParameterProc(AEffect* e, int32_t index)
{
    return BridgeClient::Of(e)->GetParameter(index);
}

void SetParameterProc(AEffect* e, int32_t index, float value)
{
    BridgeClient::Of(e)->SetParameter(index, value);
}

void ProcessReplacingProc(AEffect* e, float** in, float** out, int32_t frames)
{
    BridgeClient::Of(e)->ProcessReplacing(in, out, frames);
}

void ProcessProc(AEffect* e, float** in, float** out, int32_t frames)
{
    BridgeClient::Of(e)->ProcessAccumulating(in, out, frames);
}

void ProcessDoubleProc(AEffect* e, double** in, double** out, int32_t frames)
{
    BridgeClient::Of(e)->ProcessDoubleReplacing(in, out, frames);
}

} // namespace

BridgeClient::BridgeClient(audioMasterCallback host) : host_(host)
{
    effect_.magic = kEffectMagic;
    effect_.dispatcher = DispatchProc;
    effect_.process = ProcessProc;
    effect_.setParameter = SetParameterProc;
    effect_.getParameter = GetParameterProc;
    effect_.processReplacing = ProcessReplacingProc;
    effect_.processDoubleReplacing = ProcessDoubleProc;
    effect_.object = this;
    effect_.numInputs = 2;
    effect_.numOutputs = 2;
}

BridgeClient::~BridgeClient()
{
    Stop();
}

int32_t BridgeClient::Start(int32_t modal)
{
    if (pid_ > 0 || dllPath_.empty())
        return -4;
    token_ = ipc::RandomToken();
    instance_ = InstanceOf(number_);
    if (token_.empty())
        return -4;
    control_ = ipc::SharedBlock::Create(ObjectName(token_, instance_, "ctl"), sizeof(ControlBlock));
    master_ = ipc::SharedBlock::Create(ObjectName(token_, instance_, "mc"), kMasterBlockSize);
    dispatch_ = ipc::SharedBlock::Create(ObjectName(token_, instance_, "dsp", 0), 2 * kDispatchAreaMin);
    if (!control_.Valid() || !master_.Valid() || !dispatch_.Valid())
        return -4;
    // The plug-in may call its host while it loads.
    hostCalls_ = std::thread([this] { ServeHostCalls(); });
    pid_ = LaunchBridgeProcess(FormatCommandLine(dllPath_, number_, modal), token_);
    if (pid_ <= 0) {
        pid_ = -1;
        StopHostCalls();
        return -4;
    }
    if (!AwaitStart()) {
        ipc::KillChild(pid_);
        pid_ = -1;
        StopHostCalls();
        return -4;
    }
    // The bridge holds these two from its start: their names can go now, so
    // that a host that crashes leaves fewer behind.
    control_.Unlink();
    master_.Unlink();
    const InitBlock init = control()->init;
    if (init.status != 0 || init.magic != kEffectMagic || init.numInputs < 0 || init.numOutputs < 0 ||
        init.numInputs > 64 || init.numOutputs > 64) {
        ipc::WaitChild(pid_, kCloseLimitMs);
        ipc::KillChild(pid_);
        pid_ = -1;
        StopHostCalls();
        return init.status != 0 ? init.status : -3;
    }
    effect_.numPrograms = init.numPrograms;
    effect_.numParams = init.numParams;
    effect_.numInputs = init.numInputs;
    effect_.numOutputs = init.numOutputs;
    effect_.flags = init.flags;
    effect_.initialDelay = init.initialDelay;
    effect_.uniqueID = init.uniqueID;
    effect_.version = init.version;
    return 0;
}

bool BridgeClient::AwaitStart()
{
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::milliseconds(check_ ? kCheckStartLimitMs : kStartLimitMs);
    bool started = true;
    while (!Ev(kInit).Wait(kStartSliceMs)) {
        const auto now = std::chrono::steady_clock::now();
        if (ipc::PollChild(pid_) != ipc::ChildState::Running || now >= deadline) {
            started = false;
            break;
        }
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count();
        if (host_)
            host_(&effect_, kStartWaitNotice, 0, static_cast<intptr_t>(waited), nullptr, 0.0f);
    }
    if (host_)
        host_(&effect_, kStartWaitNotice, 1, 0, nullptr, 0.0f);
    return started;
}

void BridgeClient::StopHostCalls()
{
    stopping_ = true;
    if (hostCalls_.joinable())
        hostCalls_.join();
    stopping_ = false;
}

// The host-call thread keeps answering until the bridge has gone: the
// plug-in may call its host while it is closed.
void BridgeClient::Stop()
{
    if (pid_ > 0) {
        Ev(kExit).Set();
        if (!ipc::WaitChild(pid_, kCloseLimitMs))
            ipc::KillChild(pid_);
        pid_ = -1;
    }
    StopHostCalls();
    dead_ = true;
}

void BridgeClient::MarkDead()
{
    if (dead_.exchange(true))
        return;
    std::fprintf(stderr, "The bridge process of %s ended; its slot goes silent.\n", dllPath_.c_str());
    if (host_)
        host_(&effect_, kLostNotice, 0, 0, nullptr, 0.0f);
}

int BridgeClient::BlockLimitMs(int32_t frames) const
{
    const double period = frames / static_cast<double>(sampleRate_.load()) * 1000.0;
    return std::max(kBlockFloorMs, static_cast<int>(kBlockPeriods * period));
}

bool BridgeClient::Await(Event reply, int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!Ev(reply).Wait(kSliceMs)) {
        if (dead_ || ipc::PollChild(pid_) != ipc::ChildState::Running ||
            std::chrono::steady_clock::now() >= deadline) {
            MarkDead();
            return false;
        }
    }
    Ev(reply).Reset();
    return true;
}

bool BridgeClient::ResizeDispatch(std::size_t area)
{
    if (area > kDispatchAreaMax)
        return false;
    const uint32_t generation = control()->dispatchGeneration + 1;
    ipc::SharedBlock resized = ipc::SharedBlock::Create(ObjectName(token_, instance_, "dsp", generation), 2 * area);
    if (!resized.Valid())
        return false;
    dispatch_ = std::move(resized);
    control()->dispatchGeneration = generation;
    return true;
}

intptr_t BridgeClient::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (opcode == effVendorSpecific && index == kStartRequest)
        return Start(static_cast<int32_t>(value));
    if (opcode == effVendorSpecific && index == kLostQuery)
        return dead_ && pid_ > 0 ? 1 : 0;
    if (opcode == effVendorSpecific && index == kAbandonRequest) {
        Stop();
        return 0;
    }
    if (dead_ || pid_ <= 0)
        return 0;
    if (opcode == effSetSampleRate && opt > 0.0f)
        sampleRate_ = opt;
    const std::lock_guard<std::mutex> hold(dispatchLock_);
    return SendDispatch(opcode, index, value, ptr, opt);
}

intptr_t BridgeClient::SendDispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    const RequestPayload requestKind = RequestPayloadOf(opcode);
    // The request's payload first, so that the block can grow to hold it.
    std::size_t payloadSize = 0;
    if (requestKind == RequestPayload::Chunk)
        payloadSize = ptr && value > 0 ? static_cast<std::size_t>(value) : 0;
    if (kDispatchHead + payloadSize > DispatchArea(dispatch_.Size()) && !ResizeDispatch(kDispatchHead + payloadSize))
        return 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint8_t* request = dispatch_.Data();
        const std::size_t area = DispatchArea(dispatch_.Size());
        uint8_t* payload = request + kDispatchHead;
        const std::size_t room = area - kDispatchHead;
        PutInt32(request, opcode);
        PutInt32(request + 4, index);
        PutInt32(request + 8, static_cast<int32_t>(value));
        std::memcpy(request + 12, &opt, 4);
        PutInt32(request + 16, 0);
        std::memset(payload, 0, std::min<std::size_t>(room, 512));
        switch (requestKind) {
        case RequestPayload::Text:
        case RequestPayload::Title:
            if (ptr) {
                const std::size_t limit = requestKind == RequestPayload::Title ? kTitleMax : kTextBuffer - 1;
                std::memcpy(payload, ptr, strnlen(static_cast<const char*>(ptr), limit));
            }
            break;
        case RequestPayload::Chunk:
            if (payloadSize > 0)
                std::memcpy(payload, ptr, payloadSize);
            break;
        case RequestPayload::Events:
            PackEvents(static_cast<const VstEvents*>(ptr), payload, std::min(room, kMaxEventBytes + 8), kMaxEvents);
            break;
        case RequestPayload::MidiKeyName:
            if (ptr)
                std::memcpy(payload, ptr, kMidiKeyNameSize);
            break;
        case RequestPayload::None:
            break;
        }
        if (opcode == effVendorSpecific && index == 3 && ptr)
            std::memcpy(payload, ptr, kRectSize);
        Ev(kDispatch).Set();
        if (!Await(kDispatchRet, kReplyLimitMs))
            return 0;
        const int32_t needed = control()->dispatchReplyNeeded;
        if (needed > 0) {
            // The reply did not fit: ask again with room for it.
            if (attempt > 0 || !ResizeDispatch(static_cast<std::size_t>(needed) + kDispatchHead))
                return 0;
            continue;
        }
        const int32_t written = control()->dispatchReplySize;
        DispatchReply reply;
        if (written <= 0 || static_cast<std::size_t>(written) > area ||
            !ReadDispatchReply(opcode, index, request + area, static_cast<std::size_t>(written), &reply)) {
            // A bridge that could not map the larger block answers nothing
            // through it, now or later: back to the least one it took before.
            if (area > kDispatchAreaMin)
                ResizeDispatch(kDispatchAreaMin);
            return 0;
        }
        switch (ReplyPayloadOf(opcode, index)) {
        case ReplyPayload::Text:
            if (ptr) {
                const auto* text = reinterpret_cast<const char*>(reply.payload);
                const std::size_t length = strnlen(text, kTextBuffer - 1);
                std::memcpy(ptr, text, length);
                static_cast<char*>(ptr)[length] = 0;
            }
            break;
        case ReplyPayload::Rect:
            std::memcpy(&rect_, reply.payload, kRectSize);
            if (ptr)
                *static_cast<ERect**>(ptr) = reply.result != 0 ? &rect_ : nullptr;
            break;
        case ReplyPayload::VendorRect:
            if (ptr)
                std::memcpy(ptr, reply.payload, kRectSize);
            break;
        case ReplyPayload::Chunk:
            chunk_.assign(reply.payload, reply.payload + reply.payloadSize);
            if (ptr)
                *static_cast<void**>(ptr) = chunk_.empty() ? nullptr : chunk_.data();
            break;
        case ReplyPayload::PinProperties:
        case ReplyPayload::ParameterProperties:
            if (ptr)
                std::memcpy(ptr, reply.payload, reply.payloadSize);
            break;
        case ReplyPayload::None:
            break;
        }
        return reply.result;
    }
    return 0;
}

float BridgeClient::GetParameter(int32_t index)
{
    if (dead_ || pid_ <= 0)
        return 0.0f;
    const std::lock_guard<std::mutex> hold(getLock_);
    control()->getParamIndex = index;
    Ev(kGetParam).Set();
    return Await(kGetParamRet, kReplyLimitMs) ? control()->getParamValue : 0.0f;
}

void BridgeClient::SetParameter(int32_t index, float value)
{
    if (dead_ || pid_ <= 0)
        return;
    const std::lock_guard<std::mutex> hold(setLock_);
    control()->setParamIndex = index;
    control()->setParamValue = value;
    Ev(kSetParam).Set();
    Await(kSetParamRet, kReplyLimitMs);
}

template <typename Sample>
bool BridgeClient::RunBlock(Sample** inputs, Sample** outputs, int32_t frames, Event request, Event reply,
                            ipc::SharedBlock* block, uint32_t* generation, const char* what)
{
    if (dead_ || pid_ <= 0 || frames < 0)
        return false;
    const int32_t ins = effect_.numInputs;
    const int32_t outs = effect_.numOutputs;
    const std::size_t size = ProcessBlockSize(ins, outs, frames, sizeof(Sample));
    if (!block->Valid() || block->Size() < size) {
        ipc::SharedBlock bigger = ipc::SharedBlock::Create(ObjectName(token_, instance_, what, *generation + 1), size);
        if (!bigger.Valid())
            return false;
        *block = std::move(bigger);
        *generation += 1;
    }
    uint8_t* data = block->Data();
    PutInt32(data, frames);
    auto* samples = reinterpret_cast<Sample*>(data + 4);
    const auto n = static_cast<std::size_t>(frames);
    for (int32_t c = 0; c < ins; ++c)
        std::memcpy(samples + static_cast<std::size_t>(c) * n, inputs[c], n * sizeof(Sample));
    Ev(request).Set();
    if (!Await(reply, BlockLimitMs(frames)))
        return false;
    for (int32_t c = 0; c < outs; ++c)
        std::memcpy(outputs[c], samples + static_cast<std::size_t>(ins + c) * n, n * sizeof(Sample));
    return true;
}

void BridgeClient::ProcessReplacing(float** inputs, float** outputs, int32_t frames)
{
    const std::lock_guard<std::mutex> hold(processLock_);
    if (!RunBlock(inputs, outputs, frames, kProcess, kProcessRet, &process_, &control()->processGeneration, "pf"))
        for (int32_t c = 0; c < effect_.numOutputs && frames > 0; ++c)
            std::memset(outputs[c], 0, static_cast<std::size_t>(frames) * sizeof(float));
}

void BridgeClient::ProcessAccumulating(float** inputs, float** outputs, int32_t frames)
{
    if (frames <= 0)
        return;
    const auto n = static_cast<std::size_t>(frames);
    std::vector<float> own(static_cast<std::size_t>(effect_.numOutputs) * n);
    std::vector<float*> pointers(static_cast<std::size_t>(effect_.numOutputs) + 1);
    for (int32_t c = 0; c < effect_.numOutputs; ++c)
        pointers[static_cast<std::size_t>(c)] = own.data() + static_cast<std::size_t>(c) * n;
    ProcessReplacing(inputs, pointers.data(), frames);
    for (int32_t c = 0; c < effect_.numOutputs; ++c)
        for (std::size_t i = 0; i < n; ++i)
            outputs[c][i] += pointers[static_cast<std::size_t>(c)][i];
}

void BridgeClient::ProcessDoubleReplacing(double** inputs, double** outputs, int32_t frames)
{
    const std::lock_guard<std::mutex> hold(processDLock_);
    if (!RunBlock(inputs, outputs, frames, kProcessD, kProcessDRet, &processD_, &control()->processDGeneration, "pd"))
        for (int32_t c = 0; c < effect_.numOutputs && frames > 0; ++c)
            std::memset(outputs[c], 0, static_cast<std::size_t>(frames) * sizeof(double));
}

// The bridge's calls of its host callback, answered here on a thread that
// never waits for this bridge.
void BridgeClient::ServeHostCalls()
{
    while (!stopping_ && !dead_) {
        if (!Ev(kMasterCall).Wait(kSliceMs))
            continue;
        AnswerHostCall();
        Ev(kMasterCall).Reset();
        Ev(kMasterCallRet).Set();
    }
}

void BridgeClient::AnswerHostCall()
{
    uint8_t* m = master_.Data();
    const int32_t opcode = Int32At(m);
    const int32_t index = Int32At(m + 4);
    const int32_t value = Int32At(m + 8);
    float opt = 0.0f;
    std::memcpy(&opt, m + 12, 4);
    uint8_t* payload = m + kMasterPayload;
    payload[kMasterPayloadSize - 1] = 0;
    void* ptr = nullptr;
    switch (opcode) {
    case audioMasterCanDo:
    case kEditorRecord:
    case audioMasterGetProductString:
    case kProductText1:
    case kProductText2:
        ptr = payload;
        break;
    case audioMasterProcessEvents:
        ptr = hostEvents_.Unpack(m + kMasterHead, master_.Size() - kMasterHead, kMaxEvents) ? hostEvents_.events()
                                                                                          : nullptr;
        break;
    default:
        break;
    }
    if (opcode == audioMasterProcessEvents && !ptr) {
        PutInt32(m + kMasterResult, 0);
        return;
    }
    const intptr_t result = host_ ? host_(&effect_, opcode, index, value, ptr, opt) : 0;
    int32_t answer = static_cast<int32_t>(result);
    if (opcode == audioMasterGetTime) {
        std::memset(payload, 0, kTimeInfoSize);
        if (result != 0)
            std::memcpy(payload, reinterpret_cast<const void*>(result), kTimeInfoSize);
        answer = result != 0 ? 1 : 0;
    } else if (opcode == audioMasterGetDirectory) {
        std::memset(payload, 0, kTextBuffer);
        if (result != 0) {
            const auto* text = reinterpret_cast<const char*>(result);
            std::memcpy(payload, text, strnlen(text, kTextBuffer - 1));
        }
        answer = result != 0 ? 1 : 0;
    }
    PutInt32(m + kMasterResult, answer);
}

} // namespace bridge
