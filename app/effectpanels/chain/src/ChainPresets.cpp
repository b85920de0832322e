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
        // Nothing is stored for none, no choice, or a position left empty.
        const int size = chosen && choice != 0 ? GetChainSlotStateSize(i) : 0;
        if (size <= 0)
            continue;
        std::vector<std::uint8_t>& state = preset.states[static_cast<std::size_t>(i)];
        state.resize(static_cast<std::size_t>(size));
        // The save answers 1 or 0, not a byte count: the block is the size asked for.
        if (SaveChainSlotState(i, state.data(), state.size()) != 1)
            state.clear();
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
