// Which sound font the synthesizer plays: the user's "SoundFont" setting in
// VxSynth_M.ini of the program's settings folder, else the installed General MIDI font.
#pragma once

#include <string>

// Empty when neither the setting nor an installed font names a readable sound font.
std::string ChooseSoundFont();
