// What an editor frame does for its tool bar, apart from its window: the
// program name, menu and steps, renaming, the side-chain menu, the buttons'
// commands, the timer's tick and the frame's end. Plug-in calls go straight
// to the plug-in; requests for the host go through the frame's HostRequest.
#pragma once

#include "bridgeui/FileCommands.h"
#include "bridgeui/FrameLayout.h"

#include "vst2/aeffect.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bridge {

// The frames' private host requests.
enum FrameRequest : int32_t {
    kWriteProgramRequest = 10000,
    kWriteParametersRequest = 10001,
    kSideChainNameRequest = 10002,
    kSideChainSelectedRequest = 10003,
    kSideChainEntryRequest = 10004,
    kSideChainMarkedRequest = 10005,
    kSideChainEnabledRequest = 10006,
    kSideChainChooseRequest = 10007,
    kFrameDestroyedRequest = 10010,
    kPlayRequest = 10020,
    kOnOffRequest = 10021,
    kOkRequest = 10022,
    kOkAcceptedRequest = 10023,
    kCloseRequest = 10030,
    kKeyRequest = 10060,
};

using HostRequest = std::function<intptr_t(int32_t opcode, int32_t index, intptr_t value, void* ptr)>;

// Set while an editor frame of the process is open.
extern std::atomic<bool> EditorOpen;

constexpr int32_t kFirstProgramCommand = 31000;
constexpr int32_t kLastProgramCommand = 31500;
constexpr int32_t kSideChainNone = 31700;
constexpr int32_t kLastSideChainCommand = 32700;
constexpr int32_t kFitCommand = 3000;

struct MenuItem {
    int32_t id; // 0 for a separator
    std::string text;
    bool checked = false;
    bool greyed = false;
};

// A keyboard message for the plug-in pane, as the host receives it.
struct KeyRecord {
    uintptr_t window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time;
    int32_t x, y;
};
// The bridge process carries it to the host as its 28-byte 32-bit layout.
static_assert(sizeof(void*) != 4 || sizeof(KeyRecord) == 28);

class EditorFrame {
public:
    EditorFrame(FrameKind kind, AEffect* effect, HostRequest host);

    FrameKind kind() const { return kind_; }
    bool sideChainCapable() const { return sideChainCapable_; }
    const std::string& programName() const { return programName_; }
    std::string shownName() const { return ShownProgramName(programName_); }

    // Reads the current program's name again.
    void RefreshProgramName();

    // The timer: true when the frame is to be placed behind its owner now;
    // the program name is read again on the eleventh tick and every tenth
    // after it (every tick in the modal frame).
    bool Tick(bool hasOwner);
    // Whether the last tick read the program name again.
    bool refreshedOnTick() const { return refreshedOnTick_; }
    // A menu being tracked, or the plug-in between its begin and end of an
    // edit, keeps the frame where it is.
    void SetEditing(bool editing) { editFlag_ = !editing; }

    // The program menu: one item per program, the current one checked. Only
    // ids up to kLastProgramCommand are handled, so no more programs are
    // listed: the side-chain ids begin at kSideChainNone.
    std::vector<MenuItem> ProgramMenu();
    bool SelectProgramCommand(int32_t id);
    void StepProgram(int32_t by);

    // The side-chain menu (effect frame, side-chain capable): "None", a
    // separator and the host's entries.
    std::vector<MenuItem> SideChainMenu();
    bool SideChainEnabled(int32_t id);
    void ChooseSideChain(int32_t id);
    std::string SideChainSource();

    // Renames the current program to what the rename field holds.
    void ApplyRename(const std::string& text);

    // 0x713 from a tool-bar button: the file button to run, if any; the
    // frame is to be destroyed when destroyNow() turns true.
    std::optional<FileButton> OnBarButton(int32_t id, int32_t stateWord);
    bool destroyNow() const { return destroyNow_; }

    // The modal frame's close box asks the host; the others close at once.
    bool CloseBoxCloses();
    // Effect frame: a key message for the pane goes to the host too.
    void ForwardKey(const KeyRecord& record);

    // The window is gone: the plug-in's editor closes and the host is told.
    void Destroyed();

private:
    int32_t Current() const;
    void RestartPlugin();
    intptr_t Ask(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) const
    {
        return host_ ? host_(opcode, index, value, ptr) : 0;
    }

    FrameKind kind_;
    AEffect* effect_;
    HostRequest host_;
    std::string programName_;
    bool sideChainCapable_ = false;
    bool editFlag_ = true;
    int tick_ = 0;
    bool refreshedOnTick_ = false;
    bool notifyOnDestroy_ = true;
    bool destroyNow_ = false;
};

} // namespace bridge
