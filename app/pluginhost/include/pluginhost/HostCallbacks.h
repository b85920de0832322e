// The host callback of plug-ins opened into slots, and what it answers from
// while a plug-in's entry runs (its instance is not known yet).
#pragma once

#include "vst2/aeffect.h"
#include "win32/types.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

intptr_t PluginHostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

// The shell sub-plug-in asked for by the load under way, -1 for none.
extern int32_t CurrentSubPluginId;
// The folder of the last module opened, with its trailing '/'.
extern std::string LastPluginFolder;
// The active wave editor's tempo in beats per minute x 100, its to write.
extern std::atomic<int32_t> EditorTempo;

// The bridge's private requests.
enum BridgeHostOpcodes : int32_t {
    kBridgeEditorClosed = 10010,
    kBridgePreviewSwitch = 10020,
    kBridgeBypassSwitch = 10021,
    kBridgeIsPreviewing = 10022,
    kBridgeApplySwitch = 10023,
    kBridgeCloseSwitch = 10030,
    kBridgeAlive = 10050,
    kBridgeForwardKey = 10060,
    kBridgeLost = 10070, // the bridge library's own: its process has gone
    // The bridge library's own, on the loading thread: its process is being
    // waited for (index 0, value the milliseconds so far) or the wait is over (index 1).
    kBridgeStartWait = 10080,
};

// Called while a bridged plug-in's process starts, when the load runs on the
// thread that set it (the user-interface thread): over is false every few
// milliseconds of the wait, with the milliseconds waited, then true once.
using BridgeStartWaitHook = std::function<void(bool over, int waitedMs)>;
void SetBridgeStartWaitHook(BridgeStartWaitHook hook);

// Posted to the main window when a bridged plug-in's process is lost; the
// names of the plug-ins lost since the last call, each once.
constexpr UINT kPluginLostMessage = 0x915;
std::vector<std::string> TakeLostPlugins();
