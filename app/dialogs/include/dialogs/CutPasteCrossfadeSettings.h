// The length and shape of the cut and paste cross-fade, read from the
// settings once and written back when the cross-fade window goes.
#pragma once

int GetCutPasteCrossfadeTime(); // milliseconds, "CutPasteCrossfadeTime" (30)
int GetCutPasteCrossfadeType(); // 0 straight, 1 curve, "CutPasteCrossfadeType" (0)
void SetCutPasteCrossfadeTime(int milliseconds);
void SetCutPasteCrossfadeType(int type);
void SaveCutPasteCrossfadeSettings();
