// The reverb's factory banks at run time: the current bank, each bank's
// current preset, navigation, the menu item ids and the listeners told when
// the selection changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ReverbPresetBank;

struct ReverbFactoryPreset {
    std::string name;
    std::vector<uint8_t> block;
    bool operator==(const ReverbFactoryPreset& other) const = default;
};

class PresetListener {
public:
    virtual ~PresetListener() = default;
    virtual void PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset) = 0;
};

// A menu item's id: h = 31 h + c over the text's code points, as a signed 32-bit value.
int32_t MenuItemId(const std::string& utf8);

class ReverbPresetBank {
public:
    explicit ReverbPresetBank(std::string name) : name_(std::move(name)) {}

    void AddListener(PresetListener* listener);
    void RemoveListener(PresetListener* listener);
    void AddPreset(const ReverbFactoryPreset& preset);
    const std::string& GetName() const { return name_; }
    const ReverbFactoryPreset& GetCurrentPreset() const { return presets_[static_cast<size_t>(current_)]; }
    int GetCurrentIndex() const { return current_; }
    int GetNumPresets() const { return static_cast<int>(presets_.size()); }
    const ReverbFactoryPreset& GetPreset(int index) const { return presets_[static_cast<size_t>(index)]; }
    void SelectPreset(int index);
    const ReverbFactoryPreset& PreviousPreset();
    const ReverbFactoryPreset& NextPreset();
    bool SelectPresetByItemId(int32_t id);
    bool operator==(const ReverbPresetBank& other) const;

private:
    void Tell(const ReverbFactoryPreset& preset) const;

    std::vector<PresetListener*> listeners_;
    std::string name_;
    int current_ = 0;
    std::vector<ReverbFactoryPreset> presets_;
};

class PresetManager : public PresetListener {
public:
    void AddListener(PresetListener* listener);
    void RemoveListener(PresetListener* listener);
    void AddBank(ReverbPresetBank& bank);
    ReverbPresetBank& GetCurrentBank() { return banks_[static_cast<size_t>(current_)]; }
    const ReverbPresetBank& GetBank(int index) const { return banks_[static_cast<size_t>(index)]; }
    int GetCurrentBankIndex() const { return current_; }
    int GetNumBanks() const { return static_cast<int>(banks_.size()); }
    void SelectBank(int index);
    ReverbPresetBank& PreviousBank();
    ReverbPresetBank& NextBank();
    // The chosen item of a bank or preset menu; 0 is a dismissed menu.
    void HandleMenuResult(int32_t id);
    void PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset) override;

private:
    std::vector<PresetListener*> listeners_;
    std::vector<ReverbPresetBank> banks_;
    int current_ = 0;
};
