#include "eqreverb/ReverbPresetManager.h"

#include <algorithm>

int32_t MenuItemId(const std::string& utf8)
{
    uint32_t h = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        h = 31u * h + c;
        i += static_cast<size_t>(length);
    }
    return static_cast<int32_t>(h);
}

namespace {

void AddIfAbsent(std::vector<PresetListener*>& listeners, PresetListener* listener)
{
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void Remove(std::vector<PresetListener*>& listeners, PresetListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

} // namespace

void ReverbPresetBank::AddListener(PresetListener* listener) { AddIfAbsent(listeners_, listener); }

void ReverbPresetBank::RemoveListener(PresetListener* listener) { Remove(listeners_, listener); }

void ReverbPresetBank::Tell(const ReverbFactoryPreset& preset) const
{
    for (PresetListener* l : std::vector<PresetListener*>(listeners_))
        l->PresetChanged(*this, preset);
}

void ReverbPresetBank::AddPreset(const ReverbFactoryPreset& preset)
{
    presets_.push_back(preset);
    if (presets_.size() == 1)
        Tell(presets_.front());
}

void ReverbPresetBank::SelectPreset(int index)
{
    if (index == current_ || index < 0 || index >= GetNumPresets())
        return;
    current_ = index;
    Tell(GetCurrentPreset());
}

const ReverbFactoryPreset& ReverbPresetBank::PreviousPreset()
{
    if (!presets_.empty())
        SelectPreset((GetNumPresets() + current_ - 1) % GetNumPresets());
    return GetCurrentPreset();
}

const ReverbFactoryPreset& ReverbPresetBank::NextPreset()
{
    if (!presets_.empty())
        SelectPreset((current_ + 1) % GetNumPresets());
    return GetCurrentPreset();
}

bool ReverbPresetBank::SelectPresetByItemId(int32_t id)
{
    for (const ReverbFactoryPreset& preset : presets_) {
        if (MenuItemId(preset.name) != id)
            continue;
        const auto first = std::find(presets_.begin(), presets_.end(), preset);
        SelectPreset(static_cast<int>(first - presets_.begin()));
        return true;
    }
    return false;
}

bool ReverbPresetBank::operator==(const ReverbPresetBank& other) const
{
    return current_ == other.current_ && name_ == other.name_ && presets_ == other.presets_;
}

void PresetManager::AddListener(PresetListener* listener) { AddIfAbsent(listeners_, listener); }

void PresetManager::RemoveListener(PresetListener* listener) { Remove(listeners_, listener); }

void PresetManager::AddBank(ReverbPresetBank& bank)
{
    bank.AddListener(this);
    banks_.push_back(bank);
    if (banks_.size() == 1 && bank.GetNumPresets() > 0)
        PresetChanged(banks_.front(), banks_.front().GetCurrentPreset());
}

void PresetManager::SelectBank(int index)
{
    if (index == current_ || index < 0 || index >= GetNumBanks())
        return;
    current_ = index;
    PresetChanged(GetCurrentBank(), GetCurrentBank().GetCurrentPreset());
}

ReverbPresetBank& PresetManager::PreviousBank()
{
    if (!banks_.empty())
        SelectBank((GetNumBanks() + current_ - 1) % GetNumBanks());
    return GetCurrentBank();
}

ReverbPresetBank& PresetManager::NextBank()
{
    if (!banks_.empty())
        SelectBank((current_ + 1) % GetNumBanks());
    return GetCurrentBank();
}

void PresetManager::HandleMenuResult(int32_t id)
{
    if (id == 0)
        return;
    // Every bank is examined: a preset name in two banks is selected in both,
    // and the later bank stays current.
    for (int i = 0; i < GetNumBanks(); ++i) {
        ReverbPresetBank& bank = banks_[static_cast<size_t>(i)];
        const bool matches = MenuItemId(bank.GetName()) == id || bank.SelectPresetByItemId(id);
        if (matches && i != current_) {
            current_ = i;
            PresetChanged(bank, bank.GetCurrentPreset());
        }
    }
}

void PresetManager::PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset)
{
    for (PresetListener* l : std::vector<PresetListener*>(listeners_))
        l->PresetChanged(bank, preset);
}
