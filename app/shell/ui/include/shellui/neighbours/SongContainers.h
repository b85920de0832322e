// The MIDI song containers, tracks and cursors the application object keeps.
// They stand in until MIDI song rendering exists: each only holds what it
// was made with.
#pragma once

#include "win32/types.h"

#include <array>

class SongContainer {
public:
    using Parameters = std::array<int, 16>;
    explicit SongContainer(const Parameters& parameters) : parameters_(parameters) {}
    const Parameters& GetParameters() const { return parameters_; }

    // The state value an MDI child clears when it is deactivated.
    WORD state = 0;

private:
    Parameters parameters_;
};

class CCPTrackContainers {
public:
    using Parameters = std::array<int, 14>;
    explicit CCPTrackContainers(const Parameters& parameters) : parameters_(parameters) {}
    const Parameters& GetParameters() const { return parameters_; }

private:
    Parameters parameters_;
};

class SongTrack {
public:
    SongTrack(int a, int b, int c, void* owner, int d) : values_{a, b, c, d}, owner_(owner) {}
    const std::array<int, 4>& GetValues() const { return values_; }
    void* GetOwner() const { return owner_; }

private:
    std::array<int, 4> values_;
    void* owner_;
};

class TrackCursor {
public:
    TrackCursor(SongTrack* track, long position) : track_(track), position_(position) {}
    SongTrack* GetTrack() const { return track_; }
    long GetPosition() const { return position_; }

private:
    SongTrack* track_;
    long position_;
};
