// The one background thread that draws every open built-in editor's graphs
// and meters off the message thread. Made on first use; the last built-in
// effect's teardown deletes it, and the next user makes a new one.
#pragma once

#include <juce_events/juce_events.h>

class TimeSliceThreadSingleton : public juce::TimeSliceThread, private juce::DeletedAtShutdown {
public:
    static TimeSliceThreadSingleton* getInstance();
    // Stops and deletes the thread if there is one.
    static void DeleteInstance();
    // Drops every client (waiting for a slice in progress) and stops the thread.
    ~TimeSliceThreadSingleton() override;

private:
    TimeSliceThreadSingleton();
};
