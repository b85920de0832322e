#include "effectpanels/ChainPresets.h"

#include "effectpanels/PresetFile.h"
#include "pluginhost/PluginHost.h"

RestorationPreset CaptureChainPreset(const std::array<int, kRestorationSlots>& choices)
{
    RestorationPreset preset;
    for (int i = 0; i < kRestorationSlots; ++i) {
        const int choice = choices[static_cast<std::size_t>(i)];
        const bool chosen = choice >= 0 && choice <= 3;
        preset.effects[static_cast<std::size_t>(i)] = chosen ? static_cast<std::uint8_t>(choice) : kNoSelection;
        // Nothing is stored for none, no choice, or a position left empty;
        // a state that cannot be held is told and left out.
        if (chosen && choice != 0)
            TakeChainSlotState(i, &preset.states[static_cast<std::size_t>(i)]);
    }
    return preset;
}

ChainPresetResult SaveChainPreset(const std::string& path, const std::array<int, kRestorationSlots>& choices)
{
    return ReplacePresetFile(path, EncodeRestorationPreset(CaptureChainPreset(choices))) ? ChainPresetResult::Ok
                                                                                   : ChainPresetResult::CannotWrite;
}

ChainPresetResult LoadChainPreset(const std::string& path, const std::function<void(int, int)>& choose)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadPresetBytes(path, &bytes))
        return ChainPresetResult::CannotOpen;
    RestorationPreset preset;
    PresetReadProgress progress;
    const PresetReadResult result = DecodeRestorationPreset(bytes.data(), bytes.size(), &preset, &progress);
    if (progress.kindRead) {
        for (int i = 0; i < kRestorationSlots; ++i)
            if (preset.slotBytes[static_cast<std::size_t>(i)] < 4)
                choose(i, preset.effects[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < progress.statesRead; ++i) {
        const std::vector<std::uint8_t>& state = preset.states[static_cast<std::size_t>(i)];
        if (!state.empty())
            LoadChainSlotState(i, state.data(), state.size());
    }
    switch (result) {
    case PresetReadResult::Ok:
        return ChainPresetResult::Ok;
    case PresetReadResult::Incompatible:
        return ChainPresetResult::Incompatible;
    default:
        return ChainPresetResult::FileError;
    }
}
