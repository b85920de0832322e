#include "pluginhostui/Vst3HeaderPresets.h"

#include "vst3host/VSTHandle.h"

#include <filesystem>

std::string CurrentVst3PresetName(const VSTHandle* handle)
{
    if (!handle)
        return {};
    const int32_t current = handle->currentPreset();
    if (current < 0 || current >= static_cast<int32_t>(handle->presetList().size()))
        return {};
    std::string path;
    handle->GetPresetPath(&path, current);
    return std::filesystem::path(path).stem().string();
}

bool StepVst3Preset(VSTHandle* handle, int direction)
{
    if (!handle)
        return false;
    const auto count = static_cast<int32_t>(handle->presetList().size());
    if (count <= 0)
        return false;
    int32_t next = handle->currentPreset() + (direction < 0 ? -1 : 1);
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    return handle->SelectPreset(next);
}
