// What the editor's effect commands decide themselves: which real-time
// effects may stay loaded at a sampling rate, and the scratch-noise filter's
// conditions and the splice of its rendered selection.
#pragma once

#include <cstdint>
#include <string>

class WaveEditorModel;

// False when the named effect cannot run at rate and is to be released.
bool EffectRunsAtRate(const std::string& name, std::uint32_t rate);

// The filter runs on 44100 or 48000 Hz, and on both channels of a stereo
// document; otherwise the reason is told and false returned.
bool CanRemoveScratchNoise(const WaveEditorModel& model);
// The filter dialog's rendered file in place of the selection, with the
// undo record "Remove Scratch Noise"; nothing when the file does not exist.
int ApplyScratchNoiseResult(WaveEditorModel& model, const std::string& renderedPath);
