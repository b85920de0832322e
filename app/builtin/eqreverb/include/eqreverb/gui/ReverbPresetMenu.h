// The reverb's preset menus, built from its preset manager: every bank with
// its presets, the banks alone, or the current bank's presets. Item ids are
// the names' hashes, so the manager finds the choice by id.
#pragma once

#include "eqreverb/ReverbPresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

enum class ReverbMenuKind { BanksAndPresets, Banks, Presets };

juce::PopupMenu BuildReverbPresetMenu(PresetManager& manager, ReverbMenuKind kind);
// The id kept in view when the menu opens.
int ReverbMenuItemInView(PresetManager& manager, ReverbMenuKind kind);
// Shown asynchronously at the mouse; the chosen id reaches the manager while owner still exists.
void ShowReverbPresetMenu(PresetManager& manager, ReverbMenuKind kind, juce::Component* owner);
