#include "eqreverb/gui/ReverbPresetMenu.h"

namespace {

juce::String Text(const std::string& utf8)
{
    return juce::String::fromUTF8(utf8.c_str());
}

juce::PopupMenu PresetsOf(const ReverbPresetBank& bank, const std::string& tickedName)
{
    juce::PopupMenu menu;
    for (int i = 0; i < bank.GetNumPresets(); ++i) {
        const std::string& name = bank.GetPreset(i).name;
        menu.addItem(MenuItemId(name), Text(name), true, name == tickedName);
    }
    return menu;
}

} // namespace

juce::PopupMenu BuildReverbPresetMenu(PresetManager& manager, ReverbMenuKind kind)
{
    juce::PopupMenu menu;
    ReverbPresetBank& current = manager.GetCurrentBank();
    const std::string& currentPreset = current.GetCurrentPreset().name;
    switch (kind) {
    case ReverbMenuKind::BanksAndPresets:
        for (int b = 0; b < manager.GetNumBanks(); ++b) {
            const ReverbPresetBank& bank = manager.GetBank(b);
            juce::PopupMenu presets = PresetsOf(bank, currentPreset);
            const bool enabled = presets.getNumItems() > 0;
            menu.addSubMenu(Text(bank.GetName()), presets, enabled, nullptr, bank.GetName() == current.GetName());
        }
        break;
    case ReverbMenuKind::Banks:
        for (int b = 0; b < manager.GetNumBanks(); ++b) {
            const std::string& name = manager.GetBank(b).GetName();
            menu.addItem(MenuItemId(name), Text(name), true, name == current.GetName());
        }
        break;
    case ReverbMenuKind::Presets: menu = PresetsOf(current, currentPreset); break;
    }
    return menu;
}

int ReverbMenuItemInView(PresetManager& manager, ReverbMenuKind kind)
{
    ReverbPresetBank& current = manager.GetCurrentBank();
    return kind == ReverbMenuKind::Banks ? MenuItemId(current.GetName()) : MenuItemId(current.GetCurrentPreset().name);
}

void ShowReverbPresetMenu(PresetManager& manager, ReverbMenuKind kind, juce::Component* owner)
{
    juce::PopupMenu menu = BuildReverbPresetMenu(manager, kind);
    juce::Component::SafePointer<juce::Component> alive(owner);
    PresetManager* target = &manager;
    menu.showMenuAsync(juce::PopupMenu::Options().withItemThatMustBeVisible(ReverbMenuItemInView(manager, kind)),
                       [alive, target](int result) {
                           if (alive != nullptr)
                               target->HandleMenuResult(result);
                       });
}
