// Creating a built-in effect for the plug-in host: the host's callback in,
// the effect record out, driven from then on like any loaded plug-in. The
// adapters share JUCE's message manager; when the last one goes, a manager
// that the first creation had to make goes with it.
#pragma once

#include "builtin/VstWrapper.h"

#include <functional>

namespace builtin {

// The record of a new effect, or null when the host answers no VST version,
// no processor results, or its construction throws. Call on the host's
// user-interface thread.
AEffect* CreateVSTInstance(audioMasterCallback host, const std::function<GruelAudioProcessor*()>& createProcessor,
                           const BuiltinIdentity& identity);

// How many built-in effect records are alive.
int LiveAdapterCount();

// The host's windows run on the program's JUCE: a message manager exists
// that no creation of an effect made.
bool HostRunsJuce();

// Called by each adapter as it is made and destroyed.
void AdapterCreated(GruelVSTWrapper* adapter);
void AdapterDestroyed(GruelVSTWrapper* adapter);

} // namespace builtin
