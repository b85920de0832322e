// The shared blocks between the host and one bridge process. The host
// creates every block (mode 0600, names carrying a random token) and the
// bridge only opens them and checks their sizes; the events are futex words
// inside the control block, one layout for 32- and 64-bit processes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bridge {

constexpr int32_t kEffectMagic = 0x56737450; // 'VstP'

enum Event : uint32_t {
    kInit,          // bridge: the init block is filled
    kDispatch,      // host: a dispatcher request waits
    kDispatchRet,   // bridge: its reply is written
    kGetParam,      // host: a parameter read waits
    kGetParamRet,   // bridge: the value is written
    kSetParam,      // host: a parameter write waits
    kSetParamRet,   // bridge: the write is done (its own event: a read and a write may overlap)
    kProcess,       // host: a float block waits
    kProcessRet,    // bridge: its outputs are written
    kProcessD,      // host: a double block waits
    kProcessDRet,   // bridge: its outputs are written
    kMasterCall,    // bridge: a host-callback call waits
    kMasterCallRet, // host: its answer is written
    kExit,          // the bridge is to close
    kQvtProc,       // bridge: workers ended, the plug-in is about to go
    kCloseWindow,   // bridge: the editor closed after effEditClose
    kEventCount
};

struct InitBlock {
    int32_t status; // 0 loaded; -1 no module; -2 no entry point; -3 no valid effect
    int32_t magic;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    int32_t resvd1;
    int32_t resvd2;
    int32_t initialDelay;
    int32_t uniqueID;
    int32_t version;
};
static_assert(sizeof(InitBlock) == 48);

struct ControlBlock {
    uint32_t events[kEventCount];
    InitBlock init;
    int32_t getParamIndex;
    float getParamValue;
    int32_t setParamIndex;
    float setParamValue;
    // The blocks whose size follows the requests are re-created under a new
    // generation number; the bridge opens the one named here.
    uint32_t dispatchGeneration;
    uint32_t processGeneration;
    uint32_t processDGeneration;
    // Bytes of the last dispatcher reply, or the reply area it would have
    // needed when it did not fit (the host then asks again with more room).
    int32_t dispatchReplySize;
    int32_t dispatchReplyNeeded;
    int32_t reserved[7];
};
static_assert(sizeof(ControlBlock) == 64 + 48 + 16 + 12 + 8 + 28);

// Names: "/qa-bridge-<token>-<instance>-<what>" with "-<generation>" for
// the re-created blocks.
std::string ObjectName(const std::string& token, int32_t instance, const char* what);
std::string ObjectName(const std::string& token, int32_t instance, const char* what, uint32_t generation);
// 32 lower-case hexadecimal digits.
bool ValidToken(const std::string& token);

// The dispatch block: the request area is the first half, the reply area
// the second.
constexpr std::size_t kDispatchHead = 20;
constexpr std::size_t kDispatchAreaMin = 64 * 1024;
inline std::size_t DispatchArea(std::size_t blockSize)
{
    return blockSize / 2;
}
// The largest chunk carried either way. The 32-bit process maps the block
// of twice the area beside the plug-in's own copy; a larger state is refused.
constexpr int32_t kLargestBridgedChunk = 512 << 20;
constexpr std::size_t kDispatchAreaMax = kDispatchHead + kLargestBridgedChunk + 8;

// The host-callback block: opcode, index, value, opt, 512 payload bytes,
// the host's result; an event list follows from 532.
constexpr std::size_t kMasterPayload = 16;
constexpr std::size_t kMasterPayloadSize = 512;
constexpr std::size_t kMasterResult = 528;
constexpr std::size_t kMasterHead = 532;
constexpr std::size_t kMasterEvents = 540;
constexpr std::size_t kMasterEventRoom = 64 * 1024;
constexpr std::size_t kMasterBlockSize = kMasterEvents + kMasterEventRoom;

// A process block: int32 frame count, then the input channels and the
// output channels, n samples each.
inline std::size_t ProcessBlockSize(int32_t inputs, int32_t outputs, int32_t frames, std::size_t sampleSize)
{
    return 4 + static_cast<std::size_t>(inputs + outputs) * static_cast<std::size_t>(frames) * sampleSize;
}

// The host's callback opcode for a display update from the bridge.
constexpr int32_t kBridgeUpdateDisplay = 10050;

} // namespace bridge
