// What the strips' controls change outside the mixer: the engine's faders,
// the automation player's switches and the active editor's lanes.
#pragma once

#include <string>

// A fader (pan false) or pan of the output or input strip. The output strip's
// moves are also written into the active editor's volume or pan lane while
// the automation write switch is on and the editor plays.
void ApplyStripValue(bool input, bool pan, float value);
// The automation read (write false) or write switch.
void SetAutomationSwitch(bool write, bool on);
// An empty slot's text in the interface's language ("None", "なし").
std::string EmptySlotName();
// That text, or the plug-in name of the instance in rack slot.
std::string SlotDisplayName(int slot);
