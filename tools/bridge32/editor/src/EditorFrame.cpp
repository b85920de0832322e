#include "bridgeui/EditorFrame.h"

#include "bridgeui/PluginCalls.h"

#include <algorithm>
#include <cstring>

namespace bridge {

std::atomic<bool> EditorOpen{false};

EditorFrame::EditorFrame(FrameKind kind, AEffect* effect, HostRequest host)
    : kind_(kind), effect_(effect), host_(std::move(host))
{
    sideChainCapable_ = kind == FrameKind::kEffect && effect->numInputs > 3;
    RefreshProgramName();
}

int32_t EditorFrame::Current() const { return static_cast<int32_t>(Dispatch(effect_, effGetProgram)); }

void EditorFrame::RefreshProgramName() { programName_ = ProgramName(effect_, Current()); }

bool EditorFrame::Tick(bool hasOwner)
{
    refreshedOnTick_ = kind_ == FrameKind::kModalEffect || tick_ == 10;
    if (kind_ == FrameKind::kModalEffect) {
        RefreshProgramName();
        return false;
    }
    const bool placeBehind = hasOwner && editFlag_;
    if (tick_ == 10) {
        RefreshProgramName();
        tick_ = 0;
    }
    ++tick_;
    return placeBehind;
}

std::vector<MenuItem> EditorFrame::ProgramMenu()
{
    const int32_t current = Current();
    const int32_t listed = std::min(effect_->numPrograms, kLastProgramCommand - kFirstProgramCommand + 1);
    std::vector<MenuItem> items;
    for (int32_t i = 0; i < listed; ++i)
        items.push_back({kFirstProgramCommand + i, ProgramName(effect_, i), i == current});
    return items;
}

bool EditorFrame::SelectProgramCommand(int32_t id)
{
    if (id < kFirstProgramCommand || id > kLastProgramCommand || id - kFirstProgramCommand >= effect_->numPrograms)
        return false;
    SelectProgram(effect_, id - kFirstProgramCommand);
    RefreshProgramName();
    return true;
}

void EditorFrame::StepProgram(int32_t by)
{
    const int32_t last = std::max(effect_->numPrograms - 1, 0);
    SelectProgram(effect_, std::clamp(Current() + by, 0, last));
    RefreshProgramName();
}

std::vector<MenuItem> EditorFrame::SideChainMenu()
{
    std::vector<MenuItem> items;
    if (!sideChainCapable_)
        return items;
    items.push_back({kSideChainNone, "None", Ask(kSideChainSelectedRequest) == 0});
    items.push_back({0, ""});
    // The host's entries fill the ids after "None", as far as the frame
    // handles them, whatever the host answers.
    for (int32_t id = kSideChainNone + 1; id <= kLastSideChainCommand; ++id) {
        char name[kTextBuffer] = {};
        if (Ask(kSideChainEntryRequest, id - kSideChainNone - 1, 0, name) == 0)
            break;
        name[kTextBuffer - 1] = '\0';
        MenuItem item{id, name};
        item.greyed = Ask(kSideChainEnabledRequest, id) == 0;
        item.checked = !item.greyed && Ask(kSideChainMarkedRequest, id) != 0;
        items.push_back(item);
    }
    return items;
}

bool EditorFrame::SideChainEnabled(int32_t id) { return id == kSideChainNone || Ask(kSideChainEnabledRequest, id) != 0; }

void EditorFrame::ChooseSideChain(int32_t id) { Ask(kSideChainChooseRequest, id); }

std::string EditorFrame::SideChainSource()
{
    char name[kTextBuffer] = {};
    Ask(kSideChainNameRequest, 0, 0, name);
    name[kTextBuffer - 1] = '\0';
    return name;
}

void EditorFrame::ApplyRename(const std::string& text)
{
    RenameProgram(effect_, Current(), text);
    RefreshProgramName();
}

void EditorFrame::RestartPlugin()
{
    Dispatch(effect_, effMainsChanged, 0, 0);
    Dispatch(effect_, effMainsChanged, 0, 1);
}

std::optional<FileButton> EditorFrame::OnBarButton(int32_t id, int32_t stateWord)
{
    if (id >= kLoadProgramButton && id <= kSaveBankButton)
        return static_cast<FileButton>(id);
    const intptr_t offValue = stateWord == 0 ? 1 : 0;
    if (kind_ != FrameKind::kModalEffect) {
        if (id == 124 || id == 125)
            StepProgram(id == 124 ? -1 : 1);
        else if (kind_ == FrameKind::kEffect && id == 126)
            Ask(kWriteProgramRequest, 0, Current());
        else if (kind_ == FrameKind::kEffect && id == 127)
            Ask(kWriteParametersRequest);
        return std::nullopt;
    }
    switch (id) {
    case 124:
        RestartPlugin();
        Ask(kPlayRequest);
        break;
    case 125:
        if (Ask(kOkRequest, 1) != 0)
            break;
        RestartPlugin();
        Ask(kOkAcceptedRequest, 0, offValue);
        notifyOnDestroy_ = false;
        destroyNow_ = true;
        EditorOpen = false;
        break;
    case 126:
        Ask(kOnOffRequest, 0, offValue);
        break;
    case 127:
        RestartPlugin();
        Ask(kCloseRequest);
        break;
    case 128:
    case 129:
        StepProgram(id == 128 ? -1 : 1);
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool EditorFrame::CloseBoxCloses()
{
    if (kind_ == FrameKind::kModalEffect) {
        Ask(kCloseRequest);
        return false;
    }
    EditorOpen = false;
    return true;
}

void EditorFrame::ForwardKey(const KeyRecord& record)
{
    if (kind_ != FrameKind::kEffect || record.message < 0x100 || record.message > 0x109)
        return;
    KeyRecord copy = record;
    Ask(kKeyRequest, 0, 0, &copy);
}

void EditorFrame::Destroyed()
{
    Dispatch(effect_, effEditClose);
    EditorOpen = false;
    if (notifyOnDestroy_)
        Ask(kFrameDestroyedRequest, kind_ == FrameKind::kModalEffect ? 1 : 0);
}

} // namespace bridge
