// A few hosts call a plug-in's editor opcodes on a thread JUCE does not know
// as its message thread. For those, the first editor call of each effect
// type makes its calling thread JUCE's message thread, and a message posted
// there confirms it once it is delivered.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

bool HostCallsEditorsOnItsOwnThread(const juce::PluginHostType& host);
// Nothing for any other host, or once the effect type is confirmed.
void ClaimMessageThreadForHost(int32_t effectType, const juce::PluginHostType& host);
bool MessageThreadConfirmed(int32_t effectType);
// The last effect of any type is gone: this type's confirmation is forgotten.
void ForgetMessageThreadConfirmation(int32_t effectType);
