// The plug-in's host callback in the bridge: a few opcodes are answered
// here, the rest travel to the host through the host-callback block, one
// call at a time for the whole process.
#include "BridgeProcess.h"

#include "bridge/DispatchPayload.h"

#include <cstring>
#include <unistd.h>

namespace bridge {

BridgeProcess* ActiveBridge = nullptr;

namespace {

constexpr int32_t kNoEffectId = 0x4E6F4566; // 'NoEf'
constexpr int32_t kNoIdleId = 0x53745353;   // 'StSS'
constexpr int32_t kOwnEventsId = 0x4B4C4D56; // 'KLMV'
constexpr int kMasterSliceMs = 200;

constexpr int32_t kProductText1 = 10002;
constexpr int32_t kProductText2 = 10004;
constexpr int32_t kEditorRecord = 10060;
constexpr std::size_t kEditorRecordSize = 28;
constexpr std::size_t kTimeInfoSize = 88;
static_assert(sizeof(VstTimeInfo) == kTimeInfoSize);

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

bool AnsweredWithZero(int32_t opcode)
{
    switch (opcode) {
    case 6: case 9: case 13: case 17: case 18: case 19: case 20: case 21: case 22: case 25: case 26: case 27:
    case 28: case 29: case 30: case 35: case 36: case 39: case 40:
        return true;
    default:
        return false;
    }
}

} // namespace

intptr_t BridgeAudioMaster(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return ActiveBridge ? ActiveBridge->HostCallback(effect, opcode, index, value, ptr, opt) : 0;
}

void BridgeProcess::IdleCalls()
{
    AEffect* effect = plugin_.effect();
    if (effect)
        effect->dispatcher(effect, effIdle, 0, 0, nullptr, 0.0f);
}

intptr_t BridgeProcess::HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                     float opt)
{
    if (callbacksOff_)
        return 0;
    // Sizing waits for the window thread, which may itself be waiting for
    // the lock with a request for the host: it goes before the lock.
    if (opcode == audioMasterSizeWindow)
        return editor_.SizeWindow(index, static_cast<int32_t>(value)) ? 1 : 0;
    const std::lock_guard<std::recursive_mutex> hold(hostCallbackLock_);
    AEffect* own = plugin_.effect();
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterIdle:
        IdleCalls();
        return 1;
    case audioMasterUpdateDisplay:
        IdleCalls();
        return Forward(kBridgeUpdateDisplay, index, value, ptr, opt);
    case audioMasterNeedIdle:
        if (own && own->uniqueID != kNoEffectId && own->uniqueID != kNoIdleId)
            own->dispatcher(own, effIdle, 0, 0, nullptr, 0.0f);
        return 1;
    case audioMasterGetNumAutomatableParameters:
        return 16384;
    case audioMasterGetParameterQuantization:
    case audioMasterGetLanguage:
        return 1;
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        editor_.SetEditing(opcode == audioMasterBeginEdit);
        break;
    case audioMasterGetCurrentProcessLevel:
        return 3;
    case audioMasterGetAutomationState:
        return 4;
    case audioMasterGetVendorString:
        if (ptr)
            std::memcpy(ptr, "Brannox", 8);
        return 1;
    case audioMasterProcessEvents:
        if (own && own->uniqueID == kOwnEventsId)
            return 1;
        break;
    default:
        if (AnsweredWithZero(opcode))
            return 0;
        break;
    }
    (void)effect;
    return Forward(opcode, index, value, ptr, opt);
}

intptr_t BridgeProcess::Forward(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    uint8_t* m = master_.Data();
    std::memset(m, 0, kMasterEvents);
    PutInt32(m, opcode);
    PutInt32(m + 4, index);
    PutInt32(m + 8, static_cast<int32_t>(value));
    std::memcpy(m + 12, &opt, 4);
    if (opcode == audioMasterCanDo && ptr)
        std::strncpy(reinterpret_cast<char*>(m + kMasterPayload), static_cast<const char*>(ptr), kMasterPayloadSize - 1);
    else if (opcode == kEditorRecord && ptr)
        std::memcpy(m + kMasterPayload, ptr, kEditorRecordSize);
    else if (opcode == audioMasterProcessEvents && ptr)
        PackEvents(static_cast<const VstEvents*>(ptr), m + kMasterHead, master_.Size() - kMasterHead - 256, kMaxEvents);
    Ev(kMasterCall).Set();
    // The host answers on a thread of its own; a host that has gone leaves
    // the call unanswered, and the watchdog ends us.
    while (!Ev(kMasterCallRet).Wait(kMasterSliceMs))
        if (getppid() != parent_ || Ev(kExit).IsSet())
            return 0;
    const int32_t answeredOpcode = Int32At(m);
    intptr_t result = Int32At(m + kMasterResult);
    const char* text = reinterpret_cast<const char*>(m + kMasterPayload);
    switch (answeredOpcode) {
    case audioMasterCurrentId:
        if (result == kNoEffectId && plugin_.effect())
            result = plugin_.effect()->uniqueID;
        break;
    case audioMasterGetTime:
        if (result != 0) {
            std::memcpy(&timeInfo_, m + kMasterPayload, kTimeInfoSize);
            result = reinterpret_cast<intptr_t>(&timeInfo_);
        }
        break;
    case audioMasterGetDirectory:
        if (result != 0) {
            std::memcpy(directory_, text, strnlen(text, sizeof directory_ - 1));
            directory_[strnlen(text, sizeof directory_ - 1)] = 0;
            result = reinterpret_cast<intptr_t>(directory_);
        }
        break;
    case audioMasterGetProductString:
    case kProductText1:
    case kProductText2:
        if (ptr) {
            const std::size_t length = strnlen(text, kTextBuffer - 1);
            std::memcpy(ptr, text, length);
            static_cast<char*>(ptr)[length] = 0;
        }
        break;
    default:
        break;
    }
    Ev(kMasterCallRet).Reset();
    return result;
}

} // namespace bridge
