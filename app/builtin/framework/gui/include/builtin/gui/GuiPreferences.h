// The GUI preferences that every built-in effect shares: one XML properties
// file per user, guarded against other processes by a named lock.
#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

namespace Soup {

class KavlenPaths {
public:
    // Kind 3: the shared GUI preferences file under the user's documents folder.
    static juce::File GetPath(int kind);
};

} // namespace Soup

juce::PropertiesFile& GetSharedGuiPreferences();
bool GetGuiPreferenceBool(const juce::String& key);
double GetGuiPreferenceDouble(const juce::String& key, double defaultValue);
int GetGuiPreferenceInt(const juce::String& key, int defaultValue);
void SetGuiPreference(const juce::String& key, const juce::var& value);
void AddGuiPreferencesListener(juce::ChangeListener* listener);
void RemoveGuiPreferencesListener(juce::ChangeListener* listener);
