// The built-in effect panels' parameter texts (tab-separated integers) turned
// into parameter writes on the controller's main live effect slot.
#pragma once

class CWaveOperationController;

inline constexpr int kEffectParameterTextHandlerCount = 20;

// Applies the text of effect number `effect` of the effect list; the result
// of the last parameter call (0 when nothing was written).
int ApplyEffectParameterText(CWaveOperationController& controller, int effect, const char* text);
// Every graphic equaliser band to 0 dB and width 5, then the unit switched on.
int ResetGraphEQParameters(CWaveOperationController& controller);
